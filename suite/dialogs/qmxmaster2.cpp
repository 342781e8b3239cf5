/*
 * Forwards master lookups, filters and the reference window to the IMasterLookup that the
 * component factory creates for the module. The object itself keeps only the module name and that
 * data side, which it owns.
 */
#include "suite/dialogs/qmxmaster2.h"

#include "suite/components/componentfactory.h"
#include "suite/dialogs/referencewindow.h"

#include <QWidget>

CQMX88Master2::CQMX88Master2(const QString &moduleName)
    : m_module(moduleName)
    , m_data(ComponentFactory::Current().CreateMasterLookup(moduleName))
{
    // Reached only once the data side exists; if the factory throws, the window is not installed.
    QmxDialogs::InstallReferenceWindow();
}

CQMX88Master2::~CQMX88Master2() = default;

void CQMX88Master2::LoadMaster(qint32 kind, qint32 firstDate, qint32 lastDate)
{
    m_data->LoadMaster(kind, firstDate, lastDate);
}

void CQMX88Master2::SetRefWndValidDate(qint32 date)
{
    m_data->SetRefWndValidDate(date);
}

void CQMX88Master2::ClearRefWndFilter()
{
    m_data->ClearRefWndFilter();
}

void CQMX88Master2::AddRefWndFilter(const QString &fieldName,
                                    qint32 comparison,
                                    const Variant &value)
{
    m_data->AddRefWndFilter(fieldName, comparison, value);
}

RecordsetPtr CQMX88Master2::GetMaster(qint32 fieldKind, const Variant &key, qint32 date)
{
    return m_data->GetMaster(fieldKind, key, date);
}

qint32 CQMX88Master2::OpenRefWnd(qint32 fieldKind,
                                 const Variant &initialValue,
                                 qint32 date,
                                 QObject *notifyWindow,
                                 QWidget *openerWindow)
{
    // The result is passed on unchanged, so callers must test for 1, the case where no window
    // opened.
    return m_data->OpenRefWnd(fieldKind, initialValue, date, notifyWindow, openerWindow);
}
