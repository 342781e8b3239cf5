/*
 * Holds a table whose cells come from a loaded layout, and answers for the values, attributes and
 * pixel positions of row 0. m_layout.cells and m_state run in parallel: one index names a cell in
 * both, and m_current is such an index, or -1 for none. A load replaces both lists together, so
 * indexes taken before it are void. Positions are worked out from the font at each request instead
 * of being stored. A value set by program goes to m_state first and then to the editor open over
 * that cell, with m_updatingEditor raised meanwhile.
 */
#include "suite/controls/qmxtbl2.h"

#include "platform/unitsize.h"
#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2accessible.h"
#include "suite/controls/tbl2flags.h"
#include "suite/controls/tbl2lineedit.h"

#include <QComboBox>
#include <QFile>
#include <QScopedValueRollback>

#include <algorithm>

using namespace Tbl2;

CQmxTbl2::CQmxTbl2(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Paired with gridDestroyed() in the destructor.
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
    // A font 15 pixels high gives a line of 15 + 5 + 2 = 22.
    return qMax(1, fontMetrics().height() + fontMetrics().height() / 3 + 2);
}

bool CQmxTbl2::LoadTable(const QString &module, const QString &name)
{
    // The name is tried as given first, and ".tbl" is added only when no such file exists.
    QString path = module + u'/' + name;
    if (!QFile::exists(path))
        path += QStringLiteral(".tbl");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A failed open does not keep the former table: the grid becomes empty under the new name,
        // with the reason in m_lastError. The editor is closed first, while m_current still points
        // into the old layout.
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
    // A layout that fails to parse is dropped whole, so the grid is empty rather than partly
    // filled.
    m_layout = ok ? layout : Layout();
    // Sized from the layout just stored, which keeps the two lists in step; each cell starts with
    // a default state.
    m_state = QList<CellState>(m_layout.cells.size());
    m_lastError = ok ? QString() : (name.isEmpty() ? error : name + QStringLiteral(": ") + error);
    // Raised before the notification, so that a listener already sees the new generation together
    // with the new cells.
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
    // An attribute or font change may have left the edited cell locked or without area, so this is
    // tested before the editor is placed again.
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
        // The rollback restores the flag's former value at the end of the block, not simply false.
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

// Header and body columns form two bands that both start at x = 0, so only earlier columns of the
// same kind count. With a header column of 100 followed by body columns of 40 and 60, the last one
// starts at 40.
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
    // Cells pass their column's width as the last argument; a column has none to refer to and
    // passes 0.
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
    // Header cells are measured from the top of the grid, body cells from below the header: with a
    // header of 30, a body offset of 10 gives 40.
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
    // A cell of 90 by 24 gets min(12, 30) = 12 pixels, of which 10 by 22 remain inside the
    // one-pixel margin.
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
    // The two bands lie one above the other, so their widths are summed apart and the wider one
    // decides.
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
    // The right and bottom edges given out are exclusive, unlike QRect::right(): a cell at 10 with
    // width 50 yields 60, not 59. On false the outputs are left untouched.
    const QRect r = rectOf(i);
    *left = r.left();
    *top = r.top();
    *right = r.left() + r.width();
    *bottom = r.top() + r.height();
    return true;
}

// A cell without area counts as locked, so setting a width or height to zero also takes it out of
// the tab sequence.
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
    // The sort is stable, so cells with equal tab order keep their layout order: A = 2, B = 1, C =
    // 1 gives B, C, A.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_layout.cells.at(a).tabOrder < m_layout.cells.at(b).tabOrder;
    });
    QStringList ids;
    for (int i : order)
        ids << m_layout.cells.at(i).id;
    return ids;
}

// Zero-based position among the columns of the cell's own kind: after one header and one body
// column, a body cell is in column 1.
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
    // The state is taken over even when stored.ok is false; the caller learns of that only from
    // the return value.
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
    // Listeners get the value read back from the stored state, which need not equal the argument.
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
    // The change goes into the loaded layout itself, so the next load discards it.
    Cell &c = m_layout.cells[i];
    const bool ok = Tbl2::setAttribute(c, attribute, value);
    if (ok && attribute >= AttrX && attribute <= AttrHeight)
        ++m_generation; // the cell may have appeared, moved or gone
    // The selection is kept by position, not by text: with three new items, index 4 becomes -1,
    // while index 2 stays and now means the new third item.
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

void CQmxTbl2::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Column widths and line heights derive from the font, so the size hint and the open
        // editor's place both change with it.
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
    // Cell positions do not depend on the widget's size; Redraw() tests the open editor again and
    // repaints.
    Redraw();
}
