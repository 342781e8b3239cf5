/*
 * Computes the contact page's data exchange, search decisions and layout without touching a
 * widget. One table, Fields, ties each input cell to a record member and drives loading, storing
 * and the list of lockable cells; valueOf() maps its rows to the slots of Values. The search
 * functions choose the step for a key press and convert codes between field text, search text and
 * number. Nothing is remembered between calls, so the last code and the kana form come in as
 * arguments.
 */
#include "pages/contactrules.h"

#include "record/displayinfo.h"
#include "suite/components/interfaces.h"

namespace ContactPageRules {

namespace {

using R = CDisplayInfo;

// clang-format off
const CellField Fields[] = {
    {Grid::Address, u"NAME0", &R::EmployeeAdoj,         Text::Plain},
    {Grid::Address, u"KANA0", &R::EmployeeAdojKana,     Text::Reading},
    {Grid::Address, u"NAME1", &R::EmployeeTav,          Text::Plain},
    {Grid::Address, u"KANA1", &R::EmployeeTavKana,      Text::Reading},
    {Grid::Address, u"NAME2", &R::EmployeeAddress,      Text::Plain},
    {Grid::Address, u"NAME3", &R::EmployeeBuilding,     Text::Plain},
    {Grid::Address, u"KANA3", &R::EmployeeBuildingKana, Text::Reading},
    {Grid::Contact, u"NAME0", &R::EmployeeTel,          Text::Plain},
    {Grid::Contact, u"NAME1", &R::EmployeeFax,          Text::Plain},
    {Grid::Contact, u"NAME2", &R::EmployeeMobileTel,    Text::Plain},
    {Grid::Contact, u"NAME3", &R::EmployeeEMail,        Text::Plain},
};
// clang-format on

struct Guide
{
    Grid grid;
    const char16_t *cell;
    int id;
};

// A table and not a formula, because the numbers are not consecutive: 2312 is followed by 2314.
const Guide Guides[] = {
    {Grid::Address, u"NAME0", 2303},
    {Grid::Address, u"KANA0", 2304},
    {Grid::Address, u"NAME1", 2305},
    {Grid::Address, u"KANA1", 2306},
    {Grid::Address, u"NAME2", 2307},
    {Grid::Address, u"NAME3", 2308},
    {Grid::Address, u"KANA3", 2309},
    {Grid::Contact, u"NAME0", 2310},
    {Grid::Contact, u"NAME1", 2311},
    {Grid::Contact, u"NAME2", 2312},
    {Grid::Contact, u"NAME3", 2314},
};

// NAME0..NAME3 / KANA0..KANA3 -> 0..3, anything else -1.
int cellIndex(QStringView cell, QStringView prefix)
{
    // With the prefix NAME, NAME2 gives 2; NAME4 fails the range test and NAME12 the length test.
    if (cell.size() != prefix.size() + 1 || !cell.startsWith(prefix))
        return -1;
    const int digit = cell.back().unicode() - u'0';
    return digit >= 0 && digit <= 3 ? digit : -1;
}

} // namespace

std::span<const CellField> cellFields()
{
    return Fields;
}

// Null for a cell name without a slot, and for a KANA cell of the contact grid. The two copy
// functions dereference the result untested, so every row of Fields must name a cell that has a
// slot.
QString *valueOf(Values &values, const CellField &field)
{
    const QStringView cell(field.cell);
    if (field.grid == Grid::Contact) {
        const int i = cellIndex(cell, u"NAME");
        return i >= 0 ? &values.contact[i] : nullptr;
    }
    if (const int i = cellIndex(cell, u"NAME"); i >= 0)
        return &values.address[i];
    if (const int i = cellIndex(cell, u"KANA"); i >= 0)
        return &values.reading[i];
    return nullptr;
}

// The cast only shares the lookup: the other overload writes nothing, and the result is const
// again.
const QString *valueOf(const Values &values, const CellField &field)
{
    return valueOf(const_cast<Values &>(values), field);
}

Values valuesFromRecord(const CDisplayInfo &record, IStringComponent &strings, int kanaForm)
{
    Values v;
    v.zipCode = record.EmployeeZipCode;
    for (const CellField &f : Fields) {
        const QString &text = record.*f.member;
        *valueOf(v, f) = f.kind == Text::Reading ? strings.DisplayKana(text, qint16(kanaForm))
                                                 : text;
    }
    return v;
}

// Overwrites the postal code and all eleven members of the table, whether changed or not. Readings
// go through Normalize() before NormalizeKana().
void valuesToRecord(const Values &values, IStringComponent &strings, CDisplayInfo &record)
{
    record.EmployeeZipCode = withoutTrailingBlanks(values.zipCode);
    for (const CellField &f : Fields) {
        const QString text = strings.Normalize(*valueOf(values, f));
        record.*f.member = f.kind == Text::Reading ? strings.NormalizeKana(text) : text;
    }
}

QStringList editableCells(Grid grid)
{
    QStringList cells;
    for (const CellField &f : Fields) {
        if (f.grid == grid)
            cells << QString::fromUtf16(f.cell);
    }
    return cells;
}

int guideTextId(Grid grid, const QString &cell)
{
    for (const Guide &g : Guides) {
        if (g.grid == grid && cell == QStringView(g.cell))
            return g.id;
    }
    return 0;
}

// The order matters: the button opens the window even for a known code, and an empty code is
// tested before lastCode, which may be empty too. The other way round, Tab in an empty field would
// be NotHandled before the first search.
SearchStep searchStep(bool withWindow, const QString &code, const QString &lastCode)
{
    if (withWindow)
        return SearchStep::OpenWindow;
    if (code.isEmpty())
        return SearchStep::OpenAddressWindow;
    if (code == lastCode)
        return SearchStep::NotHandled;
    return SearchStep::UniqueLookup;
}

int readMode(int kanaForm)
{
    switch (kanaForm) {
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return 0;
    }
}

QString zipSearchText(const QString &code)
{
    QString text = code;
    text.remove(QLatin1Char('-'));
    return text;
}

// The number has lost its leading zeros and the padding restores them: 600001 splits into 60 and
// 1, shown as 060-0001.
QString formatZipCode(int zipCode)
{
    return QStringLiteral("%1-%2")
        .arg(zipCode / 10000, 3, 10, QLatin1Char('0'))
        .arg(zipCode % 10000, 4, 10, QLatin1Char('0'));
}

QString addressSearchText(const QString &prefecture, const QString &municipality)
{
    return prefecture + municipality;
}

// Integer division drops fractions: -16 pixels at 96 dpi give 12 points, 15 pixels give 11. A
// resolution of 0 or less answers 0.
int fontPoints(int pixelHeight, int dotsPerInch)
{
    if (dotsPerInch <= 0)
        return 0;
    const int points = pixelHeight * 72 / dotsPerInch;
    return points < 0 ? -points : points;
}

// Only U+0020 is removed; a full-width blank stays, and a text of blanks becomes empty.
QString withoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.left(n);
}

