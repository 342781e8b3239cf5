/*
 * Keeps a line edit's text within its width limits and character kind, and offers navigation keys
 * to the parent first. Text set through SetText is cut until it fits, while a typed change that
 * does not fit is undone as a whole, back to m_lastGood. Both paths judge text with accepts() and
 * raise m_updating around their own setText(), whose textChanged signal comes straight back into
 * textEditedCheck. Leaving the field pads a code with zeros before committed() is emitted.
 */
#include "suite/controls/qmxedit.h"

#include "platform/windowmessage.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/tools/qmxtools.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

using namespace QmxControls;

CQmxEdit::CQmxEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // textChanged, unlike textEdited, also reports changes made by program, so a plain setText()
    // is checked too.
    connect(this, &QLineEdit::textChanged, this, &CQmxEdit::textEditedCheck);
}

void CQmxEdit::SetText(const QString &text)
{
    m_updating = true;
    const QString t = fitted(text);
    setText(t);
    // The check is skipped while m_updating is set, so the fallback has to be recorded here;
    // otherwise the next refused key would bring back the text from before this call.
    m_lastGood = t;
    m_updating = false;
}

void CQmxEdit::SetInputKind(int kind)
{
    m_inputKind = kind;
    SetCharMode(m_charMode);
}

int CQmxEdit::IndexedSetting(short index) const
{
    return index == 1 ? m_maxLength : index == 3 ? m_readingLimit : 0;
}

void CQmxEdit::SetIndexedSetting(short index, int value)
{
    if (index == 1)
        m_maxLength = qMax(0, value);
    else if (index == 3)
        m_readingLimit = qMax(0, value);
    // Text already in the field is cut to the new limit; a limit of 0 is no limit.
    SetText(text());
}

void CQmxEdit::SetCharMode(int mode)
{
    m_charMode = mode;
    const bool coded = m_inputKind == KindNumber || m_inputKind == KindCode
                       || m_inputKind == KindOrganisation;
    const bool imeOn = !coded && mode >= 2 && mode <= 4;
    setAttribute(Qt::WA_InputMethodEnabled, imeOn);
    setInputMethodHints(imeOn ? Qt::ImhNone : (Qt::ImhPreferLatin | Qt::ImhNoPredictiveText));
}

void CQmxEdit::Select(int start, int end)
{
    const int size = int(text().size());
    if (end < 0 || end > size)
        end = size;
    // On five characters (0, -1) becomes 0 to 5. An end before the start gives a negative length,
    // which QLineEdit selects backwards.
    start = qBound(0, start, size);
    setSelection(start, end - start);
}

bool CQmxEdit::accepts(const QString &text) const
{
    if (m_maxLength > 0 && QmxTools::TextWidth(text) > m_maxLength)
        return false;
    if (m_readingLimit > 0) {
        // Modes 2 to 4 map to kana forms 0 to 2; other modes measure with form 0.
        const int form = m_charMode >= 2 && m_charMode <= 4 ? m_charMode - 2 : 0;
        if (QmxTools::TextWidth(QmxTools::ConvertKana(text, form)) > m_readingLimit)
            return false;
    }
    // all_of is true for empty text, so no input kind refuses an empty field.
    auto all = [&](auto pred) { return std::all_of(text.begin(), text.end(), pred); };
    auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    auto alnum = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    };
    switch (m_inputKind) {
    case KindNumber:
        return all(digit);
    case KindOrganisation:
        return all(alnum);
    case KindCode:
        return all([&](QChar c) { return alnum(c) || c == u'-' || c == u'_'; });
    default:
        return true;
    }
}

// The longest start of text that the limits take.
QString CQmxEdit::fitted(const QString &text) const
{
    QString t = text;
    while (!t.isEmpty() && !accepts(t)) {
        if (m_maxLength == 0 && m_readingLimit == 0)
            return QString(); // wrong kind of characters, not too long
        // Both halves of a surrogate pair go together, so the cut never leaves half a character.
        t.chop(t.size() >= 2 && t.at(t.size() - 1).isLowSurrogate() ? 2 : 1);
    }
    return t;
}

QString CQmxEdit::finished(const QString &text) const
{
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    // With a maximum of 6, "42" becomes "000042"; an empty field or a code with a letter stays as
    // it is.
    if (m_codeForm && digits && m_maxLength > 0 && text.size() < m_maxLength)
        return text.rightJustified(m_maxLength, u'0');
    return text;
}

void CQmxEdit::textEditedCheck(const QString &text)
{
    if (m_updating)
        return;
    if (accepts(text)) {
        m_lastGood = text;
        return;
    }
    // Takes back the net growth: a letter typed after the 1 of "123" leaves the cursor at 2 with
    // one character more, so it returns to 1.
    const int cursor = qMax(0, cursorPosition() - int(text.size() - m_lastGood.size()));
    m_updating = true;
    setText(m_lastGood);
    setCursorPosition(qMin(cursor, int(m_lastGood.size())));
    m_updating = false;
    QApplication::beep();
}

bool CQmxEdit::offerKey(int virtualKey, bool shift)
{
    QWidget *parent = parentWidget();
    if (!parent)
        return false;
    // Shift+Tab, for example, is sent as (9 << 16) | 1 = 589825.
    const Platform::LPARAM lParam = (Platform::LPARAM(virtualKey) << 16) | (shift ? 1 : 0);
    return Platform::sendMessage(parent, KeyNavigateMessage, Platform::WPARAM(this), lParam) == -1;
}

bool CQmxEdit::event(QEvent *event)
{
    // Tab never reaches keyPressEvent: QWidget::event turns it into focus movement.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            const bool shift = key->key() == Qt::Key_Backtab
                               || (key->modifiers() & Qt::ShiftModifier);
            if (offerKey(VK_TAB, shift))
                return true;
        }
    }
    return QLineEdit::event(event);
}

void CQmxEdit::keyPressEvent(QKeyEvent *event)
{
    if (isMnemonicKey(*event)) {
        event->ignore(); // on to the page or the dialog that owns the mnemonic
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool noSelection = !hasSelectedText();
    int vk = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        vk = VK_RETURN;
        break;
    case Qt::Key_Up:
        vk = VK_UP;
        break;
    case Qt::Key_Down:
        vk = VK_DOWN;
        break;
    case Qt::Key_Left:
        // With text selected the arrow belongs to the field, which uses it to drop the selection.
        if (noSelection && cursorPosition() == 0)
            vk = VK_LEFT;
        break;
    case Qt::Key_Right:
        if (noSelection && cursorPosition() == text().size())
            vk = VK_RIGHT;
        break;
    default:
        break;
    }
    if (vk && offerKey(vk, shift))
        return;
    QLineEdit::keyPressEvent(event);
}

void CQmxEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusGained();
}

void CQmxEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class may emit editingFinished here, before the padding below; committed() comes
    // after it.
    QLineEdit::focusOutEvent(event);
    // A popup, another window or the menu bar gives the focus back: the field was not left.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::MenuBarFocusReason)
        return;
    const QString done = finished(text());
    if (done != text())
        SetText(done);
    Q_EMIT committed();
}
