/*
 * Runs a callback that opens a screen and turns exceptions into a null result with a reason text.
 * A ComError additionally raises a message box, so the call returns only after that. Its handler
 * stands before the general one because the first match wins.
 */
#include "suite/host/screenopening.h"

#include "platform/messagebox.h"
#include "platform/systemmessage.h"
#include "suite/schema/comerror.h"

#include <QCoreApplication>
#include <QWidget>

#include <exception>

namespace {

void showComponentError(QWidget *owner, const ComError &error)
{
    const QString text = error.description().isEmpty() ? Platform::errorCodeText(error.code())
                                                       : error.description();
    QString caption = owner ? owner->window()->windowTitle() : QString();
    if (caption.isEmpty())
        caption = QCoreApplication::applicationName();
    // With no owner to block, the box is made task-modal instead.
    const unsigned style = owner ? Platform::MB_ICONEXCLAMATION
                                 : Platform::MB_ICONEXCLAMATION | Platform::MB_TASKMODAL;
    Platform::messageBox(owner, text, caption, style);
}

} // namespace

Platform::Document *openScreenGuarded(QWidget *owner,
                                      const std::function<Platform::Document *()> &open,
                                      QString &reason)
{
    // If open() returns null without throwing, the reason stays empty rather than stale.
    reason.clear();
    try {
        return open();
    } catch (const ComError &error) {
        reason = QString::fromUtf8(error.what());
        showComponentError(owner, error);
    } catch (const std::exception &error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
        reason = QStringLiteral("unknown failure");
    }
    return nullptr;
}
