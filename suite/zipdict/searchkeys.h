#pragma once

#include <QString>

// Keys that make what a clerk types match what a master stores: readings in any kana
// form, small or large kana, long-vowel marks of either width; names in either width.
namespace SearchKeys {

// Full-width katakana, small kana as large, every long-vowel or hyphen mark as "ー",
// digits and letters half-width upper case, blanks removed.
QString ReadingKey(const QString &text);

// Compatibility form (widths folded), case folded, blanks removed.
QString NameKey(const QString &text);

// True when the query is empty, or the name or the reading starts with it. The keys
// are those above; the query keys are computed by the caller once per keystroke.
bool Matches(const QString &nameKey,
             const QString &readingKey,
             const QString &queryNameKey,
             const QString &queryReadingKey);

// Half- and full-width digits of text, everything else dropped ("１００-0001" -> "1000001").
QString Digits(const QString &text);

} // namespace SearchKeys
