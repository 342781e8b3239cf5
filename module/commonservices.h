#pragma once

#include "module/formattext.h"
#include "platform/waitcursor.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <span>

class QWidget;
class ComError;

// Services every screen of the module uses: message boxes, the component error box,
// date texts, texts of the suite's resource library and the wait cursor.
namespace M7310 {

// "M7310", in static storage for the life of the process.
const char16_t *ModuleName();

// Asks the host to close the screen of view (UM_CLOSE_MODULE to its top-level frame); the
// module never destroys its own frame.
void RequestClose(QWidget *view);

// Gives the control the focus once the event in progress has finished (a set-focus message
// posted to it); nothing when the control is gone by then.
void postSetFocus(QWidget *control, Qt::FocusReason reason = Qt::OtherFocusReason);

// Title of every message box of the module.
inline constexpr char16_t MessageTitle[] = u"従業員の登録";

// Message-box styles of the module (Win32 values).
enum MessageStyle : unsigned {
    StyleError = 48,       // exclamation, OK
    StyleNotice = 64,      // information, OK
    StyleConfirm = 292,    // question, Yes/No, No default
    StyleSaveChanges = 35, // exclamation, Yes/No/Cancel
};

// Shows text with the module's title; returns IDOK, IDYES, IDNO or IDCANCEL.
int ShowMessage(QWidget *owner, const QString &text, unsigned style);

// The system's text for an error code without its trailing line break; failing that
// "IDispatch error #n" for interface-defined codes, else "Unknown error 0x...".
QString ErrorMessageText(qint32 code);

// The error's description, or ErrorMessageText of its code when there is none.
QString ComErrorText(const ComError &error);

// Shows a component error (style 48, task-modal without an owner); returns its code.
int ComErrorBox(QWidget *owner, const ComError &error);

// "平成 元年4月1日" when dateForm is nonzero, "1989年4月1日" when it is zero.
QString DateText(qint16 dateForm, int date);

// The scoped wait cursor of every command that reads or writes data.
using WaitCursor = Platform::WaitCursor;

// ResourceText over a list of arguments.
QString ResourceTextArgs(int id, std::span<const FormatArg> args);

// The suite's text id formatted with the arguments, at most 511 wide characters.
template<typename... Args>
QString ResourceText(int id, const Args &...args)
{
    const FormatArg list[] = {FormatArg(args)..., FormatArg(u"")};
    return ResourceTextArgs(id, std::span<const FormatArg>(list, sizeof...(Args)));
}

} // namespace M7310
