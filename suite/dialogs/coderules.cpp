/*
 * Judges a code as plain text and words the reason when it is not acceptable. CheckCode tries its
 * tests in a fixed order and returns the first failure, which Message turns into the text for the
 * user. Finish stands apart: CheckCode does not trim or zero-fill, so a caller that wants the
 * filled form has to ask for it.
 */
#include "suite/dialogs/coderules.h"

#include <algorithm>

namespace CodeRules {

namespace {

// ASCII only; QChar::isDigit would also accept full-width digits.
bool digit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool alnum(QChar c)
{
    return digit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

} // namespace

bool AllowedCharacters(const QString &code, int inputKind)
{
    auto all = [&](auto pred) { return std::all_of(code.begin(), code.end(), pred); };
    switch (inputKind) {
    case KindNumber:
        return all(digit);
    case KindOrganisation:
        return all(alnum);
    default:
        return all([](QChar c) { return alnum(c) || c == u'-' || c == u'_'; });
    }
}

QString Finish(const QString &code, int digits, bool codeForm)
{
    const QString t = code.trimmed();
    const bool allDigits = !t.isEmpty() && std::all_of(t.begin(), t.end(), digit);
    // With 4 digits "12" becomes "0012", while "A12" and "12345" are only trimmed.
    if (codeForm && allDigits && digits > 0 && t.size() < digits)
        return t.rightJustified(digits, u'0');
    return t;
}

Check CheckCode(const QString &code, int digits, int inputKind, const QString &current)
{
    if (digits <= 0)
        return Check::NoDigits;
    if (code.isEmpty())
        return Check::Empty;
    // Characters come before length, so an overlong code with a bad character is reported as
    // BadCharacters.
    if (!AllowedCharacters(code, inputKind))
        return Check::BadCharacters;
    if (code.size() > digits)
        return Check::TooLong;
    if (!current.isEmpty() && code == current)
        return Check::Unchanged;
    return Check::Ok;
}

QString Message(Check check, int digits, int inputKind)
{
    switch (check) {
    case Check::Ok:
        return QString();
    case Check::Empty:
        return QStringLiteral("コードを入力してください。");
    case Check::NoDigits:
        return QStringLiteral("コードの桁数が設定されていないため、コードを入力できません。");
    case Check::BadCharacters:
        return inputKind == KindNumber
                   ? QStringLiteral("コードには数字だけを入力できます。")
                   : QStringLiteral("コードには半角の英数字だけを入力できます。");
    case Check::TooLong:
        return QStringLiteral("コードは%1桁以内で入力してください。").arg(digits);
    case Check::Unchanged:
        return QStringLiteral("現在のコードと同じです。新しいコードを入力してください。");
    }
    return QString();
}

} // namespace CodeRules
