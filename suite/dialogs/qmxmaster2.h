#pragma once

#include "suite/components/interfaces.h"

#include <QString>

#include <memory>

class QObject;
class QWidget;

// The master-lookup object: a master list (by kind) with its filters, and the
// modeless reference window over it. The data side comes from the component factory
// that is current at construction (a failure there throws ComError).
//
// A reference window answers by posting to the window to notify:
//   UM_REF_SELECTED (0x0466): wParam the opener window, lParam the chosen row
//     (Recordset *, one row; take it with QmxDialogs::ReferenceRow(message));
//   UM_REF_FOCUS_BACK (0x0468): wParam the opener window, lParam 0.
class CQMX88Master2
{
public:
    explicit CQMX88Master2(const QString &moduleName);
    ~CQMX88Master2();
    CQMX88Master2(const CQMX88Master2 &) = delete;
    CQMX88Master2 &operator=(const CQMX88Master2 &) = delete;

    QString ModuleName() const { return m_module; }

    void LoadMaster(qint32 kind, qint32 firstDate, qint32 lastDate);
    // Rows valid at this date are listed; 0: at the date given to OpenRefWnd.
    void SetRefWndValidDate(qint32 date);
    void ClearRefWndFilter();
    // Comparison 0: the field equals the value.
    void AddRefWndFilter(const QString &fieldName, qint32 comparison, const Variant &value);
    // Rows by code (field kind 2) or id (3) valid at the date.
    RecordsetPtr GetMaster(qint32 fieldKind, const Variant &key, qint32 date);
    // Opens (or brings to the front, with the new initial value) the reference window
    // beside the opener. Field kind 2: the initial value is a code, 3: an id.
    // Returns 1 without opening when the list has no rows, else 0.
    qint32 OpenRefWnd(qint32 fieldKind,
                      const Variant &initialValue,
                      qint32 date,
                      QObject *notifyWindow,
                      QWidget *openerWindow);

    IMasterLookup *DataSide() const { return m_data.get(); }

private:
    QString m_module;
    std::unique_ptr<IMasterLookup> m_data;
};
