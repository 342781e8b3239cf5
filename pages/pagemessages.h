#pragma once

#include "platform/windowmessage.h"

#include <functional>

class IPageHost;

// What a record page does with the window messages the view and the reference windows send
// it. Without keyNavigate the key goes to the host's navigation; without the others the
// message is answered and nothing else is done.
struct PageMessageHandlers
{
    std::function<Platform::LRESULT(const Platform::WindowMessage &)> keyNavigate = {};
    std::function<void(const Platform::WindowMessage &)> referenceSelected = {};
    std::function<void(const Platform::WindowMessage &)> referenceFocusBack = {};
};

// Answers UM_KEY_NAVIGATE, UM_REF_SELECTED and UM_REF_FOCUS_BACK; false for another message.
bool answerPageMessage(Platform::WindowMessage &message,
                       IPageHost &host,
                       const PageMessageHandlers &handlers);
