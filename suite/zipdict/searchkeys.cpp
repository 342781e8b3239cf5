#include "suite/zipdict/searchkeys.h"

#include "suite/tools/qmxtools.h"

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
        return char16_t(c + 1);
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

} // namespace

QString ReadingKey(const QString &text)
{
    // Kana first (hiragana and half-width become full-width katakana), then widths.
    const QString kana = QmxTools::ConvertKana(text, 1).normalized(QString::NormalizationForm_KC);
    QString key;
    key.reserve(kana.size());
    for (const QChar ch : kana) {
        const char16_t c = ch.unicode();
        if (ch.isSpace())
            continue;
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
    QString key = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

bool Matches(const QString &nameKey,
             const QString &readingKey,
             const QString &queryNameKey,
             const QString &queryReadingKey)
{
    if (queryNameKey.isEmpty())
        return true;
    if (nameKey.startsWith(queryNameKey))
        return true;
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
