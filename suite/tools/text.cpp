/*
 * Text helpers that keep no state between calls: display width, conversion between kana forms,
 * comparison of code strings and parsing of key assignments. Kana conversion takes a detour
 * through full-width katakana: the input is cut to the buffer size, brought to that one form with
 * its voiced marks joined, written out in the wanted form and cut again. The small character tests
 * and tables serve that detour and rely on the layout of the Unicode kana blocks.
 */
#include "suite/tools/qmxtools.h"

#include <algorithm>
#include <array>

namespace QmxTools {

// ---- Width -------------------------------------------------------------------

namespace {

// Printable ASCII, half-width kana and half-width symbols take one column. Everything else,
// control characters included, counts as two in TextWidth.
bool isHalfWidth(char32_t c)
{
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xFF61 && c <= 0xFF9F) || (c >= 0xFFE8 && c <= 0xFFEE);
}

} // namespace

int TextWidth(const QString &text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, two code units
        // A surrogate lies in no half-width range, so a pair adds 2 in all. "Aｱ漢" gives 1 + 1 + 2
        // = 4.
        width += isHalfWidth(c.unicode()) ? 1 : 2;
    }
    return width;
}

// ---- Readings ----------------------------------------------------------------

namespace {

constexpr char16_t kHalfFirst = 0xFF61;
constexpr char16_t kHalfVoiced = 0xFF9E;     // ﾞ
constexpr char16_t kHalfSemiVoiced = 0xFF9F; // ﾟ
constexpr char16_t kVoiced = 0x309B;         // ゛
constexpr char16_t kSemiVoiced = 0x309C;     // ゜
constexpr char16_t kCombiningVoiced = 0x3099;
constexpr char16_t kCombiningSemiVoiced = 0x309A;

// U+FF61..U+FF9F in their full-width forms.
constexpr std::array<char16_t, 63> kHalfToFull = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ',   u'ィ',       u'ゥ', u'ェ', u'ォ',
    u'ャ', u'ュ', u'ョ', u'ッ', u'ー', u'ア', u'イ',   u'ウ',       u'エ', u'オ', u'カ',
    u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス',   u'セ',       u'ソ', u'タ', u'チ',
    u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ',   u'ノ',       u'ハ', u'ヒ', u'フ',
    u'ヘ', u'ホ', u'マ', u'ミ', u'ム', u'メ', u'モ',   u'ヤ',       u'ユ', u'ヨ', u'ラ',
    u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', kVoiced, kSemiVoiced,
};

// Both ranges, letters and iteration marks, lie exactly 0x60 below their katakana; the conversions
// in either direction depend on that distance.
bool isHiragana(char16_t c)
{
    return (c >= 0x3041 && c <= 0x3096) || c == 0x309D || c == 0x309E;
}

// The ranges of isHiragana moved up by 0x60. ー and ヷ to ヺ lie outside, so a conversion to hiragana
// leaves them as katakana.
bool isKatakana(char16_t c) // those with a hiragana counterpart
{
    return (c >= 0x30A1 && c <= 0x30F6) || c == 0x30FD || c == 0x30FE;
}

// This row has three code points per letter (ハ, バ, パ), so the plain letters are those at a
// multiple of three from ハ.
bool isSemiVoiceable(char16_t c) // ハ行
{
    return c >= u'ハ' && c <= u'ホ' && (c - u'ハ') % 3 == 0;
}

// The katakana with the voiced mark, or 0 when it takes none.
char16_t voicedOf(char16_t c)
{
    // From カ to チ plain and voiced letters alternate, so an even offset means a plain one. The
    // small ッ breaks the rhythm after チ, which is why ツ, テ and ト are named one by one.
    if ((c >= u'カ' && c <= u'チ' && (c - u'カ') % 2 == 0) || c == u'ツ' || c == u'テ' || c == u'ト'
        || isSemiVoiceable(c))
        return char16_t(c + 1);
    switch (c) {
    case u'ウ':
        return u'ヴ';
    case u'ワ':
        return u'ヷ';
    case u'ヲ':
        return u'ヺ';
    case u'ヽ':
        return u'ヾ';
    default:
        return 0;
    }
}

char16_t semiVoicedOf(char16_t c)
{
    // Plain, voiced and semi-voiced stand in a row: ハ + 2 is パ. As in voicedOf, 0 means that the
    // letter does not take the mark.
    return isSemiVoiceable(c) ? char16_t(c + 2) : 0;
}

