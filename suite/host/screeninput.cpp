#include "suite/host/screeninput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>

namespace ScreenInput {

namespace {

void press(QWidget *target, int key, const QString &text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

} // namespace

bool EnterCode(QWidget *root, const QString &code)
{
    auto *field = root ? root->findChild<QLineEdit *>(QStringLiteral("IDC_CODE")) : nullptr;
    if (!field || !field->isEnabled())
        return false;
    // Offscreen no window becomes active by itself; the field needs the focus to commit.
    field->window()->activateWindow();
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    for (const QChar c : code)
        press(field, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.toUpper().unicode()), c);
    press(field, Qt::Key_Return);
    // The field commits when the focus leaves it; offscreen nothing else may take it.
    if (QApplication::focusWidget() == field)
        field->clearFocus();
    return true;
}

bool SelectTab(QWidget *root, int position)
{
    auto *tabs = root ? root->findChild<QTabBar *>(QStringLiteral("IDC_TAB")) : nullptr;
    if (!tabs || position < 0 || position >= tabs->count())
        return false;
    tabs->setCurrentIndex(position);
    return true;
}

} // namespace ScreenInput
