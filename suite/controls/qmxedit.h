#pragma once

#include <QLineEdit>

// The single-line edit. Input kinds: 2048 code, 1 digits, 16423 organisation code
// (anything else: free text). Limits are measured with the tools' text width.
// Enter, Tab and the arrow keys are offered to the parent as UM_KEY_NAVIGATE
// (wParam this, lParam key << 16 | Shift); an answer of -1 consumes the key.
// Left and Right are offered only with the caret at the start or end of the text.
class CQmxEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum InputKind { KindNumber = 1, KindCode = 2048, KindOrganisation = 16423 };

    explicit CQmxEdit(QWidget *parent = nullptr);

    QString Text() const { return text(); }      // (-517)
    void SetText(const QString &text);           // cut to the limits
    bool Enabled() const { return isEnabled(); } // (-514)
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    int InputKind() const { return m_inputKind; } // (2)
    void SetInputKind(int kind);
    // (6) index 1: maximum length (text width); index 3: limit of the reading,
    // measured after conversion to the kana form of the character mode.
    int IndexedSetting(short index) const;
    void SetIndexedSetting(short index, int value);
    bool CodeForm() const { return m_codeForm; } // (5) codes filled with zeros
    void SetCodeForm(bool codeForm) { m_codeForm = codeForm; }
    int CharMode() const { return m_charMode; } // (10) 1 off, 2 hiragana, 3 katakana, 4 half-width
    void SetCharMode(int mode);
    void Select(int start, int end); // (19) (0, -1) selects all

    bool accepts(const QString &text) const;

Q_SIGNALS:
    void focusGained(); // (1)
    void committed();   // (2) the field was left

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool offerKey(int virtualKey, bool shift);
    void textEditedCheck(const QString &text);
    QString fitted(const QString &text) const;
    QString finished(const QString &text) const;

    int m_inputKind = 0;
    int m_maxLength = 0;
    int m_readingLimit = 0;
    bool m_codeForm = false;
    int m_charMode = 1;
    QString m_lastGood;
    bool m_updating = false;
};
