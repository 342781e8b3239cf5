/*
 * Routes the three messages a record page answers to its optional handlers and tells the caller
 * whether the message was one of them.
 */
#include "pages/pagemessages.h"

#include "module/screenids.h"
#include "pages/pagehost.h"

bool answerPageMessage(Platform::WindowMessage &message,
                       IPageHost &host,
                       const PageMessageHandlers &handlers)
{
    switch (message.msg) {
    case M7310::UM_KEY_NAVIGATE:
        // Only this case sets a result for the sender; the other two leave message.result as it
        // came.
        message.result = handlers.keyNavigate ? handlers.keyNavigate(message)
                                              : host.KeyNavigate(message.wParam, message.lParam);
        return true;
    case M7310::UM_REF_SELECTED:
        if (handlers.referenceSelected)
            handlers.referenceSelected(message);
        return true;
    case M7310::UM_REF_FOCUS_BACK:
        if (handlers.referenceFocusBack)
            handlers.referenceFocusBack(message);
        return true;
    default:
        return false;
    }
}
