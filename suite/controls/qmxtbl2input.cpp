#include "suite/controls/qmxtbl2.h"

#include "suite/controls/qmxcontrols.h"
#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2lineedit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>

using namespace Tbl2;

// The grid's keys, focus and mouse: moving between cells and leaving the grid.

// Tab, Enter, Up and Down move between cells; past either end the grid asks
// whether the focus may leave it.
bool CQmxTbl2::moveFocus(bool forward, int key)
{
    const QStringList sequence = TabSequence();
    const QString current = m_current >= 0 ? m_layout.cells.at(m_current).id : QString();
    const int at = int(sequence.indexOf(current));
    const int next = at < 0 ? (forward ? 0 : int(sequence.size()) - 1) : at + (forward ? 1 : -1);
    if (next >= 0 && next < sequence.size()) {
        enterCell(indexOf(sequence.at(next)), true);
        return true;
    }
    commitEditor();
    bool cancel = false;
    Q_EMIT focusExit(0, m_current >= 0 ? columnNumber(m_current) : 0, key, &cancel);
    if (cancel)
        return true;
    QWidget::focusNextPrevChild(forward);
    return true;
}

bool CQmxTbl2::handleNavigationKey(QKeyEvent *event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool lineEditor = m_editorOpen && editor() == m_lineEdit;
    switch (event->key()) {
    case Qt::Key_Tab:
        return moveFocus(!shift, VK_TAB);
    case Qt::Key_Backtab:
        return moveFocus(false, VK_TAB);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_combo && editor() == m_combo && m_combo->view() && m_combo->view()->isVisible())
            return false;
        return moveFocus(!shift, VK_RETURN);
    case Qt::Key_Down:
        return (lineEditor || !m_editorOpen) ? moveFocus(true, VK_DOWN) : false;
    case Qt::Key_Up:
        return (lineEditor || !m_editorOpen) ? moveFocus(false, VK_UP) : false;
    case Qt::Key_Escape:
        if (lineEditor && m_lineEdit->text() != m_state.at(m_current).text) {
            const QScopedValueRollback updating(m_updatingEditor, true);
            m_lineEdit->setText(m_state.at(m_current).text);
            m_lastGoodText = m_lineEdit->text();
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool CQmxTbl2::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineEdit || watched == m_combo) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (QmxControls::isMnemonicKey(*key)) {
                key->ignore(); // not text: the key goes on up to the page's mnemonics
                return true;
            }
            if (handleNavigationKey(key)) {
                event->accept();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && m_editorOpen && watched == editor()) {
            const auto *fe = static_cast<QFocusEvent *>(event);
            QWidget *next = QApplication::focusWidget();
            // The menu bar gives the focus back when it is left: the edit stays open for it.
            const Qt::FocusReason reason = fe->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
                && reason != Qt::MenuBarFocusReason && next != this && !isAncestorOf(next))
                commitEditor();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CQmxTbl2::keyPressEvent(QKeyEvent *event)
{
    // Keys of an open editor were handled by the event filter; do not take them twice.
    if (!m_editorOpen && handleNavigationKey(event))
        return;
    QWidget::keyPressEvent(event);
}

bool CQmxTbl2::focusNextPrevChild(bool next)
{
    // Tab inside the grid moves between cells (the editor is our child).
    if (m_closing)
        return true;
    if (m_layout.cells.isEmpty())
        return QWidget::focusNextPrevChild(next);
    return moveFocus(next, VK_TAB);
}

void CQmxTbl2::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (m_closing)
        return;
    const bool tab = event->reason() == Qt::TabFocusReason;
    const bool backtab = event->reason() == Qt::BacktabFocusReason;
    if (m_current >= 0 && !tab && !backtab) {
        if (isEditable(m_current))
            openEditor(true);
        return;
    }
    const QStringList sequence = TabSequence();
    if (sequence.isEmpty())
        return;
    enterCell(indexOf(backtab ? sequence.back() : sequence.front()), true);
}

void CQmxTbl2::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    for (int i = 0; i < m_layout.cells.size(); ++i) {
        const QRect r = rectOf(i);
        if (r.isEmpty() || !r.contains(pos))
            continue;
        const Cell &c = m_layout.cells.at(i);
        int target = i;
        if (!isEditable(i) && !c.partner.isEmpty() && indexOf(c.partner) >= 0)
            target = indexOf(c.partner); // a caption hands the click to its partner
        if (!isEditable(target))
            continue;
        if (!isEnabled())
            return;
        if (!enterCell(target, true))
            return;
        if (target == i && refButtonRect(i).contains(pos))
            PressRefButton();
        return;
    }
    QWidget::mousePressEvent(event);
}
