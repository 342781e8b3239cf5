#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class CQMX88Master2;
class ILookup;
class QObject;
class QWidget;

// The reference lists of the screen, each made on first need and kept for the view's life:
// the classification lookup, the lookups of types 0, 1 and 3, the master lookup (type 2) and
// the employee list. Component errors go to the caller.
class ViewLookups
{
public:
    // Which lookups Prepare makes or loads again.
    enum PrepareBits : int {
        PrepareClassification = 1,
        PrepareType0 = 2,
        PrepareType1 = 4,
        PrepareType2 = 8,
        PrepareType3 = 16,
        PrepareAll = 0xFFFF,
    };

    ViewLookups();
    ~ViewLookups();
    ViewLookups(const ViewLookups &) = delete;
    ViewLookups &operator=(const ViewLookups &) = delete;

    // Makes the lookups of the bits, loading an existing one again (the classification
    // lookup is set up only when it is made).
    void Prepare(int bits);
    // The lookup of type 0, 1 or 3 (IPageHost::LookupType); null for another type.
    ILookup *OfType(int type) const;
    ILookup *Classification() const { return m_classLookup.get(); }
    CQMX88Master2 *Master() const { return m_master2.get(); }
    CQMX88Master2 *EmployeeList() const { return m_employeeList.get(); }

    // The employee list filtered on the classification at the date; an empty code drops it.
    void SetEmployeeListFilter(const QString &code, qint32 date);
    // OpenList with the initial text as the lookup takes it (a number for the type 3 lookup
    // and open type 2); answers the list's result.
    int OpenList(ILookup &lookup,
                 QWidget *opener,
                 QObject *caller,
                 qint32 date,
                 int openType,
                 const QString &initialText);
    // True when the organisation exists at the date (false without an organisation lookup).
    bool HasOrganisation(qint32 organisationKey, qint32 date);

    // The employee list and the master lookup go first when the view ends.
    void ReleaseMasters();

private:
    std::unique_ptr<ILookup> m_classLookup;
    std::unique_ptr<ILookup> m_lookup0;
    std::unique_ptr<ILookup> m_lookup1;
    std::unique_ptr<ILookup> m_lookup3;
    std::unique_ptr<CQMX88Master2> m_master2;
    std::unique_ptr<CQMX88Master2> m_employeeList;
};
