/*
 * Translates one dependent between its FuyoMember record and the cells of an exchange table, a
 * column at a time. All() holds the columns in file order, and Header(), Find() and Label() take
 * their labels from it. CellText() gives a field's text; Overlay() takes a trimmed cell back into
 * the member, or returns false with an error text. Code, date, number and result are not member
 * data here: CellText() gives them an empty text and Overlay() accepts them without a change.
 * After a false return the member may already hold the refused value, so it must not be used
 * further.
 */
#include "lists/exchange/dependentcolumns.h"

#include "lists/exchange/columnlookup.h"
#include "lists/exchange/exchangecolumns.h"
#include "suite/payroll/fuyolisttexts.h"
#include "suite/payroll/fuyomembers.h"

namespace DependentColumns {

namespace {

// The full-width space. A half-width space does not separate and stays inside the name.
constexpr char16_t NameSeparator = u'\u3000';

struct KindChoice
{
    const char16_t *text;
    qint16 kind;
    bool flagged; // 控除対象配偶者 or 特定扶養親族
};
// Each pair of kind and flag occurs once, so a member's state leads to one text and each text back
// to one state.
constexpr KindChoice Kinds[] = {
    {u"配偶者", FuyoMember::Spouse, false},
    {u"扶養親族", FuyoMember::Relative, false},
    {u"控除対象配偶者", FuyoMember::Spouse, true},
    {u"特定扶養親族", FuyoMember::Relative, true},
};

// The list's texts first, then the member dialog's.
constexpr const char16_t *Handicaps[][2] = {
    {u"", u"なし"},
    {u"一般", u"一般障害者"},
    {u"特別", u"特別障害者"},
    {u"同居特別", u"同居特別障害者"},
};

QString joinName(const QString &last, const QString &first)
{
    // Without a first name no separator is written, so the cell splits back into the same two
    // parts.
    return first.isEmpty() ? last : last + QChar(NameSeparator) + first;
}

bool splitName(const QString &cell, int width, QString &last, QString &first, QString &error)
{
    const qsizetype at = cell.indexOf(QChar(NameSeparator));
    last = (at < 0 ? cell : cell.left(at)).trimmed();
    first = at < 0 ? QString() : cell.mid(at + 1).trimmed();
    for (const QString &part : {last, first}) {
        // The length counts UTF-16 units, so a character outside the basic plane counts as two.
        if (part.size() > width) {
            error = QStringLiteral("姓、名はそれぞれ %1 文字までです（「%2」は %3 文字あります）。")
                        .arg(width)
                        .arg(part)
                        .arg(part.size());
            return false;
        }
    }
    return true;
}

bool fits(const QString &label, const QString &text, int width, QString &error)
{
    if (text.size() <= width)
        return true;
    error = QStringLiteral("%1 は %2 文字までです（%3 文字あります）。")
                .arg(label)
                .arg(width)
                .arg(text.size());
    return false;
}

QString kindText(const FuyoMember &m)
{
    // Only the flag that belongs to the kind is looked at; a relative's deductionSpouse has no
    // effect on the text.
    const bool flagged = m.kind == FuyoMember::Spouse ? m.deductionSpouse : m.specialDependent;
    for (const KindChoice &k : Kinds) {
        if (k.kind == m.kind && k.flagged == flagged)
            return QString::fromUtf16(k.text);
    }
    // A kind outside the table is written as its number rather than lost.
    return QString::number(m.kind);
}

bool overlayKind(const QString &cell, FuyoMember &m, QString &error)
{
    for (const KindChoice &k : Kinds) {
        // A bare number is accepted only for the unflagged entries, because the flagged ones share
        // the same kind numbers.
        if (cell == QStringView(k.text) || (!k.flagged && cell == QString::number(k.kind))) {
            m.kind = k.kind;
            // Both flags are set anew each time, so that a change from spouse to relative leaves
            // no flag of the old kind behind.
            m.deductionSpouse = k.flagged && k.kind == FuyoMember::Spouse;
            m.specialDependent = k.flagged && k.kind == FuyoMember::Relative;
            return true;
        }
    }
    error = QStringLiteral(
                "区分「%1」は 配偶者、扶養親族、控除対象配偶者、特定扶養親族 のどれでもありません。")
                .arg(cell);
    return false;
}

// A name of the payroll's codes takes the code; other text is free text, as the dialog keeps it.
bool overlayRelation(const QString &cell, FuyoMember &m, QString &error)
{
    if (cell == FuyoListTexts::Relation(m))
        return true; // as read: its code and text stay
    // The width is checked before anything is assigned, so a relation that is too long leaves the
    // member as it was.
    if (!fits(QStringLiteral("続柄"), cell, FuyoMembers::RelationWidth, error))
        return false;
    // Starts out as free text with code 0; a matching name below replaces that with its code and
    // empties the text.
    m.relation = 0;
    m.relationText = cell;
    // The first code without a name ends the loop, so the named codes must run from 1 without a
    // gap.
    for (qint16 code = 1; !FuyoListTexts::RelationName(code).isEmpty(); ++code) {
        if (cell == FuyoListTexts::RelationName(code)) {
            m.relation = code;
            m.relationText.clear();
        }
    }
    return true;
}

bool overlayHandicap(const QString &cell, FuyoMember &m, QString &error)
{
    // The index in Handicaps is the stored code, so the order of that table must not change. "特別",
    // "特別障害者" and "2" all give 2, and an empty cell matches the first entry and gives 0.
    for (qint16 h = 0; h < qint16(std::size(Handicaps)); ++h) {
        if (cell == QStringView(Handicaps[h][0]) || cell == QStringView(Handicaps[h][1])
            || cell == QString::number(h)) {
            m.handicap = h;
            return true;
        }
    }
    error = QStringLiteral(
                "障害者等「%1」は 一般、特別、同居特別 のどれでもありません（なしは空欄）。")
                .arg(cell);
    return false;
}

} // namespace

const QList<Column> &All()
{
    // Built once at the first call, so the pointers that Find() returns stay valid. The order here
    // is the order of the header.
    static const QList<Column> columns = {
        {u"コード", Field::Code},
        {u"基準日", Field::Date},
        {u"番号", Field::Number},
        {u"区分", Field::Kind},
        {u"氏名", Field::Name},
        {u"ふりがな", Field::Kana},
        {u"続柄", Field::Relation},
        {u"生年月日", Field::Birthday},
        {u"障害者等", Field::Handicap},
        {u"職業", Field::Occupation},
        {u"住所", Field::Address},
        {u"備考", Field::Remark},
        {u"取込結果", Field::Result},
    };
    return columns;
}

const Column *Find(const QString &label)
{
    // The result column is found as well, though Header() does not list it.
    return ColumnByLabel(All(), label);
}

QString Label(Field field)
{
    for (const Column &c : All()) {
        if (c.field == field)
            return QString::fromUtf16(c.label);
    }
    return {};
}

QStringList Header()
{
    QStringList labels;
    for (const Column &c : All()) {
        if (c.field != Field::Result)
            labels.append(QString::fromUtf16(c.label));
    }
    return labels;
}

QString CellText(Field field, const FuyoMember &m)
{
    switch (field) {
    case Field::Kind:
        return kindText(m);
    case Field::Name:
        return joinName(m.lastName, m.firstName);
    case Field::Kana:
        return joinName(m.lastKana, m.firstKana);
    case Field::Relation:
        return FuyoListTexts::Relation(m);
    case Field::Birthday:
        // The date is written as its plain number. A birthday not entered, or 0, gives an empty
        // cell.
        return m.birthdayEntered && m.birthday != 0 ? QString::number(m.birthday) : QString();
    case Field::Handicap:
        // A code outside the table is written as a number instead of reading past the array's end.
        return m.handicap >= 0 && m.handicap < qint16(std::size(Handicaps))
                   ? QString::fromUtf16(Handicaps[m.handicap][0])
                   : QString::number(m.handicap);
    case Field::Occupation:
        return m.occupation;
    case Field::Address:
        return m.address;
    case Field::Remark:
        return m.remark;
    case Field::Code:
    case Field::Date:
    case Field::Number:
    case Field::Result:
        break;
    }
    return {};
}

bool Overlay(Field field, const QString &raw, FuyoMember &m, QString &error)
{
    // As the member dialog takes its fields: trimmed, nothing else changed.
    const QString cell = raw.trimmed();
    // Needed only for the messages of fits(), which name the column.
    const QString label = Label(field);
    switch (field) {
    case Field::Kind:
        return overlayKind(cell, m, error);
    case Field::Name:
        return splitName(cell, FuyoMembers::NameWidth, m.lastName, m.firstName, error);
    case Field::Kana:
        return splitName(cell, FuyoMembers::KanaWidth, m.lastKana, m.firstKana, error);
    case Field::Relation:
        return overlayRelation(cell, m, error);
    case Field::Birthday: {
        qint32 date = 0;
        if (!ExchangeColumns::ParseDate(cell, date, error))
            return false;
        // A date of 0 means no birthday, which CellText() shows as an empty cell. When the date
        // cannot be parsed, the return above keeps the old birthday.
        m.birthdayEntered = date != 0;
        m.birthday = date;
        return true;
    }
    case Field::Handicap:
        return overlayHandicap(cell, m, error);
    case Field::Occupation:
        m.occupation = cell;
        return fits(label, cell, FuyoMembers::OccupationWidth, error);
    case Field::Address:
        m.address = cell;
        return fits(label, cell, FuyoMembers::AddressWidth, error);
    case Field::Remark:
        m.remark = cell;
        return fits(label, cell, FuyoMembers::RemarkWidth, error);
    case Field::Code:
    case Field::Date:
    case Field::Number:
    case Field::Result:
        break;
    }
    return true;
}

} // namespace DependentColumns
