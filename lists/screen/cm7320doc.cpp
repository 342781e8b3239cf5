/*
 * Holds the reference date and company settings that the lists are read with, and notifies the
 * views when a condition changes. Its setters return early if the value is already current, which
 * spares the views a needless reread.
 */
#include "lists/screen/cm7320doc.h"

#include "lists/rules/listsettings.h"
#include "suite/components/componentfactory.h"
#include "suite/tools/qmxtools.h"

CM7320Doc::CM7320Doc()
    : m_date(QmxTools::Today())
{}

bool CM7320Doc::OnNewDocument()
{
    if (!Platform::Document::OnNewDocument())
        return false;
    SetTitle(QStringLiteral("従業員名簿"));
    // A missing or unreadable data area throws here, and the host says why.
    const std::unique_ptr<IWorkerRegister> source = ComponentFactory::Current()
                                                        .CreateWorkerRegister();
    m_dateForm = source->DateForm();
    m_company = source->CompanyName();
    m_retentionYears = ListSettings::retentionYears();
    return true;
}

void CM7320Doc::SetReferenceDate(qint32 date)
{
    if (date == m_date || !QmxTools::IsValidDate(date))
        return;
    m_date = date;
    UpdateAllViews(HintConditionsChanged);
}

void CM7320Doc::SetRetentionYears(int years)
{
    if (years == m_retentionYears)
        return;
    m_retentionYears = years;
    // The choice of years is also written to the settings, whereas the reference date lives only
    // in this document.
    ListSettings::setRetentionYears(years);
    UpdateAllViews(HintConditionsChanged);
}
