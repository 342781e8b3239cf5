/*
 * Pure conversions between a personnel record, the cell values a page shows and the pixel
 * rectangles it uses. None of the functions keeps state between calls; input arrives as arguments,
 * apart from the era table, which is fetched from QmxTools. valuesFromRecord and valuesToRecord
 * are the two ends of the data path: both run through the same member tables and the paired
 * position functions, so a change to one direction needs its counterpart. The remaining functions
 * answer single questions about a cell name, key, caption, layout or picture.
 */
#include "pages/maindlgrules.h"

#include "record/displayinfo.h"
#include "suite/components/interfaces.h"
#include "suite/controls/tbl2flags.h"

#include <QPainter>

#include <vector>

namespace MainPageRules {

int genderPosition(int gender)
{
    return gender == 2 ? 1 : 0;
}

// Not a strict inverse: a record holding a code other than 1 or 2 is shown at position 0 and comes
// back as 1 when written.
qint16 genderFromPosition(int position)
{
    return position == 1 ? 2 : 1;
}

int conditionPosition(int condition)
{
    return condition == 2 ? 1 : condition == 3 ? 2 : 0;
}

qint16 conditionFromPosition(int position)
{
    return position == 1 ? 2 : position == 2 ? 3 : 1;
}

// Takes the combo position, not the record's code: code 3 must first go through conditionPosition,
// which gives 2.
bool retirementUnlocked(int conditionPosition)
{
    return conditionPosition == 2;
}

QStringList retirementCells(bool western)
{
    QStringList cells{QStringLiteral("RETIREGENGO"),
                      QStringLiteral("RETIREYEAR"),
                      QStringLiteral("RETIREMONTH"),
                      QStringLiteral("RETIREDAY"),
                      QStringLiteral("RETIREWEEK"),
                      QStringLiteral("RETIREYEARSTATIC"),
                      QStringLiteral("RETIREMONTHSTATIC"),
                      QStringLiteral("RETIREDAYSTATIC")};
    // Relies on the era cell standing first in the list above.
    if (western)
        cells.removeFirst();
    return cells;
}

// Shift matters only for keys other than the arrows, so Shift+Down still goes forward.
bool backwardNavigation(int virtualKey, bool shift)
{
    enum { Left = 37, Up = 38, Right = 39, Down = 40 };
    if (virtualKey == Down || virtualKey == Right)
        return false;
    if (virtualKey == Up || virtualKey == Left)
        return true;
    return shift;
}

// Each character is escaped on its own while the markup is added around it, so "A&&B(&C)" becomes
// "A&amp;B(<u>C</u>)".
QString mnemonicHtml(const QString &caption)
{
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // An "&" at the very end has no letter to mark; it falls through and is shown as an
        // ordinary character.
        if (c == u'&' && i + 1 < caption.size()) {
            // Advancing i here consumes the marked character, so it is not output a second time
            // and the second "&" of a pair does not start a new mark.
            const QChar next = caption.at(++i);
            html += next == u'&' ? QStringLiteral("&amp;")
                                 : QStringLiteral("<u>%1</u>").arg(QString(next).toHtmlEscaped());
            continue;
        }
        html += QString(c).toHtmlEscaped();
    }
    return html;
}

int guideTextId(const QString &cell)
{
    struct Guide
    {
        const char *cell;
        int id;
    };
    static constexpr Guide guides[] = {
        {"NAME0", 5173},       {"KANA0", 5174},     {"NAME1", 5175},       {"KANA1", 5176},
        {"NAME2", 2298},       {"KANA2", 2299},     {"NAME3", 3275},       {"KANA3", 3276},
        {"GENDER", 3285},      {"GENGO", 3283},     {"YEAR", 3284},        {"MONTH", 3284},
        {"DAY", 3284},         {"COND", 3281},      {"ENTERGENGO", 3277},  {"ENTERYEAR", 3278},
        {"ENTERMONTH", 3278},  {"ENTERDAY", 3278},  {"RETIREGENGO", 3279}, {"RETIREYEAR", 3280},
        {"RETIREMONTH", 3280}, {"RETIREDAY", 3280}, {"SOSHIKI", 2788},     {"POST", 3282},
    };
    for (const Guide &g : guides) {
        if (cell == QLatin1String(g.cell))
            return g.id;
    }
    return 0;
}

QString namesLayout(bool reduced)
{
    return reduced ? QStringLiteral("IDR_TBL_NAME2") : QStringLiteral("IDR_TBL_NAME");
}

QString personalLayout(bool western)
{
    return western ? QStringLiteral("IDR_TBL_PERSONALITY_SEIREKI")
                   : QStringLiteral("IDR_TBL_PERSONALITY");
}

