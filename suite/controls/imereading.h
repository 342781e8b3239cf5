#pragma once

#include <QString>

// Follows an input-method sequence and keeps the reading of what it committed.
// The commit is handled before the new pre-edit: its reading is the last kana
// pre-edit, or the commit itself when that is kana. A pre-edit cancelled without
// a commit leaves no reading.
class ImeReadingTracker
{
public:
    void inputMethod(const QString &commitString, const QString &preeditString);
    QString reading() const { return m_reading; }
    void reset();

    static bool isKana(const QString &text);

private:
    QString m_reading;
    QString m_kanaPreedit;
};
