#include "module/commonservices.h"

#include "module/screenids.h"
#include "platform/mainframe.h"
#include "platform/windowmessage.h"

#include "platform/messagebox.h"
#include "platform/systemmessage.h"
#include "suite/resources/q88resource.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"

#include <vector>

namespace M7310 {

const char16_t *ModuleName()
{
    return ModuleNameText;
}

void postSetFocus(QWidget *control, Qt::FocusReason reason)
{
    // The control is the call's context: a control deleted meanwhile drops the call.
    QMetaObject::invokeMethod(
        control, [control, reason] { control->setFocus(reason); }, Qt::QueuedConnection);
}

void RequestClose(QWidget *view)
{
    if (!view)
        return;
    // A view outside a main frame falls back to its top-level window, so the request still has a
    // receiver.
    QWidget *frame = Platform::MainFrame::Of(view);
    if (!frame)
        frame = view->window();
    // The message is posted, so the caller returns before it is handled. The name travels as a
    // bare pointer and must therefore outlive this call.
    Platform::postMessage(frame,
                          UM_CLOSE_MODULE,
                          reinterpret_cast<Platform::WPARAM>(ModuleName()),
                          0);
}

int ShowMessage(QWidget *owner, const QString &text, unsigned style)
{
    return Platform::messageBox(owner, text, QString::fromUtf16(MessageTitle), style);
}

QString ErrorMessageText(qint32 code)
{
    return Platform::errorCodeText(code);
}

QString ComErrorText(const ComError &error)
{
    // The error's own description wins; the general text for the code is used when there is none.
    return error.description().isEmpty() ? ErrorMessageText(error.code()) : error.description();
}

int ComErrorBox(QWidget *owner, const ComError &error)
{
    // Without an owner the box must still block the whole screen.
    const unsigned style = owner ? unsigned(StyleError)
                                 : unsigned(StyleError) | Platform::MB_TASKMODAL;
    ShowMessage(owner, ComErrorText(error), style);
    // Returns the error's code, not the button pressed in the box.
    return error.code();
}

QString DateText(qint16 dateForm, int date)
{
    // Any dateForm other than 0 selects the pattern with %N and %n in place of %Y.
    const QString pattern = dateForm != 0 ? QStringLiteral("%N %n年%M月%D日")
                                          : QStringLiteral("%Y年%M月%D日");
    return QmxTools::FormatDate(pattern, date);
}

QString ResourceTextArgs(int id, std::span<const FormatArg> args)
{
    // Without a buffer the call is used to ask for the length; zero or less gives an empty text.
    const int length = Q88Resource::LoadText(id, nullptr, 0, 0);
    if (length <= 0)
        return QString();
    // One more than the length for the terminator, so that the last character is kept.
    std::vector<char16_t> buffer(std::size_t(length) + 1, 0);
    // The view covers the copied characters only, so the terminator does not end up in the result.
    const int copied = Q88Resource::LoadText(id, buffer.data(), length + 1, 0);
    QString text = FormatTextArgs(QStringView(buffer.data(), copied), args);
    // The limit counts a terminator, so at most ResourceTextBufferSize - 1 units remain after
    // formatting.
    if (text.size() >= ResourceTextBufferSize) {
        text.truncate(ResourceTextBufferSize - 1);
        // Never leave half of a surrogate pair at the cut.
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

} // namespace M7310
