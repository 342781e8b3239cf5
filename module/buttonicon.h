#pragma once

#include <QtGlobal>

class CQmxButton;

// Shows icon iconId of the suite's resources on a button when forced or when the
// suite setting "ShowIcon" of section "DESIGN" in "QMX88.CFG" is not 0; otherwise
// switches the button's icon off.
void SetButtonIcon(CQmxButton *button, quint16 iconId, bool force);
