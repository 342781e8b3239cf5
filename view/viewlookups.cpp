/*
 * Makes the reference lists through the component factory, loads them with their kind numbers and
 * opens them for a control. Prepare fills the members by bit, and the accessors hand out bare
 * pointers that stay null until then. The employee list takes its own path through
 * SetEmployeeListFilter. Ownership stays here, so a pointer handed out ends with a reset of its
 * member.
 */
#include "view/viewlookups.h"

#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/pagehost.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/dialogs/qmxmaster2.h"

using namespace M7310;

ViewLookups::ViewLookups() = default;

ViewLookups::~ViewLookups()
{
    ReleaseMasters();
    m_lookup3.reset();
    m_lookup1.reset();
    m_lookup0.reset();
    m_classLookup.reset();
}

void ViewLookups::ReleaseMasters()
{
    m_employeeList.reset();
    m_master2.reset();
}

void ViewLookups::Prepare(int bits)
{
    ComponentFactory &factory = ComponentFactory::Current();
    if (bits & PrepareClassification && !m_classLookup) {
        auto lookup = factory.CreateLookup();
        lookup->AddListFilter(QStringLiteral("H1GroupCode"), 0, Variant(employeeClassification()));
        lookup->LoadList(4, 0, 0);
        // Stored after the filter and the load have succeeded: an error before this leaves the
        // member null, and the next Prepare starts afresh.
        m_classLookup = std::move(lookup);
    }
    // Reuses an existing lookup and loads it again. With option the range runs from ListStart to
    // OpenEnd.
    auto prepare = [&](std::unique_ptr<ILookup> &lookup, qint32 kind, bool option) {
        if (!lookup)
            lookup = factory.CreateLookup();
        if (option) {
            lookup->LoadList(kind, ListStart, OpenEnd);
            lookup->SetListOption(0);
        } else {
            lookup->LoadList(kind, 0, 0);
        }
    };
    if (bits & PrepareType0)
        prepare(m_lookup0, 88, true);
    if (bits & PrepareType1)
        prepare(m_lookup1, 81, true);
    if (bits & PrepareType2) {
        if (!m_master2)
            m_master2 = std::make_unique<CQMX88Master2>(QString::fromUtf16(ModuleName()));
        m_master2->LoadMaster(71, ListStart, OpenEnd);
        m_master2->SetRefWndValidDate(0);
    }
    if (bits & PrepareType3)
        prepare(m_lookup3, 53, false);
}

ILookup *ViewLookups::OfType(int type) const
{
    // The master lookup is another class, so type 2 gives null here and is reached through
    // Master().
    switch (type) {
    case IPageHost::LookupOrganisation:
        return m_lookup0.get();
    case IPageHost::LookupPost:
        return m_lookup1.get();
    case IPageHost::LookupFourth:
        return m_lookup3.get();
    default:
        return nullptr;
    }
}

void ViewLookups::SetEmployeeListFilter(const QString &code, qint32 date)
{
    if (code.isEmpty()) {
        m_employeeList.reset();
        return;
    }
    if (!m_employeeList)
        m_employeeList = std::make_unique<CQMX88Master2>(QString::fromUtf16(ModuleName()));
    // The list object is reused, so the filter of the previous classification must go before the
    // new one is added.
    m_employeeList->ClearRefWndFilter();
    m_employeeList->LoadMaster(74, date, date);
    m_employeeList->AddRefWndFilter(QStringLiteral("EmployeeGroupCode"), 0, Variant(code));
}

int ViewLookups::OpenList(ILookup &lookup,
                          QWidget *opener,
                          QObject *caller,
                          qint32 date,
                          int openType,
                          const QString &initialText)
{
    Variant initial;
    // The type 3 lookup is recognised by its address. Its text "12" becomes the number 12; empty
    // or non-numeric text becomes 0.
    if (&lookup == m_lookup3.get() && openType == 2)
        initial = Variant(qint32(initialText.toLong()));
    else if (!initialText.isEmpty())
        initial = Variant(initialText);
    return lookup.OpenList(openType, initial, date, caller, opener);
}

bool ViewLookups::HasOrganisation(qint32 organisationKey, qint32 date)
{
    if (!m_lookup0)
        return false;
    Variant reserved;
    RecordsetPtr rs = m_lookup0->QueryList(3, Variant(organisationKey), date, reserved);
    if (!rs)
        return false;
    // Read before close(), while the recordset is still open.
    const bool found = !rs->isEmpty();
    rs->close();
    return found;
}
