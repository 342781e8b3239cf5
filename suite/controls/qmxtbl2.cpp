#include "suite/controls/qmxtbl2.h"

#include "platform/unitsize.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2accessible.h"
#include "suite/controls/tbl2colors.h"
#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2lineedit.h"
#include "suite/tools/qmxtools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>

#include <algorithm>

using namespace Tbl2;

CQmxTbl2::CQmxTbl2(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    Tbl2Accessible::gridCreated();
}

CQmxTbl2::~CQmxTbl2()
{
    Tbl2Accessible::gridDestroyed();
}

int CQmxTbl2::unitWidth() const
{
    return qMax(1, Platform::unitSize(fontMetrics()).width());
}

int CQmxTbl2::unitLine() const
{
    return qMax(1, fontMetrics().height() + fontMetrics().height() / 3 + 2);
}

bool CQmxTbl2::LoadTable(const QString &module, const QString &name)
{
    QString path = module + u'/' + name;
    if (!QFile::exists(path))
        path += QStringLiteral(".tbl");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        closeEditor();
        m_layout = Layout();
        m_state.clear();
        m_current = -1;
        m_layoutName = name;
        m_lastError = QStringLiteral("%1: no such layout in %2").arg(name, module);
        ++m_generation;
        Tbl2Accessible::notifyLayoutLoaded(this);
        update();
        return false;
    }
    return LoadTableData(file.readAll(), name);
}

bool CQmxTbl2::LoadTableData(const QByteArray &bytes, const QString &name)
{
    closeEditor();
    m_current = -1;
    m_reading.reset();
    m_layoutName = name;
    Layout layout;
    QString error;
    const bool ok = LayoutParser::parse(bytes, &layout, &error);
    m_layout = ok ? layout : Layout();
    m_state = QList<CellState>(m_layout.cells.size());
    m_lastError = ok ? QString() : (name.isEmpty() ? error : name + QStringLiteral(": ") + error);
    ++m_generation;
    Tbl2Accessible::notifyLayoutLoaded(this);
    updateGeometry();
    update();
    return ok;
}

void CQmxTbl2::SetDisplayMode(int mode)
{
    m_displayMode = mode;
    update();
}

void CQmxTbl2::Redraw()
{
    if (m_editorOpen && (m_current < 0 || !isEditable(m_current)))
        commitEditor();
    if (m_editorOpen && editor())
        editor()->setGeometry(editorRect(m_current));
    update();
}

void CQmxTbl2::ClearAll()
{
    for (CellState &s : m_state)
        s = CellState();
    if (m_editorOpen) {
        const QScopedValueRollback updating(m_updatingEditor, true);
        if (m_lineEdit && m_lineEdit->isVisible())
            m_lineEdit->clear();
        if (m_combo && m_combo->isVisible())
            m_combo->setCurrentIndex(-1);
        m_lastGoodText.clear();
    }
    m_reading.reset();
    update();
}

QStringList CQmxTbl2::CellIds() const
{
    QStringList ids;
    for (const Cell &c : m_layout.cells)
        ids << c.id;
    return ids;
}

int CQmxTbl2::columnLeft(int column) const
{
    int x = 0;
    const bool header = m_layout.columns.at(column).header;
    for (int i = 0; i < column; ++i) {
        if (m_layout.columns.at(i).header == header)
            x += columnWidth(i);
    }
    return x;
}

int CQmxTbl2::columnWidth(int column) const
{
    return m_layout.columns.at(column).width.pixels(unitWidth(), unitLine(), 0);
}

int CQmxTbl2::headerHeight() const
{
    if (m_layout.tableStyle & TS_NOHEAD)
        return 0;
    return m_layout.headHeight.pixels(unitWidth(), unitLine(), 0);
}

