#pragma once

#include <QString>

class QWidget;

// Input the host gives an open screen from its command line, as a user would: keys into
// the screen's code field, a click on a tab. The controls are found by objectName.
namespace ScreenInput {

// Focuses the field "IDC_CODE" under root, types code, presses Enter. False without one.
bool EnterCode(QWidget *root, const QString &code);
// Selects the tab at position (0 the first shown) of the tab bar "IDC_TAB" under root.
bool SelectTab(QWidget *root, int position);

} // namespace ScreenInput
