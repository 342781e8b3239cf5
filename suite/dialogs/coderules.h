#pragma once

#include <QString>

// Rules of the code entry of the code dialogs, free of widgets.
namespace CodeRules {

enum InputKind : int { KindNumber = 1, KindCode = 2048, KindOrganisation = 16423 };

enum class Check { Ok, Empty, NoDigits, BadCharacters, TooLong, Unchanged };

// True when every character may stand in a code of the input kind.
bool AllowedCharacters(const QString &code, int inputKind);
// A code of digits shorter than the digits, filled with leading zeros when codeForm.
QString Finish(const QString &code, int digits, bool codeForm);
Check CheckCode(const QString &code, int digits, int inputKind, const QString &current = {});
QString Message(Check check, int digits, int inputKind);

} // namespace CodeRules
