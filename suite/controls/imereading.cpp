/*
 * Collects the reading of typed text by holding the last kana pre-edit until a commit turns it
 * into part of the reading.
 */
#include "suite/controls/imereading.h"

void ImeReadingTracker::inputMethod(const QString &commitString, const QString &preeditString)
{
    if (!commitString.isEmpty()) {
        // The pre-edit kana wins over the committed text: とうきょう converted to 東京 and committed adds
        // とうきょう. A commit without kana on either side adds nothing.
        if (!m_kanaPreedit.isEmpty())
            m_reading += m_kanaPreedit;
        else if (isKana(commitString))
            m_reading += commitString;
        m_kanaPreedit.clear();
    }
    if (preeditString.isEmpty())
        m_kanaPreedit.clear(); // committed or cancelled
    else if (isKana(preeditString))
        m_kanaPreedit = preeditString;
    // A converted pre-edit (kanji candidates) keeps the kana it came from.
}

void ImeReadingTracker::reset()
{
    m_reading.clear();
    m_kanaPreedit.clear();
}

bool ImeReadingTracker::isKana(const QString &text)
{
    // Empty text is not kana; without this test the loop would accept it.
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool hiragana = u >= 0x3041 && u <= 0x309F;
        const bool katakana = u >= 0x30A0 && u <= 0x30FF; // with ー and ・
        const bool halfKana = u >= 0xFF66 && u <= 0xFF9F;
        if (!hiragana && !katakana && !halfKana)
            return false;
    }
    return true;
}