// Every kana as full-width katakana with its marks joined; half-width punctuation and
// marks as full-width. Other characters are kept. Spacing marks (゛゜) join only when
// they will be written half-width: ﾞ after a letter without a half-width form (ヽ) would
// join on the next conversion.
QString toFullKatakana(const QString &text, bool joinSpacingMarks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        // The letter is made full-width katakana before the mark is looked at, because voicedOf
        // and semiVoicedOf know only that form. か, ｶ and カ therefore join with a mark alike.
        if (isHiragana(c))
            c = char16_t(c + 0x60);
        else if (c >= kHalfFirst && c <= kHalfSemiVoiced)
            c = kHalfToFull[c - kHalfFirst];
        if (i + 1 < text.size()) {
            const char16_t mark = text.at(i + 1).unicode();
            const bool voiced = mark == kHalfVoiced || mark == kCombiningVoiced
                                || (joinSpacingMarks && mark == kVoiced);
            const bool semiVoiced = mark == kHalfSemiVoiced || mark == kCombiningSemiVoiced
                                    || (joinSpacingMarks && mark == kSemiVoiced);
            // A mark that the letter cannot take gives 0 and stays in the text; the next round
            // handles it as a character of its own, so ｱﾞ becomes ア゛.
            const char16_t joined = voiced ? voicedOf(c) : semiVoiced ? semiVoicedOf(c) : 0;
            if (joined) {
                c = joined;
                ++i;
            }
        }
        out += QChar(c);
    }
    return out;
}

// Half-width form of a full-width katakana or punctuation, or empty when there is none.
QString halfWidthOf(char16_t c)
{
    switch (c) { // letters without a half-width form of their own
    case u'ヵ':
        c = u'カ';
        break;
    case u'ヶ':
        c = u'ケ';
        break;
    case u'ヮ':
        c = u'ワ';
        break;
    case u'ヰ':
        c = u'イ';
        break;
    case u'ヱ':
        c = u'エ';
        break;
    case u'ヸ':
        // These two need a letter and a mark, so they return at once. The inner call finds its
        // letter in the table and goes no deeper.
        return halfWidthOf(u'イ') + QChar(kHalfVoiced);
    case u'ヹ':
        return halfWidthOf(u'エ') + QChar(kHalfVoiced);
    case kCombiningVoiced:
        c = kVoiced;
        break;
    case kCombiningSemiVoiced:
        c = kSemiVoiced;
        break;
    default:
        break;
    }
    // voicedOf and semiVoicedOf answer 0 for "no such form". Without this test a null character
    // would match the first table entry that takes no mark and come out as punctuation with a
    // mark.
    if (c == 0)
        return {};
    // Each entry is tried plain, voiced and semi-voiced, so joined letters need no table of their
    // own: パ is found at ハ and returned as ﾊﾟ.
    for (std::size_t i = 0; i < kHalfToFull.size(); ++i) {
        const char16_t base = kHalfToFull[i];
        const QChar half(char16_t(kHalfFirst + i));
        if (base == c)
            return QString(half);
        if (voicedOf(base) == c)
            return QString(half) + QChar(kHalfVoiced);
        if (semiVoicedOf(base) == c)
            return QString(half) + QChar(kHalfSemiVoiced);
    }
    return {};
}

// The work buffer of the conversion holds KanaBufferSize - 1 characters; a pair of
// surrogates is not split at the cut.
QString cutToBuffer(const QString &text)
{
    constexpr qsizetype limit = KanaBufferSize - 1;
    if (text.size() <= limit)
        return text;
    // When the last unit that fits is a high surrogate, it is dropped too and the result is one
    // unit shorter.
    return text.left(text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit);
}

} // namespace

// Form 0 writes hiragana, 1 full-width katakana, 2 half-width katakana; with another value the
// text is only cut. "がｷﾞ" becomes "がぎ", "ガギ" or "ｶﾞｷﾞ".
QString ConvertKana(const QString &text, int kanaForm)
{
    const QString input = cutToBuffer(text);
    if (kanaForm < 0 || kanaForm > 2)
        return input;
    const QString katakana = toFullKatakana(input, kanaForm == 2);
    QString out;
    out.reserve(katakana.size());
    for (const QChar ch : katakana) {
        const char16_t c = ch.unicode();
        if (kanaForm == 0) {
            out += isKatakana(c) ? QChar(char16_t(c - 0x60)) : ch;
        } else if (kanaForm == 1) {
            out += ch;
        } else {
            const QString half = halfWidthOf(c);
            out += half.isEmpty() ? QString(ch) : half;
        }
    }
    // Half-width output can be longer than its input, since ガ turns into the two characters ｶﾞ, so
    // the limit has to be applied again.
    return cutToBuffer(out);
}

