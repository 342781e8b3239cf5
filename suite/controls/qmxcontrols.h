#pragma once

// Window messages and virtual keys that the controls send to their parents.
namespace QmxControls {

constexpr unsigned KeyNavigateMessage = 0x0464; // UM_KEY_NAVIGATE
constexpr unsigned ButtonFocusMessage = 0x05F4; // UM_BUTTON_FOCUS

enum VirtualKey {
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40
};

} // namespace QmxControls
