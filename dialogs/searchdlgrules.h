#pragma once

#include "suite/tools/qmxtools.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The search dialog's rules, kept apart from its widgets so that they can be checked alone.
namespace SearchDlgRules {

// ---- The two lists ---------------------------------------------------------------------

QStringList genderItems();    // "※指定なし", "1:男", "2:女"
QStringList conditionItems(); // "※指定なし", "1:在職", "2:休職", "3:退職"

// A list position as stored in the condition set: no choice (or none selected) is -1;
// "3:退職" is the work-status bit 4, not 3.
qint16 genderValue(int position);
qint16 conditionValue(int position);
// The position that shows a stored value; anything unknown shows "※指定なし".
int genderPosition(qint16 value);
int conditionPosition(qint16 value);

// The edit's text as stored: trailing blanks (half- and full-width) removed.
QString withoutTrailingBlanks(const QString &text);

// ---- The reference key ------------------------------------------------------------------

// "QMX88.CFG" [KEYASSIGN] ID_OPEN_REF read into flags and key; all zero when missing or
// unreadable, so that it never matches.
QmxTools::KeyAssign readReferenceKey();

// The Win32 virtual-key code of a Qt key (0 when it has none).
int virtualKeyOf(int qtKey);

// True when the key press is the reference key: the same key, and Shift and Ctrl held
// exactly as the flags ask (bit 2 Shift, bit 3 Ctrl).
bool isReferenceKey(const QmxTools::KeyAssign &key, int qtKey, Qt::KeyboardModifiers modifiers);

// ---- Code ranges --------------------------------------------------------------------------

// The from-end of the range an edit belongs to (0 for an edit of no range); the to-end is the
// next id.
int rangeFrom(int editId);

enum class RangeEnd { From, To };

struct RangeStep
{
    bool complete = false; // an empty to-end takes the from-end
    bool order = false;    // a reversed range is exchanged
};

// What leaving one end of a range does. focusInPair: the focus went to one of the pair's
// two edits or two reference buttons, so the user is still working on the range.
RangeStep rangeStepOnCommit(RangeEnd end, bool focusInPair);

// ---- The reference result -----------------------------------------------------------------

enum class ThenStep { None, Complete, Order };

struct ReferenceAnswer
{
    int button;         // the requesting reference button
    const char *column; // the chosen row's column
    int edit;           // the edit that takes it
    ThenStep then;
    int nextFocus; // the control that takes the focus afterwards
};

// The answer for a button id; null for a control that is not a reference button.
const ReferenceAnswer *referenceAnswer(int button);
// The edit beside a reference button (0 for none), and the button beside a code edit.
int editOfButton(int button);
int buttonOfEdit(int edit);

} // namespace SearchDlgRules
