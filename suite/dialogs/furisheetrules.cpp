/*
 * Turns typed text into the forms a bank-transfer sheet holds and looks up texts for coded values.
 * Nothing here keeps state. The two converters that return bool write their result only after the
 * whole input has passed, so the caller's earlier value survives a refusal. Transfer text goes to
 * half-width kana first, then each UTF-16 unit is folded and checked.
 */
#include "suite/dialogs/furisheetrules.h"

#include "suite/tools/qmxtools.h"
#include "suite/zipdict/searchkeys.h"

#include <iterator>

namespace FuriRules {

namespace {

template<size_t N>
QString textOf(const Coded (&table)[N], int value)
{
    for (const Coded &c : table) {
        if (c.value == value)
            return QString::fromUtf16(c.text);
    }
    return QString();
}

char16_t largeHalfKana(char16_t c)
{
    // ｧｨｩｪｫ -> ｱｲｳｴｵ, ｬｭｮ -> ﾔﾕﾖ, ｯ -> ﾂ
    static constexpr char16_t small[] = u"ｧｨｩｪｫｬｭｮｯ";
    static constexpr char16_t large[] = u"ｱｲｳｴｵﾔﾕﾖﾂ";
    // Stops one short of the array size to leave out the terminating null. Both tables must keep
    // the same order and length, as a hit at index 8 (ｯ) takes ﾂ from the same place.
    for (size_t i = 0; i + 1 < std::size(small); ++i) {
        if (small[i] == c)
            return large[i];
    }
    return c;
}

bool allowed(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'))
        return true;
    if (c >= u'ｦ' && c <= u'ﾟ') // half-width katakana with the voicing marks
        return true;
    return QStringView(u" ().-/\\,｢｣").contains(QChar(c));
}

// One character towards the transfer form: width and case folded, marks unified.
char16_t folded(char16_t c)
{
    // Full-width ASCII lies 0xFEE0 above plain ASCII, so ａ (U+FF41) becomes a (U+0061). This must
    // come before the upper-case step, which then makes it A.
    if (c >= u'！' && c <= u'～')
        c = char16_t(c - 0xFEE0);
    if (c == u'\u3000')
        return u' ';
    if (c >= u'a' && c <= u'z')
        return char16_t(c - 0x20);
    switch (c) {
    case u'ｰ':
    case u'‐':
    case u'―':
    case u'−':
        return u'-';
    case u'¥':
        return u'\\';
    case u'「':
        return u'｢';
    case u'」':
        return u'｣';
    case u'・':
    case u'･':
        return u'.';
    default:
        return largeHalfKana(c);
    }
}

} // namespace

QString AccountKindText(int value)
{
    return textOf(AccountKinds, value);
}

QString FeeTypeText(int value)
{
    return textOf(FeeTypes, value);
}

QString RemitTypeText(int value)
{
    return textOf(RemitTypes, value);
}

bool FillAccountNo(const QString &text, QString *filled)
{
    const QString trimmed = text.trimmed();
    const QString digits = SearchKeys::Digits(trimmed);
    // A length that differs from the trimmed text means it held something other than digits.
    // "1234" passes and is stored as "0001234".
    if (digits.size() != trimmed.size() || digits.size() > 7)
        return false;
    *filled = digits.isEmpty() ? QString() : digits.rightJustified(7, u'0');
    return true;
}

bool ToTransferText(const QString &text, QString *converted, QString *refused)
{
    // Kana of any form to half-width first; "ー" becomes "ｰ" there and "-" below.
    const QString half = QmxTools::ConvertKana(text, 2);
    QString out;
    out.reserve(half.size());
    for (qsizetype i = 0; i < half.size(); ++i) {
        const char16_t c = folded(half.at(i).unicode());
        if (!allowed(c)) {
            if (refused) {
                // Name the character as typed (a pair of surrogates is one character).
                const bool pair = half.at(i).isHighSurrogate() && i + 1 < half.size();
                *refused = half.mid(i, pair ? 2 : 1);
            }
            return false;
        }
        out += QChar(c);
    }
    *converted = out;
    return true;
}

QString CodeOf(const QString &text, int digits)
{
    const QString trimmed = text.trimmed();
    const QString d = SearchKeys::Digits(trimmed);
    // The result stays text, so leading zeros survive: "000301" with 6 digits comes back
    // unchanged, while "301" gives an empty string.
    return d.size() == digits && d.size() == trimmed.size() ? d : QString();
}

} // namespace FuriRules
