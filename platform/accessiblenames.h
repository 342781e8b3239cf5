#pragma once

#include <QString>

class QAccessibleInterface;
class QWidget;

namespace Platform {

// Gives a name, for assistive technology, to every shown control under root that takes the
// focus and that Qt leaves unnamed, the way a dialog template's controls were named by the
// text before them: a list or tab box by its group's title, the caption above it or its window's title, a button without a caption by its
// tool tip, a field by the labels left of it on its line ("従業員コード ～" for the end of a
// range). Controls already named keep their names.
void nameUnnamedControls(QWidget *root);

// True when a screen reader has a name for the interface: its own, or a label's that names it
// (Qt's bridge reads a combo box's label through this relation; its name is its value).
bool isNamed(QAccessibleInterface *iface);

// A label's text as a name: without mnemonic marks, markup or a closing colon.
QString labelAsName(const QString &text);

} // namespace Platform