QRect CQmxTbl2::rectOf(int index) const
{
    const Cell &c = m_layout.cells.at(index);
    const int w = unitWidth();
    const int l = unitLine();
    const int colWidth = columnWidth(c.column);
    const int left = columnLeft(c.column) + c.x.pixels(w, l, colWidth);
    const int top = (c.header ? 0 : headerHeight()) + c.y.pixels(w, l, colWidth);
    return QRect(left, top, c.width.pixels(w, l, colWidth), c.height.pixels(w, l, colWidth));
}

QRect CQmxTbl2::cellGeometry(const QString &cell) const
{
    const int i = indexOf(cell);
    return i < 0 ? QRect() : rectOf(i);
}

QRect CQmxTbl2::refButtonRect(int index) const
{
    const QRect r = rectOf(index);
    if (!(m_layout.cells.at(index).style & CS_REFBUTTON) || r.isEmpty())
        return QRect();
    const int bw = qMax(10, qMin(r.height() / 2, r.width() / 3));
    return QRect(r.right() - bw + 1, r.top(), bw, r.height()).adjusted(1, 1, -1, -1);
}

// Inside the cell's frame, left of its reference button.
QRect CQmxTbl2::editorRect(int index) const
{
    QRect r = rectOf(index).adjusted(2, 2, -2, -2);
    if (m_layout.cells.at(index).style & CS_REFBUTTON)
        r.setRight(refButtonRect(index).left() - 1);
    return r;
}

QSize CQmxTbl2::sizeHint() const
{
    int head = 0;
    int body = 0;
    for (int i = 0; i < m_layout.columns.size(); ++i)
        (m_layout.columns.at(i).header ? head : body) += columnWidth(i);
    const int rows = qMax(1, m_layout.displayRows);
    const int height = headerHeight()
                       + rows * m_layout.bodyHeight.pixels(unitWidth(), unitLine(), 0);
    return QSize(qMax(head, body) + 1, height + 1);
}

bool CQmxTbl2::CellRect(
    int row, const QString &cell, int, int *left, int *top, int *right, int *bottom) const
{
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return false;
    const QRect r = rectOf(i);
    *left = r.left();
    *top = r.top();
    *right = r.left() + r.width();
    *bottom = r.top() + r.height();
    return true;
}

bool CQmxTbl2::isEditable(int index) const
{
    const Cell &c = m_layout.cells.at(index);
    return !c.header && (c.style & CS_EDITABLE) && !(c.style & CS_FIXTEXT)
           && !rectOf(index).isEmpty();
}

QStringList CQmxTbl2::TabSequence() const
{
    QList<int> order;
    for (int i = 0; i < m_layout.cells.size(); ++i) {
        if (isEditable(i))
            order << i;
    }
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_layout.cells.at(a).tabOrder < m_layout.cells.at(b).tabOrder;
    });
    QStringList ids;
    for (int i : order)
        ids << m_layout.cells.at(i).id;
    return ids;
}

int CQmxTbl2::columnNumber(int index) const
{
    const Cell &c = m_layout.cells.at(index);
    int n = 0;
    for (int i = 0; i < c.column; ++i) {
        if (m_layout.columns.at(i).header == c.header)
            ++n;
    }
    return n;
}

// ---- values -------------------------------------------------------------------------------

QVariant CQmxTbl2::valueOf(int index) const
{
    return cellValue(m_layout.cells.at(index), m_state.at(index));
}

QVariant CQmxTbl2::CellValue(int row, const QString &cell, int) const
{
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return QVariant();
    return valueOf(i);
}

bool CQmxTbl2::SetCellValue(int row, const QString &cell, int, const QVariant &value)
{
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return false;
    const Cell &c = m_layout.cells.at(i);
    const StoredValue stored = storedValue(c, value);
    CellState &s = m_state[i];
    s = stored.state;
    const bool ok = stored.ok;
    if (m_editorOpen && i == m_current) {
        const QScopedValueRollback updating(m_updatingEditor, true);
        if (c.type == CellType::Combo && m_combo)
            m_combo->setCurrentIndex(s.comboIndex);
        else if (m_lineEdit) {
            m_lineEdit->setText(s.text);
            m_lastGoodText = s.text;
        }
    }
    update();
    Tbl2Accessible::notifyValueChanged(this, i, valueOf(i));
    return ok;
}

