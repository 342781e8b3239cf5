#pragma once

#include "platform/messagebox.h"

#include <QMessageBox>

#include <utility>
#include <vector>

namespace Platform {

// The real message box: buttons, icon, default and Esc as the style asks, and never narrower
// than its title needs in the window manager's title bar (so the caption is not cut).
// Qt announces it to assistive technology as an alert with its text.
class MessageBoxDialog : public QMessageBox
{
public:
    explicit MessageBoxDialog(const MessageBoxRequest &request);

    // The answer id of the button that closed the box (Cancel or the only choice otherwise).
    int answer() const;

protected:
    bool event(QEvent *event) override;

private:
    void keepTitleWidth();

    MessageBoxStyle m_style;
    std::vector<std::pair<QAbstractButton *, int>> m_buttons;
    bool m_widening = false;
};

// The width a window needs for its whole title in the title bar: the text in the title-bar
// font (bold, as most window managers draw it) and room for the icon and three buttons.
int titleBarWidth(const QString &title);

} // namespace Platform