QString careerLayout(bool western, bool reduced)
{
    QString name = western ? QStringLiteral("IDR_TBL_CAREER_SEIREKI")
                           : QStringLiteral("IDR_TBL_CAREER");
    // The digit goes after the Western suffix, giving IDR_TBL_CAREER_SEIREKI2 when both flags are
    // set.
    if (reduced)
        name += u'2';
    return name;
}

Geometry geometry(int w, int h, bool reduced)
{
    Geometry g;
    // Multiplying before the integer division keeps the thirds: h = 12 gives top 8 and caption 20,
    // so the name grid starts at y = 28.
    const int top = 2 * h / 3;
    const int caption = 5 * h / 3;
    g.nameCaption = QRect(w, top, 7 * w, caption);
    int y = top + caption;
    // The career block moves up directly below the name grid; the rectangles of the personal block
    // and photo stay null, so callers must look at personalShown before using them.
    if (reduced) {
        g.personalShown = false;
        g.names = QRect(w, y, 49 * w, 7 * h);
        g.careerCaption = QRect(w, y + 7 * h, 7 * w, caption);
        g.career = QRect(w, y + 7 * h + caption, 28 * w, 10 * h);
        return g;
    }
    g.names = QRect(w, y, 49 * w, 8 * h);
    y += 8 * h;
    g.personalCaption = QRect(w, y, 7 * w, caption);
    // Starts level with the personal caption, to the right of the personal grid, which ends at 27
    // * w.
    g.photoFrame = QRect(29 * w, y, 20 * w, 18 * h);
    y += caption;
    g.personal = QRect(w, y, 26 * w, 4 * h);
    g.careerCaption = QRect(w, y + 4 * h, 7 * w, caption);
    g.career = QRect(w, y + 4 * h + caption, 28 * w, 10 * h);
    return g;
}

QRect photoRect(int w, int h)
{
    // QRect built from two points includes the bottom-right one; taking 1 off makes the size
    // exactly 18 * w by 15 * h.
    return QRect(QPoint(30 * w, 12 * h), QPoint(48 * w, 27 * h)).adjusted(0, 0, -1, -1);
}

double photoScale(const QSize &picture, const QSize &area)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return 0.0;
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return 1.0;
    // The smaller factor keeps both sides inside: 400 x 300 in 200 x 200 compares 0.67 with 0.5
    // and yields 200 x 150.
    return qMin(double(area.height()) / picture.height(), double(area.width()) / picture.width());
}

void drawPhoto(QPainter &painter, const QRect &area, const QImage &picture, const QColor &face)
{
    // The part the picture leaves free shows the button face as well.
    painter.fillRect(area, face);
    const double scale = photoScale(picture.size(), area.size());
    if (scale <= 0.0)
        return;
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A very flat or narrow picture could round to 0 pixels on one side; at least one pixel is
    // kept.
    const QSize size(qMax(1, qRound(picture.width() * scale)),
                     qMax(1, qRound(picture.height() * scale)));
    painter.drawImage(QRect(area.topLeft(), size), picture);
    painter.restore();
}

QString eraCellData(const QList<QmxTools::EraEntry> &entries)
{
    QStringList items;
    for (const QmxTools::EraEntry &e : entries) {
        // Skips instead of stopping, so the entries need not be sorted by date.
        if (e.startDate >= 99990331)
            continue;
        // Cell numbers are one above the table's: number 0 is listed as "1:".
        items.append(QStringLiteral("%1:%2").arg(e.number + 1).arg(QString::fromUtf16(e.name)));
    }
    return items.join(u'|');
}

QString eraCellData()
{
    const int count = QmxTools::GetEraCount();
    if (count <= 0)
        return QString();
    std::vector<QmxTools::EraEntry> entries(static_cast<size_t>(count));
    const int got = QmxTools::GetEraEntries(entries.data(), count);
    // Only the first got entries are passed on, so unfilled elements never reach the list.
    return eraCellData(QList<QmxTools::EraEntry>(entries.begin(), entries.begin() + got));
}

ImeBits imeBits(int kanaForm)
{
    switch (kanaForm) {
    case 0:
        return {0x20000000, 256};
    case 1:
        return {0x08000000, 64};
    case 2:
        return {0x10000000, 128};
    default:
        return {};
    }
}

int nameIndex(const QString &cell)
{
    // The length test comes first, which keeps at(4) in range and rejects names such as "NAME10".
    if (cell.size() == 5 && cell.startsWith(QLatin1String("NAME")) && cell.at(4) >= u'0'
        && cell.at(4) <= u'3')
        return cell.at(4).unicode() - u'0';
    return -1;
}

