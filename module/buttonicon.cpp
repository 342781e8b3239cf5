/*
 * Chooses between switching a button's icon off and giving it an icon with its text; an unforced
 * call asks for the suite setting first, and nothing is remembered between calls.
 */
#include "module/buttonicon.h"

#include "suite/controls/qmxbutton.h"
#include "suite/resources/q88icons.h"
#include "suite/tools/qmxtools.h"

void SetButtonIcon(CQmxButton *button, quint16 iconId, bool force)
{
    if (!button)
        return;
    if (!force) {
        // Starts at 0, so a read that stores nothing leaves the icon off.
        int showIcon = 0;
        QmxTools::ReadSettingInt(QStringLiteral("DESIGN"),
                                 QStringLiteral("ShowIcon"),
                                 0,
                                 &showIcon,
                                 QStringLiteral("QMX88.CFG"),
                                 0);
        if (showIcon == 0) {
            button->SetIconVisible(false);
            return;
        }
    }
    // An unknown id gives no icon; the button is still switched to icon display.
    button->SetIconVisible(true);
    button->SetIcon(Q88Resource::LoadIcon(iconId));
    button->SetIconText(Q88Resource::IconText(iconId));
}
