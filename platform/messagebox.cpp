/*
 * Turns a Win32-style message-box request into an answer id. messageBox packs its arguments and
 * hands them to the installed answerer if there is one, otherwise to a modal MessageBoxDialog,
 * which learns its buttons, icon and default from decodeMessageBoxStyle. The answerer is one
 * object for the whole process, so whoever replaces it should keep the returned one and put it
 * back.
 */
#include "platform/messagebox.h"

#include "platform/messageboxdialog.h"

namespace Platform {

namespace {

MessageBoxAnswerer &answerer()
{
    static MessageBoxAnswerer instance;
    return instance;
}

int showDialog(const MessageBoxRequest &request)
{
    MessageBoxDialog box(request);
    box.exec();
    return box.answer();
}

} // namespace

MessageBoxStyle decodeMessageBoxStyle(unsigned style)
{
    MessageBoxStyle result;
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
    // The default-button field counts from zero: MB_YESNO | MB_DEFBUTTON2 is 0x104, which gives
    // index 1 and so IDNO. An index past the last button falls back to the first, which exists
    // because each case above fills buttons.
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
    MessageBoxAnswerer previous = std::move(answerer());
    answerer() = std::move(replacement);
    return previous;
}

} // namespace Platform
