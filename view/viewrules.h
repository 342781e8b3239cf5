#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

// The employee view's rules that need no widgets.
namespace ViewRules {

// What the header enables in a mode (search mode: the screen browses a search result).
struct HeaderState
{
    bool classification = true; // field
    bool classificationRef = true;
    bool code = true;
    bool codeRef = true;
    bool regist = false;
    bool registAs = false;
    bool remove = false;
    bool reset = true;
    bool resetHidden = false; // mode 3: リセット hidden, 検索終了 shown
    bool searchEndShown = false;
};
HeaderState HeaderForMode(int mode, bool searchMode);
// The state display's value of a mode.
int StateDisplayOf(int mode);

// "0000" up to "0000000000000": the catch-all record "その他従業員".
bool IsOtherEmployeesCode(const QString &code);

// The code field's text as the view takes it: trailing spaces removed.
QString TrimCode(const QString &text);

// Reference-date text: plain "参照基準日: <date> ", else "参照基準日:[<date or 最新>]".
QString ReferenceDateText(bool plain, bool latestSelected, qint16 dateForm, const QString &dateText);

// A usage-period list entry: start, " ～ ", the last day unless the end is open, and " *"
// when the reference date lies in the period.
QString PeriodEntryText(qint16 dateForm, qint32 start, qint32 end, qint32 referenceDate);

// Why a new code is refused now: 737 with the first day it is free, or, when it never
// becomes free (another employee holds it with no end), that it cannot be used.
QString CodeNotUsableText(qint16 dateForm, qint32 freeFrom);

// The header's name cell: "name（reading）" from the trimmed parts.
QString HeaderName(const QString &lastName, const QString &firstName);
QString HeaderReading(const QString &lastReading, const QString &firstReading);
QString HeaderNameCell(const QString &name, const QString &displayReading);

// Classification match: true unless the classification is set, a group code is given
// and the two differ.
bool ClassificationMatches(const QString &classification, const QString *groupCode);

// The new scroll position that brings `control` (view coordinates) into `client`,
// from `scroll`, with the unit width w and height h.
QPoint ScrollToShow(const QRect &control, const QRect &client, QPoint scroll, int w, int h);

// Navigation direction of a key: forward for Down and Right, backward for Up and Left,
// else backward exactly with Shift.
bool IsBackward(int virtualKey, bool shift);
// UM_KEY_NAVIGATE keys: 1 forward, -1 backward, 0 not a navigation key.
int NavigationStep(int virtualKey, bool shift);

// Positions of the header (x, y, width, height), in pixels, for unit width w and height h.
struct HeaderLayout
{
    QRect classLabel, classField, classRef;
    QRect regist, registAs, remove, reset, searchEnd;
    QRect state, codeLabel, code, codeRef, headName;
    QRect line1, historyLabel, history, stdDate, line2, tab;
};
HeaderLayout LayoutFor(int w, int h, int scrollBarWidth);
// The frame around the view: 54 by 46 units of client area.
QSize FrameSize(int w, int h, int sizingFrame, int caption);

// What the command-state rules look at.
struct CommandContext
{
    int mode = 0;
    bool editRight = false;
    bool otherEmployeesCode = false;
    bool searchMode = false;
    bool resetVisible = true;
    bool reduced = false;
};
// The enable rule of the command's row in the command table (view/viewcommands.h).
bool IsCommandEnabled(uint id, const CommandContext &context);

} // namespace ViewRules
