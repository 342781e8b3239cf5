#pragma once

#include <QKeyEvent>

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

// Alt with a character is a mnemonic, or nothing where none answers it; a field never takes
// it as text (Qt's line edits would insert the letter).
inline bool isMnemonicKey(const QKeyEvent &key)
{
    return (key.modifiers() & Qt::AltModifier) && !key.text().isEmpty()
           && key.text().at(0).isPrint();
}

} // namespace QmxControls