QString CQmxTbl2::displayText(int index) const
{
    return shownText(m_layout.cells.at(index), m_state.at(index));
}

QString CQmxTbl2::CellText(const QString &cell) const
{
    const int i = indexOf(cell);
    return i < 0 ? QString() : displayText(i);
}

// ---- attributes ---------------------------------------------------------------------------

QVariant CQmxTbl2::CellAttribute(int row, const QString &cell, int attribute, int) const
{
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return QVariant();
    return attributeOf(m_layout.cells.at(i), attribute);
}

bool CQmxTbl2::SetCellAttribute(
    int row, const QString &cell, int attribute, int, const QVariant &value)
{
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return false;
    Cell &c = m_layout.cells[i];
    const bool ok = Tbl2::setAttribute(c, attribute, value);
    if (ok && attribute >= AttrX && attribute <= AttrHeight)
        ++m_generation; // the cell may have appeared, moved or gone
    if (ok && attribute == AttrCellData) {
        // A position the new items do not have is no selection.
        if (m_state[i].comboIndex >= int(c.comboItems().size()))
            m_state[i].comboIndex = -1;
        if (m_editorOpen && i == m_current && m_combo) {
            const QScopedValueRollback updating(m_updatingEditor, true);
            m_combo->clear();
            for (const ComboItem &item : c.comboItems())
                m_combo->addItem(item.text);
            m_combo->setCurrentIndex(m_state[i].comboIndex);
        }
    }
    if (ok && i == m_current && m_editorOpen && !isEditable(i))
        commitEditor(); // the cell was locked under the editor
    update();
    return ok;
}

// ---- current cell and editing -------------------------------------------------------------

QString CQmxTbl2::CurrentCell(int *row, int *column) const
{
    if (row)
        *row = 0;
    if (column)
        *column = m_current >= 0 ? columnNumber(m_current) : 0;
    return m_current >= 0 ? m_layout.cells.at(m_current).id : QString();
}

bool CQmxTbl2::SetCurrentCell(int row, const QString &cell, int)
{
    if (cell.isEmpty()) {
        commitEditor();
        m_current = -1;
        update();
        return true;
    }
    const int i = indexOf(cell);
    if (row != 0 || i < 0)
        return false;
    return enterCell(i, hasFocus() || isAncestorOf(QApplication::focusWidget()));
}

