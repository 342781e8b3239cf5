#include "tests/common/fakepagehost.h"

#include "view/cellservices.h"

#include <QObject>

namespace QmxTest {

namespace {

QString nameOf(const QObject *object)
{
    return object ? object->objectName() : QStringLiteral("null");
}

} // namespace

FakePageHost::FakePageHost() = default;
FakePageHost::~FakePageHost() = default;

// Matches the start of the text, so "BeginEdit" finds both "BeginEdit(0)" and "BeginEdit(1)", and
// an empty prefix returns every call.
QStringList FakePageHost::callsOf(const QString &prefix) const
{
    QStringList found;
    for (const QString &call : calls) {
        if (call.startsWith(prefix))
            found << call;
    }
    return found;
}

bool FakePageHost::BeginEdit(bool reload)
{
    calls << QStringLiteral("BeginEdit(%1)").arg(int(reload));
    // Modes 2 and 3 turn into 4 only when the answer is yes. With mode 2 and beginEditAnswer true
    // the mode becomes 4; with false it stays 2. Any other mode is kept, and the answer is the
    // same.
    if (beginEditAnswer && (mode == 2 || mode == 3))
        mode = 4;
    return beginEditAnswer;
}

void FakePageHost::MainPageIntoRecord(CDisplayInfo &record)
{
    calls << QStringLiteral("MainPageIntoRecord()");
    // Without a hook from the test the record stays as the caller passed it.
    if (mainPageIntoRecord)
        mainPageIntoRecord(record);
}

void FakePageHost::ShowMainPageAgain()
{
    calls << QStringLiteral("ShowMainPageAgain()");
}

void FakePageHost::SetStatusText(int textId, const QString &text)
{
    calls << QStringLiteral("SetStatusText(%1,%2)").arg(textId).arg(text);
}

void FakePageHost::ScrollIntoView(QWidget *control)
{
    calls << QStringLiteral("ScrollIntoView(%1)").arg(nameOf(control));
    // The pointer is kept as well, since the text cannot tell controls with the same name apart.
    scrolled << control;
}

Platform::LRESULT FakePageHost::KeyNavigate(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    // wParam holds the widget's address; lParam holds the key above its low 16 bits. A field named
    // IDC_SMB with lParam 0x00090001 is written as "KeyNavigate(IDC_SMB,9,1)".
    calls << QStringLiteral("KeyNavigate(%1,%2,%3)")
                 .arg(nameOf(reinterpret_cast<QObject *>(wParam)))
                 .arg(int(lParam >> 16))
                 .arg(int(lParam & 0xFFFF));
    return keyNavigateAnswer;
}

void FakePageHost::FocusCodeField()
{
    calls << QStringLiteral("FocusCodeField()");
}

void FakePageHost::SetCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    calls << QStringLiteral("SetCellBits(%1,%2,%3,%4)")
                 .arg(cell)
                 .arg(subIndex)
                 .arg(attribute)
                 .arg(bits);
    // Without a grid the request is still in calls, but no cell is touched.
    if (grid)
        ViewCells::SetCellBits(*grid, cell, subIndex, attribute, bits);
}

void FakePageHost::ClearCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    calls << QStringLiteral("ClearCellBits(%1,%2,%3,%4)")
                 .arg(cell)
                 .arg(subIndex)
                 .arg(attribute)
                 .arg(bits);
    if (grid)
        ViewCells::ClearCellBits(*grid, cell, subIndex, attribute, bits);
}

bool FakePageHost::TestCellBits(
    CQmxTbl2 *grid, const QString &cell, int subIndex, int attribute, int bits)
{
    // A null grid answers false.
    return grid && ViewCells::TestCellBits(*grid, cell, subIndex, attribute, bits);
}

void FakePageHost::SetCharFormBits(CQmxTbl2 *grid, const QString &cell, int form)
{
    calls << QStringLiteral("SetCharFormBits(%1,%2)").arg(cell).arg(form);
    if (grid)
        ViewCells::SetCharFormBits(*grid, cell, form);
}

void FakePageHost::ShowDateCells(qint32 date, CQmxTbl2 *grid, const DateCells &cells)
{
    calls << QStringLiteral("ShowDateCells(%1,%2)").arg(date).arg(cells.year);
    if (grid)
        ViewCells::ShowDateCells(*grid, cells, dateForm, date);
}

qint32 FakePageHost::DateFromCells(CQmxTbl2 *grid, const DateCells &cells)
{
    return grid ? ViewCells::DateFromCells(*grid, cells, dateForm) : 0;
}

void FakePageHost::RefreshDateCells(CQmxTbl2 *grid, const DateCells &cells)
{
    calls << QStringLiteral("RefreshDateCells(%1)").arg(cells.year);
    if (grid)
        ViewCells::RefreshDateCells(*grid, cells, dateForm);
}

void FakePageHost::SetHeaderName(const QString &lastName,
                                 const QString &lastReading,
                                 const QString &firstName,
                                 const QString &firstReading)
{
    // Both names go into one arg call, so a "%2" inside the last name is not taken for a
    // placeholder.
    calls << QStringLiteral("SetHeaderName(%1 %2)").arg(lastName, firstName);
    headerName = {lastName, lastReading, firstName, firstReading};
}

ILookup *FakePageHost::Lookup(int type)
{
    // Null for types outside 0 to 3 and for LookupMaster, which has its own method, MasterLookup.
    return type >= 0 && type < 4 && type != LookupMaster ? lookups[type] : nullptr;
}

CQMX88Master2 *FakePageHost::MasterLookup()
{
    return master;
}

void FakePageHost::OpenReferenceList(ILookup *lookup,
                                     QWidget *opener,
                                     QObject *caller,
                                     qint32 date,
                                     int openType,
                                     const QString &initialText)
{
    int type = -1;
    // Turns the pointer back into its index in lookups for the text. A null or unknown lookup
    // stays -1, and if one object fills several places the last index wins.
    for (int i = 0; i < 4; ++i) {
        if (lookup && lookups[i] == lookup)
            type = i;
    }
    calls << QStringLiteral("OpenReferenceList(%1,%2,%3,%4,%5,%6)")
                 .arg(type)
                 .arg(nameOf(opener), nameOf(caller))
                 .arg(date)
                 .arg(openType)
                 .arg(initialText);
}

// The master object is left out of the text; only who asked, the date, the field kind and the
// initial text are kept.
void FakePageHost::OpenMasterReferenceList(CQMX88Master2 *,
                                           QWidget *opener,
                                           QObject *caller,
                                           qint32 date,
                                           int fieldKind,
                                           const QString &initialText)
{
    calls << QStringLiteral("OpenMasterReferenceList(%1,%2,%3,%4,%5)")
                 .arg(nameOf(opener), nameOf(caller))
                 .arg(date)
                 .arg(fieldKind)
                 .arg(initialText);
}

bool FakePageHost::CheckOrganisation(qint32 organisationId)
{
    calls << QStringLiteral("CheckOrganisation(%1)").arg(organisationId);
    return organisationAnswer;
}

} // namespace QmxTest
