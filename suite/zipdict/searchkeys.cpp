/*
 * Turns stored and typed text into comparable keys, so that a search is a plain prefix test.
 * Stored text and query must go through the same function, ReadingKey for readings and NameKey for
 * names. Both fold widths through compatible(), which returns plain text as it is, and drop
 * blanks. Matches compares finished keys and does no folding of its own.
 */
#include "suite/zipdict/searchkeys.h"

#include "suite/tools/qmxtools.h"

#include <algorithm>

namespace SearchKeys {

namespace {

char16_t largeKana(char16_t c)
{
    switch (c) {
    case u'ァ':
    case u'ィ':
    case u'ゥ':
    case u'ェ':
    case u'ォ':
    case u'ッ':
    case u'ャ':
    case u'ュ':
    case u'ョ':
    case u'ヮ':
        // In Unicode these small kana stand directly before their large form: ァ is U+30A1 and ア is
        // U+30A2.
        return char16_t(c + 1);
    // The character after ヵ is not カ, so this one and ヶ need cases of their own.
    case u'ヵ':
        return u'カ';
    case u'ヶ':
        return u'ケ';
    default:
        return c;
    }
}

bool isLongVowelOrDash(char16_t c)
{
    return c == u'ー' || c == u'-' || c == u'‐' || c == u'－' || c == u'―' || c == u'−'
           || c == u'ｰ';
}

// Compatibility normalisation is costly and changes nothing in plain kana, kanji and
// ASCII, which is nearly every name of a master.
bool plain(const QString &text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        // Half-width katakana and full-width letters lie outside these ranges and so go on to
        // normalisation.
        const bool ok = (c < 0x80 && c != u' ') || (c >= 0x3041 && c <= 0x3096)
                        || (c >= 0x30A1 && c <= 0x30FC) || (c >= 0x4E00 && c <= 0x9FFF)
                        || c == u'々' || c == u'〆' || c == u'ヶ';
        if (!ok)
            return false;
    }
    return true;
}

QString compatible(const QString &text)
{
    return plain(text) ? text : text.normalized(QString::NormalizationForm_KC);
}

} // namespace

QString ReadingKey(const QString &text)
{
    // Kana first (hiragana and half-width become full-width katakana), then widths.
    const bool katakana = std::all_of(text.begin(), text.end(), [](QChar ch) {
        return (ch.unicode() >= 0x30A1 && ch.unicode() <= 0x30FC) || ch.unicode() < 0x80;
    });
    const QString kana = compatible(katakana ? text : QmxTools::ConvertKana(text, 1));
    // Example: "きょうと" is キョウト at this point and ends as the key キヨウト.
    QString key;
    key.reserve(kana.size());
    for (const QChar ch : kana) {
        const char16_t c = ch.unicode();
        if (ch.isSpace())
            continue;
        // This test must come before the one for ASCII, or "-" would stay as it is and not become
        // "ー".
        if (isLongVowelOrDash(c))
            key += u'ー';
        else if (c < 0x80)
            key += QChar(c).toUpper();
        else
            key += QChar(largeKana(c));
    }
    return key;
}

QString NameKey(const QString &text)
{
    QString key = compatible(text).toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

bool Matches(const QString &nameKey,
             const QString &readingKey,
             const QString &queryNameKey,
             const QString &queryReadingKey)
{
    // A query of blanks alone has an empty key too, so it matches like an untouched field.
    if (queryNameKey.isEmpty())
        return true;
    if (nameKey.startsWith(queryNameKey))
        return true;
    // Any text starts with an empty string, so without the isEmpty() test an empty reading key
    // would match every row.
    return !queryReadingKey.isEmpty() && readingKey.startsWith(queryReadingKey);
}

QString Digits(const QString &text)
{
    QString digits;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c >= u'0' && c <= u'9')
            digits += ch;
        else if (c >= u'０' && c <= u'９')
            digits += QChar(char16_t(u'0' + (c - u'０')));
    }
    return digits;
}

} // namespace SearchKeys