bool CQmxTbl2::enterCell(int index, bool focusEditor)
{
    if (index == m_current) {
        if (!m_editorOpen && isEditable(index))
            openEditor(focusEditor);
        return true;
    }
    commitEditor();
    // A changed handler may have reloaded the layout: the index may no longer name the cell.
    if (index < 0 || index >= m_layout.cells.size() || indexOf(m_layout.cells.at(index).id) != index)
        return false;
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

QWidget *CQmxTbl2::prepareCombo(const Cell &c, const CellState &s)
{
    if (!m_combo) {
        m_combo = new QComboBox(this);
        m_combo->setObjectName(QStringLiteral("tbl2combo"));
        m_combo->setFrame(false);
        m_combo->installEventFilter(this);
        connect(m_combo, &QComboBox::currentIndexChanged, this, &CQmxTbl2::comboActivated);
    }
    m_combo->clear();
    for (const ComboItem &item : c.comboItems())
        m_combo->addItem(item.text);
    m_combo->setCurrentIndex(s.comboIndex);
    if (m_lineEdit)
        m_lineEdit->hide();
    return m_combo;
}

QWidget *CQmxTbl2::prepareLineEdit(const Cell &c, const CellState &s)
{
    if (!m_lineEdit) {
        m_lineEdit = new Tbl2LineEdit(this);
        m_lineEdit->setObjectName(QStringLiteral("tbl2edit"));
        m_lineEdit->setFrame(false);
        m_lineEdit->installEventFilter(this);
        connect(m_lineEdit, &QLineEdit::textChanged, this, &CQmxTbl2::editorTextEdited);
        m_lineEdit->onInputMethod = [this](const QString &commit, const QString &preedit) {
            if (m_current >= 0 && (m_layout.cells.at(m_current).exStyle & CSEX_IMERECORD))
                m_reading.inputMethod(commit, preedit);
        };
    }
    const bool imeOn = !(c.exStyle & (CSEX_IME_OFF | CSEX_MODE_NUMBER | CSEX_MODE_BUMON))
                       && c.type == CellType::String;
    m_lineEdit->setAttribute(Qt::WA_InputMethodEnabled, imeOn);
    m_lineEdit->setInputMethodHints(
        imeOn ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText);
    m_lineEdit->setAlignment(cellAlignment(c.style));
    m_lineEdit->setText(s.text);
    m_lineEdit->selectAll();
    m_lastGoodText = s.text;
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
    const QVariant oldValue = valueOf(m_current);
    m_state[m_current].comboIndex = position;
    const QVariant newValue = valueOf(m_current);
    update();
    if (newValue != oldValue) {
        Tbl2Accessible::notifyValueChanged(this, m_current, newValue);
        Q_EMIT cellChanged(0, c.id, columnNumber(m_current), newValue, oldValue, 0, 0);
    }
}

void CQmxTbl2::commitEditor()
{
    if (!m_editorOpen || m_committing)
        return;
    const QScopedValueRollback committing(m_committing, true);
    const int index = m_current;
    const bool lineEditor = index >= 0 && m_layout.cells.at(index).type != CellType::Combo
                            && m_lineEdit;
    const QString typed = lineEditor ? m_lineEdit->text() : QString();
    closeEditor();
    if (lineEditor) {
        const QVariant oldValue = valueOf(index);
        m_state[index].text = finishedText(m_layout.cells.at(index), typed);
        const QVariant newValue = valueOf(index);
        update();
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
    commitEditor();
    if (m_current < 0)
        return;
    const int index = m_current;
    Q_EMIT cellButtonPressed(0, m_layout.cells.at(index).id, columnNumber(index), 0);
    if (m_current == index && isEditable(index) && !m_editorOpen
        && isAncestorOf(QApplication::focusWidget()))
        openEditor(true);
}

short CQmxTbl2::ResetImeReading()
{
    m_reading.reset();
    return 1;
}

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

void CQmxTbl2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        Redraw();
    } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        commitEditor();
    }
    QWidget::changeEvent(event);
}

void CQmxTbl2::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

// ---- painting -----------------------------------------------------------------------------

QColor CQmxTbl2::colorByName(const QString &name, const QColor &fallback) const
{
    return systemColor(name, palette(), fallback);
}

