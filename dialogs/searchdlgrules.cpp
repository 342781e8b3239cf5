/*
 * Holds the search dialog's decisions as plain functions without widgets: list positions against
 * stored values, the reference key, and what happens to a code range. The conversions come in
 * pairs that must stay inverse to each other. One table, kAnswers, links each reference button
 * with its edit, and the button and edit lookups both read it, so a new reference button needs a
 * row there. Ids use 0 for "none" throughout.
 */
#include "dialogs/searchdlgrules.h"

#include "dialogs/searchdlgids.h"

#include <array>

namespace SearchDlgRules {

using namespace SearchDlgIds;

// The order matters: genderValue and genderPosition treat the index in this list as the stored
// number.
QStringList genderItems()
{
    return {QStringLiteral("※指定なし"), QStringLiteral("1:男"), QStringLiteral("2:女")};
}

QStringList conditionItems()
{
    return {QStringLiteral("※指定なし"),
            QStringLiteral("1:在職"),
            QStringLiteral("2:休職"),
            QStringLiteral("3:退職")};
}

qint16 genderValue(int position)
{
    return position == 1 || position == 2 ? qint16(position) : qint16(-1);
}

// Must mirror conditionPosition: position 3 is stored as 4, and 4 is shown at position 3 again. A
// stored 3 matches no entry and shows position 0.
qint16 conditionValue(int position)
{
    switch (position) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4; // the work-status bit of 退職
    default:
        return -1;
    }
}

int genderPosition(qint16 value)
{
    return value == 1 || value == 2 ? value : 0;
}

int conditionPosition(qint16 value)
{
    switch (value) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return 0;
    }
}

QString withoutTrailingBlanks(const QString &text)
{
    // Only the end is trimmed: " A1 " becomes " A1", and a text of nothing but blanks becomes
    // empty.
    qsizetype end = text.size();
    while (end > 0 && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\u3000'))
        --end;
    return text.left(end);
}

QmxTools::KeyAssign readReferenceKey()
{
    QString text;
    QmxTools::KeyAssign key;
    if (!QmxTools::ReadSettingString(QStringLiteral("KEYASSIGN"),
                                     QStringLiteral("ID_OPEN_REF"),
                                     QString(),
                                     &text,
                                     QStringLiteral("QMX88.CFG"),
                                     0))
        return key;
    text.truncate(1023); // the text is read into a buffer of 1024 characters
    // A fresh value is returned so that nothing a failed parse may have written into key gets out.
    if (!QmxTools::ParseKeyAssign(text, &key))
        return QmxTools::KeyAssign{};
    return key;
}

int virtualKeyOf(int qtKey)
{
    // Qt reports the capital letter's code whether or not Shift is held, so no case conversion is
    // needed.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey; // letters and digits keep their ASCII codes
    // F5 lies 4 after F1 and gives 0x74.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    // Qt reports Shift+Tab as Key_Backtab, so it shares Tab's code; otherwise an assignment of
    // Shift+Tab could not match. Return and the keypad's Enter are likewise one key here.
    static const struct
    {
        int qt;
        int vk;
    } kNamed[] = {
        {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},
        {Qt::Key_Escape, 0x1B},
        {Qt::Key_Tab, 0x09},
        {Qt::Key_Backtab, 0x09},
        {Qt::Key_Space, 0x20},
        {Qt::Key_Insert, 0x2D},
        {Qt::Key_Delete, 0x2E},
        {Qt::Key_Home, 0x24},
        {Qt::Key_End, 0x23},
        {Qt::Key_PageUp, 0x21},
        {Qt::Key_PageDown, 0x22},
        {Qt::Key_Left, 0x25},
        {Qt::Key_Up, 0x26},
        {Qt::Key_Right, 0x27},
        {Qt::Key_Down, 0x28},
    };
    for (const auto &named : kNamed) {
        if (named.qt == qtKey)
            return named.vk;
    }
    return 0;
}

bool isReferenceKey(const QmxTools::KeyAssign &key, int qtKey, Qt::KeyboardModifiers modifiers)
{
    // The test for 0 must come first: virtualKeyOf returns 0 for keys it does not know, and these
    // would all match an unset assignment.
    if (key.virtualKey == 0 || virtualKeyOf(qtKey) != key.virtualKey)
        return false;
    // With flags of 4, Shift+key matches but Ctrl+Shift+key does not. Alt and other modifiers are
    // not looked at.
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    return shift == bool(key.flags & 4) && ctrl == bool(key.flags & 8);
}

// The organisation root belongs to no range and gives 0, which callers use to skip it.
int rangeFrom(int editId)
{
    switch (editId) {
    case IDC_CODE_FROM:
    case IDC_CODE_TO:
        return IDC_CODE_FROM;
    case IDC_SOSHIKI_FROM:
    case IDC_SOSHIKI_TO:
        return IDC_SOSHIKI_FROM;
    case IDC_POST_FROM:
    case IDC_POST_TO:
        return IDC_POST_FROM;
    default:
        return 0;
    }
}

// From-edit to to-edit: complete only. From-edit to outside the pair: complete and order. To-edit
// to outside: order only. To-edit to its own button: nothing yet.
RangeStep rangeStepOnCommit(RangeEnd end, bool focusInPair)
{
    RangeStep step;
    step.complete = end == RangeEnd::From;
    step.order = !focusInPair;
    return step;
}

namespace {

// Where the post-to answer sends the focus: the next visible condition (the template's
// next control is a hidden spare edit).
constexpr std::array<ReferenceAnswer, 7> kAnswers{{
    {IDC_CODE_FROM_REF, "EmployeeCode", IDC_CODE_FROM, ThenStep::Complete, IDC_CODE_TO},
    {IDC_CODE_TO_REF, "EmployeeCode", IDC_CODE_TO, ThenStep::Order, IDC_SOSHIKI_ROOT},
    {IDC_SOSHIKI_ROOT_REF, "SoshikiCode", IDC_SOSHIKI_ROOT, ThenStep::None, IDC_SOSHIKI_FROM},
    {IDC_SOSHIKI_FROM_REF, "SoshikiCode", IDC_SOSHIKI_FROM, ThenStep::Complete, IDC_SOSHIKI_TO},
    {IDC_SOSHIKI_TO_REF, "SoshikiCode", IDC_SOSHIKI_TO, ThenStep::Order, IDC_POST_FROM},
    {IDC_POST_FROM_REF, "PostCode", IDC_POST_FROM, ThenStep::Complete, IDC_POST_TO},
    {IDC_POST_TO_REF, "PostCode", IDC_POST_TO, ThenStep::Order, IDC_GENDER},
}};

} // namespace

// The result points into a static table, so it stays valid and must not be deleted.
const ReferenceAnswer *referenceAnswer(int button)
{
    for (const ReferenceAnswer &a : kAnswers) {
        if (a.button == button)
            return &a;
    }
    return nullptr;
}

int editOfButton(int button)
{
    const ReferenceAnswer *a = referenceAnswer(button);
    return a ? a->edit : 0;
}

// The inverse of editOfButton; it works because no edit appears in two rows.
int buttonOfEdit(int edit)
{
    for (const ReferenceAnswer &a : kAnswers) {
        if (a.edit == edit)
            return a.button;
    }
    return 0;
}

} // namespace SearchDlgRules
