#include "suite/host/screeninput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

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
    if (!root)
        return false;
    // The employee screen's own bar; another screen's pages sit in a tab widget.
    QTabBar *tabs = root->findChild<QTabBar *>(QStringLiteral("IDC_TAB"));
    if (!tabs) {
        if (auto *pages = root->findChild<QTabWidget *>())
            tabs = pages->tabBar();
    }
    if (!tabs || position < 0 || position >= tabs->count())
        return false;
    tabs->setCurrentIndex(position);
    return true;
}

} // namespace ScreenInput
