/*
 * Turns a Win32-style message box request into an answer id. messageBox() packs its arguments into
 * a request and gives it to the installed answerer when there is one; otherwise showDialog()
 * decodes the style bits, builds a QMessageBox from them and maps the clicked button back to its
 * id. The answerer is one process-wide function object, and whoever swaps it gets the former one
 * back for restoring.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Platform {

namespace {

// Constructed on first use, so it is ready even for a call made during static initialisation.
MessageBoxAnswerer &answerer()
{
    static MessageBoxAnswerer instance;
    return instance;
}

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// One row per answer id. An id without a row here would get no button in the dialog.
struct ButtonText
{
    int id;
    const char16_t *text;
    QMessageBox::ButtonRole role;
};

// Captions as a Japanese desktop shows them, with the usual mnemonics.
const ButtonText kButtons[] = {
    {IDOK, u"OK", QMessageBox::AcceptRole},
    {IDCANCEL, u"キャンセル", QMessageBox::RejectRole},
    {IDABORT, u"中止(&A)", QMessageBox::RejectRole},
    {IDRETRY, u"再試行(&R)", QMessageBox::AcceptRole},
    {IDIGNORE, u"無視(&I)", QMessageBox::AcceptRole},
    {IDYES, u"はい(&Y)", QMessageBox::YesRole},
    {IDNO, u"いいえ(&N)", QMessageBox::NoRole},
};

int showDialog(const MessageBoxRequest &request)
{
    const MessageBoxStyle style = decodeMessageBoxStyle(request.style);
    // NoButton keeps Qt's standard buttons out; the loop below adds ours in the order of
    // style.buttons.
    QMessageBox box(toQtIcon(style.icon),
                    request.caption,
                    request.text,
                    QMessageBox::NoButton,
                    request.owner);
    // Without an owner there is no window to be modal to, so the whole application is blocked.
    if (style.taskModal || !request.owner)
        box.setWindowModality(Qt::ApplicationModal);
    std::vector<std::pair<QAbstractButton *, int>> added;
    for (int id : style.buttons) {
        for (const ButtonText &b : kButtons) {
            if (b.id != id)
                continue;
            QPushButton *button = box.addButton(QString::fromUtf16(b.text), b.role);
            added.emplace_back(button, id);
            if (id == style.defaultButton)
                box.setDefaultButton(button);
        }
    }
    // Esc answers Cancel where there is one, else the only button (as the platform did).
    for (const auto &[button, id] : added) {
        // MB_YESNO and MB_ABORTRETRYIGNORE pass neither test, which leaves the choice to
        // QMessageBox's own rules.
        if (id == IDCANCEL || (added.size() == 1))
            box.setEscapeButton(button);
    }
    box.exec();
    // Compares button pointers because exec() returns no usable id for buttons added with a custom
    // caption.
    for (const auto &[button, id] : added) {
        if (box.clickedButton() == button)
            return id;
    }
    // Closed without a button: Cancel when offered, else the only choice.
    for (int id : style.buttons) {
        if (id == IDCANCEL)
            return IDCANCEL;
    }
    // Reached only when Cancel was not offered: a lone OK gives IDOK, while MB_YESNO gives
    // IDCANCEL, an id without a button.
    return style.buttons.size() == 1 ? style.buttons.front() : IDCANCEL;
}

} // namespace

MessageBoxStyle decodeMessageBoxStyle(unsigned style)
{
    MessageBoxStyle result;
    // The low four bits pick the button set. An unknown value falls back to a single OK, so
    // buttons is never empty, which the default-button look-up below relies on.
    switch (style & 0xF) {
    case MB_OKCANCEL:
        result.buttons = {IDOK, IDCANCEL};
        break;
    case MB_ABORTRETRYIGNORE:
        result.buttons = {IDABORT, IDRETRY, IDIGNORE};
        break;
    case MB_YESNOCANCEL:
        result.buttons = {IDYES, IDNO, IDCANCEL};
        break;
    case MB_YESNO:
        result.buttons = {IDYES, IDNO};
        break;
    case MB_RETRYCANCEL:
        result.buttons = {IDRETRY, IDCANCEL};
        break;
    default:
        result.buttons = {IDOK};
        break;
    }
    switch (style & 0xF0) {
    case MB_ICONHAND:
        result.icon = MessageIcon::Error;
        break;
    case MB_ICONQUESTION:
        result.icon = MessageIcon::Question;
        break;
    case MB_ICONEXCLAMATION:
        result.icon = MessageIcon::Warning;
        break;
    case MB_ICONASTERISK:
        result.icon = MessageIcon::Information;
        break;
    default:
        break;
    }
    // Example: 0x124 is MB_YESNO, MB_ICONQUESTION and MB_DEFBUTTON2, so index is 1 and the default
    // is IDNO. With 0x224 index 2 is past the two buttons and the first, IDYES, is taken.
    const std::size_t index = (style & 0xF00) >> 8;
    result.defaultButton = result.buttons[index < result.buttons.size() ? index : 0];
    result.taskModal = (style & MB_TASKMODAL) != 0;
    return result;
}

int messageBox(QWidget *owner, const QString &text, const QString &caption, unsigned style)
{
    const MessageBoxRequest request{owner, text, caption, style};
    if (answerer())
        return answerer()(request);
    return showDialog(request);
}

MessageBoxAnswerer setMessageBoxAnswerer(MessageBoxAnswerer replacement)
{
    // A moved-from std::function has an unspecified state, so the slot is assigned again at once.
    MessageBoxAnswerer previous = std::move(answerer());
    answerer() = std::move(replacement);
    return previous;
}

} // namespace Platform
