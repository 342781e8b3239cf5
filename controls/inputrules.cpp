/*
 * Configures code and text edits, keeps from-to code ranges in order and decides whether a typed
 * date may be registered. Settings and decisions are computed by functions that touch no widget,
 * and thin wrappers apply them to the CQmxEdit controls passed in. No state is kept here, but the
 * edits keep theirs: a limit set on one stays until it is replaced, which matters when an edit is
 * reused.
 */
#include "controls/inputrules.h"

#include "module/moduletexts.h"
#include "suite/controls/qmxedit.h"
#include "suite/tools/qmxtools.h"

namespace InputRules {

namespace {

constexpr int CharModeOff = 1;

// Accepts ASCII digits only, so full-width digits fail. An empty text passes; the caller has to
// rule it out first.
bool isDigits(const QString &text)
{
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

} // namespace

CodeInputSettings codeInputSettings(int length, bool codeForm, bool numeric, bool organisation)
{
    CodeInputSettings s;
    // When both flags are set, numeric wins over organisation.
    s.inputKind = numeric        ? CQmxEdit::KindNumber
                  : organisation ? CQmxEdit::KindOrganisation
                                 : CQmxEdit::KindCode;
    s.maxLength = length;
    s.charMode = CharModeOff;
    s.codeForm = codeForm;
    s.enabled = length != 0;
    return s;
}

void SetCodeInput(CQmxEdit &edit, int length, bool codeForm, bool numeric, bool organisation)
{
    const CodeInputSettings s = codeInputSettings(length, codeForm, numeric, organisation);
    edit.SetInputKind(s.inputKind);
    edit.SetIndexedSetting(LimitLength, s.maxLength);
    edit.SetCharMode(s.charMode);
    edit.SetCodeForm(s.codeForm);
    edit.SetEnabled(s.enabled);
}

int textInputCharMode(int inputType, int currentMode)
{
    return inputType >= 0 && inputType <= 2 ? inputType + 2 : currentMode;
}

void SetTextInput(CQmxEdit &edit, int limitKind, int limit, int inputType)
{
    edit.SetIndexedSetting(short(limitKind), limit);
    edit.SetCharMode(textInputCharMode(inputType, edit.CharMode()));
}

QString CutToTextInput(CQmxEdit &edit, int limitKind, int limit, int inputType, const QString &text)
{
    // A limit of an earlier use (the name's 14 before the reading's 18) must not apply.
    edit.SetIndexedSetting(LimitLength, 0);
    edit.SetIndexedSetting(LimitReading, 0);
    SetTextInput(edit, limitKind, limit, inputType);
    // The edit itself does the cutting: the text is put in under the new limit and mode, and what
    // it kept is read back.
    edit.SetText(text);
    const QString kept = edit.Text();
    // The work edit keeps nothing between uses.
    edit.SetText(QString());
    return kept;
}

void CompleteCodeRange(CQmxEdit &from, CQmxEdit &to)
{
    if (!to.Text().isEmpty())
        return;
    to.SetText(from.Text());
    to.Select(0, -1);
}

bool rangeReversed(const QString &from, const QString &to)
{
    // A range with an open end has no order, so it never counts as reversed.
    if (from.isEmpty() || to.isEmpty())
        return false;
    // The to-code is the first argument, so a negative result means it sorts first. Equal codes
    // give 0 and are not reversed.
    return QmxTools::CompareCodes(to,
                                  from,
                                  -1,
                                  QStringLiteral("HKEY_LOCAL_MACHINE"),
                                  QStringLiteral("SOFTWARE\\QMX\\QMX88\\CLIENT"))
           < 0;
}

void OrderCodeRange(CQmxEdit &from, CQmxEdit &to)
{
    const QString a = from.Text();
    const QString b = to.Text();
    if (!rangeReversed(a, b))
        return;
    // Both texts were read beforehand, because this call overwrites the from-edit.
    from.SetText(b);
    to.SetText(a);
}

QString dateEntryMessage(DateField field)
{
    switch (field) {
    case DateField::Birth:
        return M7310::ModuleText(M7310::ModuleTextId::InvalidBirthDate);
    case DateField::Enter:
        return M7310::ModuleText(M7310::ModuleTextId::InvalidEnterDate);
    case DateField::Retire:
        break;
    }
    return M7310::ModuleText(M7310::ModuleTextId::InvalidRetireDate);
}

bool dateEntryComplete(
    const QString &year, const QString &month, const QString &day, int composedDate, int recordDate)
{
    // Cells holding only blanks count as empty.
    const QString y = year.trimmed(), m = month.trimmed(), d = day.trimmed();
    const int filled = int(!y.isEmpty()) + int(!m.isEmpty()) + int(!d.isEmpty());
    // A partial date fails: 1980 and 4 with no day gives 2.
    if (filled != 0 && filled != 3)
        return false;
    if (filled == 3 && !(isDigits(y) && isDigits(m) && isDigits(d)))
        return false;
    // Cells that name no calendar date compose 0; they must not pass as "no date".
    if (filled == 3 && composedDate == 0)
        return false;
    if (composedDate != 0 && !QmxTools::IsValidDate(composedDate))
        return false;
    // This also catches cleared cells: with all three empty and a composed date of 0, the check
    // fails while the record still holds a date.
    return composedDate == recordDate;
}

} // namespace InputRules
