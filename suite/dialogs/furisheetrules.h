#pragma once

#include "suite/schema/depositkinds.h"

#include <QList>
#include <QString>

// The rules of the bank-transfer sheet, without widgets.
namespace FuriRules {

// Coded values and their texts; any other value has the empty text.
using Coded = CodedText;
inline constexpr const auto &AccountKinds = DepositKinds;
inline constexpr Coded FeeTypes[] = {{0, u"先方負担"}, {1, u"当方負担"}};
inline constexpr Coded RemitTypes[] = {{0, u"電信扱い"}, {1, u"文書扱い"}};
inline constexpr Coded RemarkTypes[] = {{0, u"なし"}, {1, u"Y（EDI情報を使う）"}};

QString AccountKindText(int value);
QString FeeTypeText(int value);
QString RemitTypeText(int value);

// The account number as transfer files hold it: 7 digits, zero-filled on the left.
// Full-width digits count; an empty text stays empty. false when the text has a
// character other than a digit or more than 7 digits.
bool FillAccountNo(const QString &text, QString *filled);

// A text as the bank-transfer format takes it: half-width katakana, upper-case
// letters, digits, blank and ( ) . - / ¥ , ｢ ｣. Full-width and lower-case input is
// converted, small kana become large, long-vowel marks become "-". On a character
// that cannot be converted, returns false and names it in *refused.
bool ToTransferText(const QString &text, QString *converted, QString *refused);

// Code text when it is exactly `digits` digits after widths fold, else empty.
QString CodeOf(const QString &text, int digits);

} // namespace FuriRules
