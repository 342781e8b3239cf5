/*
 * Works out what the header shows and where it stands, as plain functions that turn modes, dates,
 * texts and sizes into a result. They keep no state and touch no widget, so they can be called in
 * any order. Periods are half-open throughout: the start day belongs to them, the end day does
 * not. Sizes and positions are built from a character width w and height h, so the screen grows
 * with its font.
 */
#include "view/viewrules.h"

#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/screenids.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/tools/qmxtools.h"

#include <algorithm>

namespace ViewRules {

// Each case sets only what differs from the defaults of HeaderState, and an unknown mode returns
// those defaults. searchMode matters only in mode 4, where it locks the classification and code
// fields.
HeaderState HeaderForMode(int mode, bool searchMode)
{
    HeaderState s;
    switch (mode) {
    case 1:
        s.regist = s.registAs = s.remove = true;
        break;
    case 2:
        s.remove = true;
        break;
    case 3:
        s.classification = s.classificationRef = s.code = s.codeRef = false;
        s.remove = true;
        s.resetHidden = true;
        s.searchEndShown = true;
        break;
    case 4:
        s.classification = !searchMode;
        s.code = s.codeRef = !searchMode;
        s.regist = s.registAs = s.remove = true;
        break;
    default:
        break;
    }
    return s;
}

// Modes 2 and 3 share display 2 and mode 4 gives 3. The range test protects the array index, and
// any other mode gives 0.
int StateDisplayOf(int mode)
{
    static const int states[] = {0, 1, 2, 2, 3};
    return mode >= 0 && mode <= 4 ? states[mode] : 0;
}

// True for 4 to 13 zeros: 0000 qualifies, 000 and 0001 do not.
bool IsOtherEmployeesCode(const QString &code)
{
    if (code.size() < 4 || code.size() > 13)
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c == u'0'; });
}