namespace {

// The sides of r named in sides (EdgeSide bits), in the painter's pen.
void drawEdges(QPainter &p, const QRect &r, int sides)
{
    if (sides & EdgeTop)
        p.drawLine(r.left(), r.top(), r.right(), r.top());
    if (sides & EdgeLeft)
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
    if (sides & EdgeBottom)
        p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    if (sides & EdgeRight)
        p.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

// Frame: sunken for input cells (CS_3DCTRL), raised for captions, one edge at a time so that
// BS_NON joins neighbouring cells into one field.
void drawFrame(QPainter &p, const Cell &c, const QRect &r, const FrameColors &colors)
{
    // Input cells and the captions joined into their fields look sunken; header captions raised.
    const bool sunken = (c.style & CS_3DCTRL) || c.backColor != u"COLOR_BACK_HEADER";
    const bool frame3d = c.style & CS_3DFRAME;
    const QColor topLeft = frame3d ? (sunken ? colors.shadow : colors.light) : colors.line;
    const QColor bottomRight = frame3d ? (sunken ? colors.light : colors.shadow) : colors.line;
    const int edges = drawnEdges(c);
    if (frame3d && sunken) {
        // an outer hairline keeps neighbouring input cells apart
        p.setPen(colors.line);
        drawEdges(p, r, edges);
        p.setPen(topLeft);
        drawEdges(p, r.adjusted(1, 1, -1, -1), edges & (EdgeTop | EdgeLeft));
        return;
    }
    p.setPen(topLeft);
    drawEdges(p, r, edges & (EdgeTop | EdgeLeft));
    p.setPen(bottomRight);
    drawEdges(p, r, edges & (EdgeBottom | EdgeRight));
    if (frame3d) {
        p.setPen(colors.line);
        drawEdges(p, r, edges & (EdgeBottom | EdgeRight));
    }
}

void drawComboArrow(QPainter &p, const QRect &r, const QColor &color)
{
    const int s = qMax(3, r.height() / 6);
    const QPoint centre(r.right() - r.height() / 2, r.center().y() + 1);
    const QPolygon tri(
        {centre + QPoint(-s, -s / 2), centre + QPoint(s, -s / 2), centre + QPoint(0, s / 2 + 1)});
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
}

void drawRefButton(QPainter &p, const QRect &button, const QColor &text, const FrameColors &colors)
{
    p.fillRect(button, colors.face);
    p.setPen(colors.light);
    p.drawLine(button.topLeft(), button.topRight());
    p.drawLine(button.topLeft(), button.bottomLeft());
    p.setPen(colors.shadow);
    p.drawLine(button.bottomLeft(), button.bottomRight());
    p.drawLine(button.topRight(), button.bottomRight());
    p.setPen(text);
    p.drawText(button, Qt::AlignCenter, QStringLiteral("…"));
}

} // namespace

void CQmxTbl2::drawCell(QPainter &p, int index)
{
    const Cell &c = m_layout.cells.at(index);
    const QRect r = rectOf(index);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const QColor back = colorByName(c.backColor, palette().color(QPalette::Base));
    QColor text = colorByName(c.textColor, palette().color(QPalette::Text));
    if (!isEnabled())
        text = palette().color(QPalette::Disabled, QPalette::Text);
    p.fillRect(r, back);

    // The text: one line, in the first grid line unless vertically centred.
    QRect textRect = r.adjusted(3, 0, -3, 0);
    if (!(c.style & CS_VCENTER) && r.height() > unitLine() && !(c.style & CS_FIXTEXT))
        textRect.setHeight(unitLine());
    const QRect button = refButtonRect(index);
    if (!button.isEmpty())
        textRect.setRight(button.left() - 2);
    const bool comboArrow = c.type == CellType::Combo && isEditable(index);
    if (comboArrow)
        textRect.setRight(r.right() - r.height());
    if (!(m_editorOpen && index == m_current)) {
        p.setPen(text);
        // captions are cut with an ellipsis, values only clipped (codes must stay readable)
        const QString value = displayText(index);
        const QString shown = (c.style & CS_FIXTEXT)
                                  ? fontMetrics().elidedText(value, Qt::ElideRight, textRect.width())
                                  : value;
        p.save();
        p.setClipRect(r.adjusted(1, 1, -1, -1));
        p.drawText(textRect, int(cellAlignment(c.style)) | Qt::TextSingleLine, shown);
        p.restore();
        if (comboArrow)
            drawComboArrow(p, r, text);
    }
    const FrameColors colors = frameColors(palette());
    drawFrame(p, c, r, colors);
    if (!button.isEmpty())
        drawRefButton(p,
                      button,
                      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      QPalette::ButtonText),
                      colors);
    if (index == m_current && !m_editorOpen && hasFocus()) {
        p.setPen(QPen(colors.focus, 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
}

void CQmxTbl2::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    for (int i = 0; i < m_layout.cells.size(); ++i)
        drawCell(p, i);
    if (!(m_layout.tableStyle & TS_NOROWFRAME) && !m_layout.cells.isEmpty()) {
        p.setPen(palette().color(QPalette::Mid));
        p.drawRect(QRect(QPoint(0, headerHeight()), sizeHint() - QSize(2, 2 + headerHeight())));
    }
}
