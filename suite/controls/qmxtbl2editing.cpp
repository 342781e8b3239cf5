/*
 * Runs the in-place edit of the grid's current cell, from entering it to storing what was typed.
 * Entering commits the previous edit, raises cellEntered, which a handler can cancel, and then
 * opens a line edit or a combo box over the cell. One editor of each kind is made on first use and
 * reused. Typed text waits in the line edit until commitEditor writes it to m_state, while a combo
 * choice is stored at once. The flags m_updatingEditor, m_committing and m_closing keep signals
 * and focus events raised by these steps from being taken for user actions.
 */
#include "suite/controls/qmxtbl2.h"

#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2accessible.h"
#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2lineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QScopedValueRollback>

using namespace Tbl2;

// The grid's current cell and its in-place editor: entering a cell, refusing input, committing.

QString CQmxTbl2::CurrentCell(int *row, int *column) const
{
    if (row)
        *row = 0;
    if (column)
        *column = m_current >= 0 ? columnNumber(m_current) : 0;
    return m_current >= 0 ? m_layout.cells.at(m_current).id : QString();
}

// Returns false for a row other than 0, an unknown id or a cancelled entry. An empty id returns
// true whatever the row.
bool CQmxTbl2::SetCurrentCell(int row, const QString &cell, int)
{
    if (cell.isEmpty()) {
        // Commit while m_current still names the edited cell: commitEditor stores the text under
        // that index.
        commitEditor();
        m_current = -1;
        update();
        return true;
    }
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return false;
    // The editor takes the focus if it is already in the grid, so a page can set the cell without
    // pulling the focus from another control.
    return enterCell(i, hasFocus() || isAncestorOf(QApplication::focusWidget()));
}

bool CQmxTbl2::enterCell(int index, bool focusEditor)
{
    if (index == m_current) {
        // Entering the current cell again raises no cellEntered; it reopens an editor closed by a
        // refused move or a lost focus.
        if (!m_editorOpen && isEditable(index))
            openEditor(focusEditor);
        return true;
    }
    commitEditor();
    // A changed handler may have reloaded the layout: the index may no longer name the cell.
    if (index < 0 || index >= m_layout.cells.size() || indexOf(m_layout.cells.at(index).id) != index)
        return false;
    // During the signal m_current is still the old cell. On cancel it stays current, with its edit
    // already committed and its editor closed.
    bool cancel = false;
    Q_EMIT cellEntered(0, m_layout.cells.at(index).id, columnNumber(index), &cancel);
    if (cancel)
        return false;
    m_current = index;
    if (isEditable(index))
        openEditor(focusEditor);
    else if (focusEditor)
        setFocus(Qt::OtherFocusReason);
    if (!m_editorOpen)
        Tbl2Accessible::notifyCurrentCell(this, index);
    update();
    return true;
}

QWidget *CQmxTbl2::editor() const
{
    if (!m_editorOpen)
        return nullptr;
    if (m_current >= 0 && m_layout.cells.at(m_current).type == CellType::Combo)
        return m_combo;
    return m_lineEdit;
}

void CQmxTbl2::openEditor(bool focusEditor)
{
    if (m_current < 0)
        return;
    const Cell &c = m_layout.cells.at(m_current);
    const CellState &s = m_state.at(m_current);
    QWidget *w = nullptr;
    {
        // Setting the editor's contents is not an edit.
        const QScopedValueRollback updating(m_updatingEditor, true);
        // Filling the editor emits textChanged or currentIndexChanged synchronously; the raised
        // flag makes editorTextEdited and comboActivated return early.
        w = c.type == CellType::Combo ? prepareCombo(c, s) : prepareLineEdit(c, s);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, colorByName(c.backColor, palette().color(QPalette::Base)));
        pal.setColor(QPalette::Text, colorByName(c.textColor, palette().color(QPalette::Text)));
        pal.setColor(QPalette::Button, pal.color(QPalette::Base));
        w->setPalette(pal);
        w->setFont(font());
        // A screen reader follows the focus into the editor: it speaks the cell's captions.
        w->setAccessibleName(Tbl2Accessible::cellLabel(this, m_current));
        w->setGeometry(editorRect(m_current));
        w->show();
        m_editorOpen = true;
    }
    if (focusEditor)
        w->setFocus(Qt::OtherFocusReason);
}

namespace {

// An editor laid into a cell: no frame of its own, its keys seen by the grid first.
template<typename Editor>
Editor *cellEditor(CQmxTbl2 *grid, const QString &name)
{
    auto *editor = new Editor(grid);
    editor->setObjectName(name);
    editor->setFrame(false);
    editor->installEventFilter(grid);
    return editor;
}

} // namespace

QWidget *CQmxTbl2::prepareCombo(const Cell &c, const CellState &s)
{
    // Created once as a child of the grid; later cells refill the same combo box.
    if (!m_combo) {
        m_combo = cellEditor<QComboBox>(this, QStringLiteral("tbl2combo"));
        connect(m_combo, &QComboBox::currentIndexChanged, this, &CQmxTbl2::comboActivated);
    }
    m_combo->clear();
    for (const ComboItem &item : c.comboItems())
        m_combo->addItem(item.text);
    // A comboIndex of -1 leaves the combo box with no item selected.
    m_combo->setCurrentIndex(s.comboIndex);
    if (m_lineEdit)
        m_lineEdit->hide();
    return m_combo;
}