QString readingCellOf(const QString &nameCell)
{
    const int i = nameIndex(nameCell);
    return i < 0 ? QString() : QStringLiteral("KANA%1").arg(i);
}

QString recordedReading(const QString &recorded, int limit, int kanaForm)
{
    // The limit counts characters before the conversion, and the converted text is not cut again;
    // a limit of 0 or less means no cut.
    const QString kept = limit > 0 ? recorded.left(limit) : recorded;
    return QmxTools::ConvertKana(kept, kanaForm);
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype n = text.size();
    // Strips ordinary and ideographic blanks in any mixture; a text of blanks alone becomes empty.
    while (n > 0 && (text.at(n - 1) == u' ' || text.at(n - 1) == u'\u3000'))
        --n;
    return text.left(n);
}

bool composesAbbreviation(const QString &changedCell, const NameCells &cells)
{
    if (changedCell == QLatin1String("NAME0"))
        return cells.name[2].isEmpty() && cells.kana[2].isEmpty();
    // Only the abbreviation's reading is trimmed before the comparison; the names must match
    // exactly. Two empty names with empty readings also count as equal.
    if (changedCell == QLatin1String("NAME1"))
        return cells.name[2] == cells.name[0]
               && withoutTrailingBlanks(cells.kana[2]) == cells.kana[0];
    return false;
}

// The blank is added even when one part is empty, so an empty given name leaves a trailing blank.
QString joinNames(const QString &last, const QString &first)
{
    return last + u' ' + first;
}

namespace {

// The record's members of the name cells 0 to 3 and of their readings, both ways.
QString CDisplayInfo::*const nameMembers[] = {&CDisplayInfo::EmployeeLastName,
                                              &CDisplayInfo::Employee1stName,
                                              &CDisplayInfo::EmployeeName,
                                              &CDisplayInfo::EmployeeOldName};
// Must keep the same order as nameMembers, because one index picks the name and its reading in
// both copy loops and matches the digit of the cell name.
QString CDisplayInfo::*const kanaMembers[] = {&CDisplayInfo::EmployeeLastKana,
                                              &CDisplayInfo::Employee1stKana,
                                              &CDisplayInfo::EmployeeKana,
                                              &CDisplayInfo::EmployeeOldKana};

// The dates of the cells, both ways.
struct DateMember
{
    qint32 Values::*value;
    qint32 CDisplayInfo::*record;
};

// Both copy directions walk this table, so a date added here is loaded and stored alike.
const DateMember dateMembers[] = {
    {&Values::birthday, &CDisplayInfo::EmployeeBirthday},
    {&Values::enterDate, &CDisplayInfo::EmployeeEnterDate},
    {&Values::retireDate, &CDisplayInfo::EmployeeRetireDate},
};

} // namespace

Values valuesFromRecord(const CDisplayInfo &r, IStringComponent &strings, int kanaForm)
{
    Values v;
    for (int i = 0; i < 4; ++i) {
        v.names.name[i] = r.*nameMembers[i];
        v.names.kana[i] = strings.DisplayKana(r.*kanaMembers[i], qint16(kanaForm));
    }
    v.genderPosition = genderPosition(r.EmployeeGender);
    v.conditionPosition = conditionPosition(r.EmployeeCondition);
    for (const DateMember &date : dateMembers)
        v.*date.value = r.*date.record;
    v.soshikiCode = r.EmployeeSoshikiCode;
    v.soshikiName = r.EmployeeSoshikiName;
    v.postCode = r.EmployeePostCode;
    v.postName = r.EmployeePostName;
    return v;
}

// The codes and names of organisation and post in v are not written back; only the two ids are.
// The retirement date is stored whatever the condition is.
void valuesToRecord(
    const Values &v, qint32 soshikiId, qint32 postId, IStringComponent &strings, CDisplayInfo &r)
{
    for (int i = 0; i < 4; ++i) {
        r.*nameMembers[i] = strings.Normalize(v.names.name[i]);
        // NormalizeKana works on the result of Normalize, so the order of the two calls matters.
        r.*kanaMembers[i] = strings.NormalizeKana(strings.Normalize(v.names.kana[i]));
    }
    r.EmployeeGender = genderFromPosition(v.genderPosition);
    r.EmployeeCondition = conditionFromPosition(v.conditionPosition);
    for (const DateMember &date : dateMembers)
        r.*date.record = v.*date.value;
    r.EmployeeSoshikiOldID = soshikiId;
    r.EmployeePostOldID = postId;
}

} // namespace MainPageRules