// Removes ordinary spaces at the end only. Leading spaces stay, and a text of nothing but spaces
// becomes empty.
QString TrimCode(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

// The plain form always shows the date and ignores latestSelected; the bracketed form replaces the
// date with a padded word when the latest period is selected.
QString ReferenceDateText(bool plain, bool latestSelected, qint16 dateForm, const QString &dateText)
{
    if (plain)
        return QStringLiteral("参照基準日: ") + dateText + u' ';
    QString shown = dateText;
    if (latestSelected)
        shown = dateForm != 0 ? QStringLiteral("     最　新      ")
                              : QStringLiteral("    最　新    ");
    return QStringLiteral("参照基準日:[") + shown + u']';
}

QString CodeNotUsableText(qint16 dateForm, qint32 freeFrom)
{
    if (freeFrom > 0)
        return M7310::ResourceText(737, M7310::DateText(dateForm, freeFrom));
    return M7310::ModuleText(M7310::ModuleTextId::CodeHeldByOther);
}

QString PeriodEntryText(qint16 dateForm, qint32 start, qint32 end, qint32 referenceDate)
{
    QString text = M7310::DateText(dateForm, start) + QStringLiteral(" ～ ");
    // An open period has no last day, so nothing follows the tilde.
    if (end != M7310::OpenEnd)
        text += M7310::DateText(dateForm, QmxTools::AddDays(end, -1));
    // The star marks the period in force: for 20240401 to 20250401, a reference date of 20250331
    // gets it and 20250401 does not.
    if (start <= referenceDate && referenceDate < end)
        text += QStringLiteral(" *");
    return text;
}

QString HeaderName(const QString &lastName, const QString &firstName)
{
    // Trimming removes the joining space when one of the names is empty.
    return (lastName + u' ' + firstName).trimmed();
}

QString HeaderReading(const QString &lastReading, const QString &firstReading)
{
    return (lastReading + u' ' + firstReading).trimmed();
}

QString HeaderNameCell(const QString &name, const QString &displayReading)
{
    return name + QStringLiteral("（") + displayReading + QStringLiteral("）");
}

// An empty classification matches every employee, and so does a null pointer in place of the group
// code.
bool ClassificationMatches(const QString &classification, const QString *groupCode)
{
    // An employee stored without a group code belongs to no other classification.
    return classification.isEmpty() || !groupCode || groupCode->isEmpty()
           || classification == *groupCode;
}

// Returns the scroll position that brings the control into view, or the given one when nothing has
// to move. A control that sticks out at both top and bottom is aligned by its top.
QPoint ScrollToShow(const QRect &control, const QRect &client, QPoint scroll, int w, int h)
{
    // Right and bottom are exclusive edges here, as in a window rectangle.
    const int top = control.top();
    const int bottom = control.top() + control.height();
    const int left = control.left();
    const int right = control.left() + control.width();
    const int clientBottom = client.top() + client.height();
    const int clientRight = client.left() + client.width();
    const int margin = (5 * h) / 6;
    // With h 12 the margin is 10: a top of -20 scrolls back by 30, which leaves the control 10
    // below the edge.
    if (top < 0)
        scroll.ry() -= margin - top;
    else if (bottom > clientBottom)
        scroll.ry() += bottom + margin - clientBottom;
    if (left < 0) {
        scroll.rx() -= -left;
        // Goes 8 w further so that what stands left of the control shows too, but only if the
        // client area is wider than that.
        if (client.width() > 8 * w)
            scroll.rx() -= 8 * w;
    } else if ((right > clientRight && control.width() < 8 * w)
               || (left + control.width() / 2 > clientRight && control.width() < 24 * w)) {
        // Never moves further than left, so the control's left edge stays in view: 20 too far
        // right with left at 10 scrolls by 10.
        scroll.rx() += std::min(right - clientRight, left);
    }
    return scroll;
}

// An arrow key decides the direction by itself; for other keys Shift means backward.
bool IsBackward(int virtualKey, bool shift)
{
    using namespace QmxControls;
    if (virtualKey == VK_DOWN || virtualKey == VK_RIGHT)
        return false;
    if (virtualKey == VK_UP || virtualKey == VK_LEFT)
        return true;
    return shift;
}

// Gives -1 for back, 1 for forward and 0 for a key that does not navigate. Shift counts only with
// Tab and Return.
int NavigationStep(int virtualKey, bool shift)
{
    using namespace QmxControls;
    switch (virtualKey) {
    case VK_TAB:
    case VK_RETURN:
        return shift ? -1 : 1;
    case VK_LEFT:
    case VK_UP:
        return -1;
    case VK_RIGHT:
    case VK_DOWN:
        return 1;
    default:
        return 0;
    }
}

HeaderLayout LayoutFor(int w, int h, int scrollBarWidth)
{
    HeaderLayout l;
    // For h 12 a field is 20 high and the rows y0 to y5 start at 12, 42, 72, 102, 110 and 134.
    const int field = (5 * h) / 3;
    const int y0 = h;
    const int y1 = y0 + (5 * h) / 2;
    const int y2 = y1 + (5 * h) / 2;
    const int y3 = y2 + (5 * h) / 2;
    const int y4 = y3 + (2 * h) / 3;
    const int y5 = y4 + 2 * h;
    l.classLabel = QRect(w, y0, 7 * w, field);
    // w / 2 is cut to a whole number before it is multiplied, so w 15 gives 35. The button beside
    // the field must use the same expression, or a gap or overlap appears.
    l.classField = QRect(8 * w, y0, 5 * (w / 2), field);
    l.classRef = QRect(w + 5 * (w / 2) + 7 * w, y0, scrollBarWidth, field);
    l.regist = QRect(9 * w, y0, 10 * w, field);
    l.registAs = QRect(20 * w, y0, 10 * w, field);
    l.remove = QRect(31 * w, y0, 10 * w, field);
    l.reset = QRect(42 * w, y0, 10 * w, field);
    // Shares the place of reset; in mode 3 HeaderForMode hides the one and shows the other.
    l.searchEnd = QRect(42 * w, y0, 10 * w, field);
    l.state = QRect(47 * w, y1, 5 * w, field);
    l.codeLabel = QRect(w, y2, 6 * w, field);
    l.code = QRect(7 * w, y2, 17 * (w / 2), field);
    l.codeRef = QRect(7 * w + 17 * (w / 2), y2, scrollBarWidth, field);
    l.headName = QRect(18 * w, y2, 35 * w, field);
    l.line1 = QRect(w, y3, 51 * w, 2);
    l.historyLabel = QRect(w, y4, 7 * w, field);
    l.history = QRect(8 * w, y4, 24 * w, 10 * field);
    l.stdDate = QRect(34 * w, y4, 18 * w, field);
    l.line2 = QRect(w, y5, 51 * w, 2);
    l.tab = QRect(w, y5 + h, 51 * w, 33 * h);
    return l;
}

// The inner size must hold everything LayoutFor places: the contents end at 52 w of 54 w, and for
// h 12 the tab ends at 542 of 552.
QSize FrameSize(int w, int h, int sizingFrame, int caption)
{
    return QSize(54 * w + 2 * sizingFrame, 46 * h + caption + sizingFrame);
}

} // namespace ViewRules