QWidget *CQmxTbl2::prepareLineEdit(const Cell &c, const CellState &s)
{
    if (!m_lineEdit) {
        m_lineEdit = cellEditor<Tbl2LineEdit>(this, QStringLiteral("tbl2edit"));
        // textChanged also fires for setText, so each setText that is not an edit must run with
        // m_updatingEditor raised.
        connect(m_lineEdit, &QLineEdit::textChanged, this, &CQmxTbl2::editorTextEdited);
        m_lineEdit->onInputMethod = [this](const QString &commit, const QString &preedit) {
            if (m_current >= 0 && (m_layout.cells.at(m_current).exStyle & CSEX_IMERECORD))
                m_reading.inputMethod(commit, preedit);
        };
    }
    // The input method is on for string cells alone, and there only if none of the three flags is
    // set.
    const bool imeOn = !(c.exStyle & (CSEX_IME_OFF | CSEX_MODE_NUMBER | CSEX_MODE_BUMON))
                       && c.type == CellType::String;
    m_lineEdit->setAttribute(Qt::WA_InputMethodEnabled, imeOn);
    m_lineEdit->setInputMethodHints(
        imeOn ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    m_lineEdit->setAlignment(cellAlignment(c.style));
    m_lineEdit->setText(s.text);
    m_lineEdit->selectAll();
    // The stored text is what the first refused keystroke falls back to.
    m_lastGoodText = s.text;
    // The reading starts anew with each opened edit and stays available after the editor closes.
    if (c.exStyle & CSEX_IMERECORD)
        m_reading.reset();
    if (m_combo)
        m_combo->hide();
    return m_lineEdit;
}

void CQmxTbl2::closeEditor()
{
    // Hiding a focused child makes Qt move the focus on by itself: keep it on the grid.
    const QScopedValueRollback closing(m_closing, true);
    // Cleared before the focus moves, so the event filter does not answer the editor's FocusOut
    // with another commit.
    m_editorOpen = false;
    QWidget *focused = QApplication::focusWidget();
    if (focused && (focused == m_lineEdit || focused == m_combo))
        setFocus(Qt::OtherFocusReason);
    if (m_lineEdit)
        m_lineEdit->hide();
    if (m_combo)
        m_combo->hide();
}

void CQmxTbl2::editorTextEdited(const QString &text)
{
    if (m_updatingEditor || m_current < 0 || !m_lineEdit)
        return;
    if (acceptsText(m_layout.cells.at(m_current), text)) {
        m_lastGoodText = text;
        return;
    }
    // Refuse input past the limit or of the wrong kind: put the last good text back.
    const int cursor = qMax(0,
                            m_lineEdit->cursorPosition() - int(text.size() - m_lastGoodText.size()));
    // The cursor steps back by the length refused: with 1234 kept and 12x34 typed, it stands at 3
    // and returns to 3 - (5 - 4) = 2.
    const QScopedValueRollback updating(m_updatingEditor, true);
    m_lineEdit->refuse(m_lastGoodText, cursor);
    QApplication::beep();
}

void CQmxTbl2::comboActivated(int position)
{
    if (m_updatingEditor || m_current < 0 || !m_editorOpen)
        return;
    const Cell &c = m_layout.cells.at(m_current);
    if (c.type != CellType::Combo)
        return;
    // The old value has to be read before comboIndex changes, as valueOf works from the stored
    // state.
    const QVariant oldValue = valueOf(m_current);
    m_state[m_current].comboIndex = position;
    const QVariant newValue = valueOf(m_current);
    update();
    if (newValue != oldValue) {
        Tbl2Accessible::notifyValueChanged(this, m_current, newValue);
        Q_EMIT cellChanged(0, c.id, columnNumber(m_current), newValue, oldValue, 0, 0);
    }
}

// Closes the editor and stores a line edit's text; a combo box has nothing left to store. Without
// an open editor it does nothing, so callers need not check first.
void CQmxTbl2::commitEditor()
{
    if (!m_editorOpen || m_committing)
        return;
    // Stays raised while cellChanged runs, so a handler that moves the current cell does not start
    // a second commit inside this one.
    const QScopedValueRollback committing(m_committing, true);
    const int index = m_current;
    const bool lineEditor = index >= 0 && m_layout.cells.at(index).type != CellType::Combo
                            && m_lineEdit;
    const QString typed = lineEditor ? m_lineEdit->text() : QString();
    closeEditor();
    if (lineEditor) {
        const QVariant oldValue = valueOf(index);
        // The stored text is the finished form, which may differ from what was typed; the
        // comparison below therefore works on cell values, not on keystrokes.
        m_state[index].text = finishedText(m_layout.cells.at(index), typed);
        const QVariant newValue = valueOf(index);
        update();
        // A number cell holds a qlonglong, or an empty string when empty, so a change of type
        // alone also counts as a change.
        if (newValue != oldValue || newValue.typeId() != oldValue.typeId()) {
            Tbl2Accessible::notifyValueChanged(this, index, newValue);
            Q_EMIT cellChanged(0,
                               m_layout.cells.at(index).id,
                               columnNumber(index),
                               newValue,
                               oldValue,
                               0,
                               0);
        }
    }
}

void CQmxTbl2::PressRefButton()
{
    if (m_current < 0 || !(m_layout.cells.at(m_current).style & CS_REFBUTTON))
        return;
    // Commit first, so that the button's handler finds the typed value in the cell.
    commitEditor();
    // A cellChanged handler may have left the grid without a current cell.
    if (m_current < 0)
        return;
    const int index = m_current;
    Q_EMIT cellButtonPressed(0, m_layout.cells.at(index).id, columnNumber(index), 0);
    // Resume the edit if the handler kept this cell current and the focus is still on a child of
    // the grid.
    if (m_current == index && isEditable(index) && !m_editorOpen
        && isAncestorOf(QApplication::focusWidget()))
        openEditor(true);
}

short CQmxTbl2::ResetImeReading()
{
    m_reading.reset();
    return 1;
}