// Names use input type 1 whatever the kana form is; readings pass the form on as their type.
Cut cutFor(Piece piece, int kanaForm)
{
    switch (piece) {
    case Piece::Prefecture:
        return {1, 10, 1};
    case Piece::PrefectureReading:
        return {3, 13, kanaForm};
    case Piece::Municipality:
        return {1, 30, 1};
    case Piece::MunicipalityReading:
        return {3, 38, kanaForm};
    }
    return {1, 0, -1};
}

// Everything but the dictionary button's width scales with w and h in integer steps, so the order
// of operations counts: for w = 15 the code field is (15 / 2) * 11 = 77 wide, not 82. It starts at
// 120, the button at 197 and the first radio button at 240.
Geometry geometry(int w, int h, int scrollBar)
{
    Geometry g;
    const int lineHeight = 5 * h / 3;
    int y = h;
    g.zipCaption = QRect(w, y, 7 * w, lineHeight);
    const int zipWidth = (w / 2) * 11;
    g.zipCode = QRect(8 * w, y, zipWidth, lineHeight);
    g.dictButton = QRect(8 * w + zipWidth, y, scrollBar, lineHeight);
    g.searchByZip = QRect(16 * w, y, 10 * w, lineHeight);
    g.searchByAddress = QRect(26 * w, y, 10 * w, lineHeight);
    y += 5 * h / 2;
    g.addressCaption = QRect(w, y, 7 * w, lineHeight);
    y += 5 * h / 3;
    g.address = QRect(w, y, 49 * w, 8 * h);
    // 8 * h repeats the height of the address grid and has to change with it. For h = 15 that grid
    // starts at 77, this caption at 197 and the contact grid at 222.
    g.contactCaption = QRect(w, y + 8 * h, 7 * w, lineHeight);
    g.contact = QRect(w, y + 8 * h + 5 * h / 3, 49 * w, 7 * h);
    return g;
}

} // namespace ContactPageRules
