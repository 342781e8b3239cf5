// The journey's look at the screen: its widgets by name, the focus, the header and the pages.
#include "tests/e2e/hostjourney.h"

#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "suite/host/hostwindow.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace QmxTest {

// Reads what the host shows by finding widgets through their object names and turning their
// content into plain strings or numbers. With a scope, the lookup searches that widget's
// descendants alone; without one, the host window comes first and the visible top-level windows
// after it, so a name in the host wins over the same name in a dialog. Focus queries climb from
// the focused widget towards its window, since the focus may sit on an inner child. A missing
// widget gives null, an empty string or -1.
QWidget *HostJourney::widget(const QString &name, const QString &scope) const
{
    if (!scope.isEmpty()) {
        QWidget *within = widget(scope);
        return within ? within->findChild<QWidget *>(name) : nullptr;
    }
    if (m_host) {
        if (QWidget *w = m_host->findChild<QWidget *>(name))
            return w;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (top->objectName() == name)
            return top;
        if (QWidget *w = top->findChild<QWidget *>(name))
            return w;
    }
    return nullptr;
}

QString HostJourney::focusName() const
{
    QWidget *w = focus();
    while (w && !w->isWindow() && !w->objectName().startsWith(QLatin1String("IDC_")))
        w = w->parentWidget();
    // The climb also ends at the window itself, whose name need not start with IDC_; that counts
    // as no field.
    if (w && !w->objectName().startsWith(QLatin1String("IDC_")))
        w = nullptr;
    return w ? w->objectName() : QString();
}

// The result has the form of the grid keys in pagesShown(), such as IDC_NAMES.NAME3, so one name
// serves to reach a cell and to read it.
QString HostJourney::focusCell() const
{
    for (QWidget *w = focus(); w && !w->isWindow(); w = w->parentWidget()) {
        if (auto *grid = qobject_cast<CQmxTbl2 *>(w))
            return w->objectName() + u'.' + grid->CurrentCell();
    }
    return QString();
}

int HostJourney::state() const
{
    auto *badge = find<CStateStatic>(QStringLiteral("IDC_STATE"));
    // -1 keeps a missing badge apart from 0, which is a real state.
    return badge ? badge->State() : -1;
}

QString HostJourney::codeText() const
{
    auto *code = find<QLineEdit>(QStringLiteral("IDC_CODE"));
    return code ? code->text() : QString();
}

QString HostJourney::headName() const
{
    auto *head = find<CQmxTbl2>(QStringLiteral("IDC_HEADNAME"));
    return head ? head->CellValue(0, QStringLiteral("NAME0")).toString() : QString();
}

QMap<QString, QString> HostJourney::pagesShown() const
{
    QMap<QString, QString> shown;
    QWidget *view = screen();
    if (!view)
        return shown;
    // insert() replaces, so a field name found on two of these pages keeps the later page's value.
    for (const char *page : {"CMainDlg", "CContactDlg", "CFuyoDlg", "CPayDlg"}) {
        auto *root = view->findChild<QWidget *>(QLatin1String(page));
        if (!root)
            continue;
        for (QWidget *w : root->findChildren<QWidget *>()) {
            const QString name = w->objectName();
            if (w->window() != view->window())
                continue; // a reference window beside its field
            // isHidden() is true for a widget hidden itself, not for one whose parent is hidden,
            // so fields on a page behind another are still read.
            if (!name.startsWith(QLatin1String("IDC_")) || name.endsWith(QLatin1String("_CAPTION"))
                || w->isHidden())
                continue;
            if (auto *grid = qobject_cast<CQmxTbl2 *>(w)) {
                for (const QString &cell : grid->CellIds())
                    shown.insert(name + u'.' + cell, grid->CellText(cell));
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                shown.insert(name, edit->text());
            } else if (auto *label = qobject_cast<QLabel *>(w)) {
                shown.insert(name, label->text());
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                shown.insert(name, combo->currentText());
            } else if (auto *list = qobject_cast<QAbstractItemView *>(w)) {
                const QAbstractItemModel *model = list->model();
                // A row 0 holding a and b is stored under the list's name followed by [0], as a|b.
                // A list without a model adds nothing.
                for (int row = 0; model && row < model->rowCount(); ++row) {
                    QStringList columns;
                    for (int column = 0; column < model->columnCount(); ++column)
                        columns << model->index(row, column).data().toString();
                    shown.insert(QStringLiteral("%1[%2]").arg(name).arg(row), columns.join(u'|'));
                }
            }
        }
    }
    return shown;
}

QString HostJourney::statusText() const
{
    return m_host ? m_host->MessageText() : QString();
}

} // namespace QmxTest