// ---- Codes -------------------------------------------------------------------

namespace {

// ASCII digits only. Empty text is not a number, which sends it to the plain text comparison in
// CompareCodes.
bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// The result points into the given string and must not outlive it. A string of zeros yields an
// empty view, so "0" and "000" compare equal.
QStringView withoutLeadingZeros(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    return QStringView(text).mid(i);
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

// Returns -1, 0 or 1. Two digit strings compare by value without being converted to integers, so
// their length cannot overflow: "007" equals "7", and "10" follows "9". In other cases the text
// decides, and "A10" comes before "A9".
int CompareCodes(const QString &a,
                 const QString &b,
                 int flags,
                 const QString &registryRoot,
                 const QString &registryKey)
{
    Q_UNUSED(flags)
    Q_UNUSED(registryRoot)
    Q_UNUSED(registryKey)
    if (allDigits(a) && allDigits(b)) {
        const QStringView x = withoutLeadingZeros(a);
        const QStringView y = withoutLeadingZeros(b);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        // With equal lengths and no leading zeros, character order is numeric order.
        return sign(x.compare(y));
    }
    return sign(a.compare(b, Qt::CaseSensitive));
}

// ---- Key assignment ------------------------------------------------------------

namespace {

// Returns 0 for an unknown name, which ParseKeyAssign treats as failure.
int virtualKeyOf(const QString &name) // name in upper case, without blanks
{
    if (name.size() == 1) {
        const char16_t c = name.at(0).unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c; // the virtual-key codes of letters and digits are their ASCII codes
    }
    // A zero right after the F is refused, so neither F0 nor F01 is a key. A lone F was already
    // taken as a letter above.
    if (name.size() >= 2 && name.size() <= 3 && name.startsWith(u'F') && name.at(1) != u'0'
        && std::all_of(name.begin() + 1, name.end(), [](QChar c) {
               return c >= u'0' && c <= u'9';
           })) {
        // F1 gives 0x70 and F24 gives 0x87; F25 and above fall through to the table and end as 0.
        const int n = name.mid(1).toInt();
        if (n >= 1 && n <= 24)
            return 0x70 + n - 1;
    }
    static const struct
    {
        const char *name;
        int key;
    } kNamed[] = {
        {"ENTER", 0x0D}, {"RETURN", 0x0D}, {"ESC", 0x1B},    {"ESCAPE", 0x1B}, {"TAB", 0x09},
        {"SPACE", 0x20}, {"INSERT", 0x2D}, {"INS", 0x2D},    {"DELETE", 0x2E}, {"DEL", 0x2E},
        {"HOME", 0x24},  {"END", 0x23},    {"PAGEUP", 0x21}, {"PGUP", 0x21},   {"PAGEDOWN", 0x22},
        {"PGDN", 0x22},  {"LEFT", 0x25},   {"UP", 0x26},     {"RIGHT", 0x27},  {"DOWN", 0x28},
    };
    for (const auto &named : kNamed) {
        if (name == QLatin1String(named.name))
            return named.key;
    }
    return 0;
}

} // namespace

// Reads modifiers joined by + with the key last. "Ctrl+Shift+F5" gives flags 1 + 8 + 4 = 13 and
// virtual key 0x74. *key is written only on success, so a caller keeps its old value after a
// failure.
bool ParseKeyAssign(const QString &text, KeyAssign *key)
{
    if (!key)
        return false;
    // Names are ASCII: case mapping must not turn ı into I or ſ into S, and no control
    // character may vanish inside a name.
    if (std::any_of(text.begin(), text.end(), [](QChar c) {
            return c != u'\t' && (c < u' ' || c > u'~');
        }))
        return false;
    QStringList parts = text.split(u'+');
    KeyAssign result;
    result.flags = 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts.at(i).toUpper();
        // Blanks go from inside the name as well, so "Page Up" is read as PAGEUP.
        part.remove(u' ');
        part.remove(u'\t');
        // Refuses empty text, a trailing + and a doubled +; the + character itself can therefore
        // not be assigned.
        if (part.isEmpty())
            return false;
        if (i + 1 < parts.size()) {
            if (part == QLatin1String("SHIFT"))
                result.flags |= 4;
            else if (part == QLatin1String("CTRL") || part == QLatin1String("CONTROL"))
                result.flags |= 8;
            else if (part == QLatin1String("ALT"))
                result.flags |= 16;
            else
                return false;
        } else {
            result.virtualKey = virtualKeyOf(part);
            if (!result.virtualKey)
                return false;
        }
    }
    *key = result;
    return true;
}

} // namespace QmxTools
