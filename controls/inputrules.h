#pragma once

#include <QString>

class CQmxEdit;

// Input rules that the pages and dialogs give their edit controls, and the date-entry
// rule of the registration. The edit settings are computed by pure functions so that
// they can be checked without widgets; the Set/Complete/Order operations apply them.
namespace InputRules {

// ---- Code input ---------------------------------------------------------------------------

struct CodeInputSettings
{
    int inputKind = 0;     // 1 digits, 16423 organisation code, 2048 code
    int maxLength = 0;     // indexed setting 1
    int charMode = 1;      // input method off
    bool codeForm = false; // codes filled with zeros
    bool enabled = false;  // only with a length
};

CodeInputSettings codeInputSettings(int length, bool codeForm, bool numeric, bool organisation);

// Code input (numeric and organisation clear), numeric code input (numeric set) or
// organisation-code input (organisation set). Length 0 disables the edit.
void SetCodeInput(CQmxEdit &edit, int length, bool codeForm, bool numeric, bool organisation);

// ---- Text input ---------------------------------------------------------------------------

// Limit kinds of the indexed length setting.
enum LimitKind : short { LimitLength = 1, LimitReading = 3 };
// Input types the callers pass: names and addresses; postal codes, telephone, e-mail.
enum InputType : int { InputName = 1, InputUnchanged = -1 };

// Character mode for an input type: 0, 1, 2 (a kana form) give 2, 3, 4; any other type
// keeps the current mode.
int textInputCharMode(int inputType, int currentMode);

// Limit kind 1 (length) or 3 (reading) takes the limit; the input type sets the mode.
void SetTextInput(CQmxEdit &edit, int limitKind, int limit, int inputType);

// What a text-input edit configured this way, and with no other limit, keeps of a text
// (the hidden work edit that cuts composed texts to their cell's limit).
QString CutToTextInput(CQmxEdit &edit, int limitKind, int limit, int inputType, const QString &text);

// ---- From-to code range -------------------------------------------------------------------

// An empty to-edit takes the from-edit's text, all of it selected.
void CompleteCodeRange(CQmxEdit &from, CQmxEdit &to);

// True when both ends hold a code and the to-code sorts before the from-code.
bool rangeReversed(const QString &from, const QString &to);
// Exchanges the texts of the two edits when the range is reversed.
void OrderCodeRange(CQmxEdit &from, CQmxEdit &to);

// ---- Date entry (registration check of the basic page's date cells) -----------------------

enum class DateField { Birth, Enter, Retire };

// The message shown when a date's cells were not entered completely.
QString dateEntryMessage(DateField field);

// Year, month and day cells all filled or all empty, the composed date 0 or a calendar
// date (never 0 when all three are filled), and equal to the date the record received.
bool dateEntryComplete(const QString &year,
                       const QString &month,
                       const QString &day,
                       int composedDate,
                       int recordDate);

} // namespace InputRules
