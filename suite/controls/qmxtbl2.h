#pragma once

#include "suite/controls/imereading.h"
#include "suite/controls/qmxtbl2rules.h"
#include "suite/controls/tbl2layout.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

class QComboBox;
class QLineEdit;
class Tbl2LineEdit;

// The grid: cells laid out by a TABLE layout, addressed by cell id, edited in
// place with a line edit (string, number) or a combo box (combo).
// Rows other than 0 are not kept: every grid of the module has one row.
class CQmxTbl2 : public QWidget
{
    Q_OBJECT

public:
    // Cell attribute numbers (counted from the limit field of a cell line).
    using Attribute = Tbl2::Attribute;
    using enum Tbl2::Attribute;

    // Virtual keys reported by focusExit.
    enum { VK_TAB = 9, VK_RETURN = 13, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40 };

    explicit CQmxTbl2(QWidget *parent = nullptr);
    ~CQmxTbl2() override;

    // (8) Loads the layout name from a module's TABLE resources: the files
    // <module>/<name> or <module>/<name>.tbl (a Qt resource root such as ":/M7310/TABLE").
    bool LoadTable(const QString &module, const QString &name);
    // The same from the layout's bytes.
    bool LoadTableData(const QByteArray &bytes, const QString &name = QString());
    QString LastError() const { return m_lastError; }
    QString LayoutName() const { return m_layoutName; }

    // (1) Set to 1 by the pages after loading.
    int DisplayMode() const { return m_displayMode; }
    void SetDisplayMode(int mode);

    void Redraw();   // (9)
    void ClearAll(); // (16) empties every cell, no events

    // (11) Makes a cell current; an empty name leaves no current cell, which ends the edit.
    bool SetCurrentCell(int row, const QString &cell, int column = 0);
    // (18) The current cell's id, or "" when there is none.
    QString CurrentCell(int *row = nullptr, int *column = nullptr) const;

    // (21) Cell values: string cells QString; number cells qlonglong, or "" when empty;
    // combo cells the item's position with CSEX_COMBOBYINDEX (-1 none), else its value.
    QVariant CellValue(int row, const QString &cell, int column = 0) const;
    bool SetCellValue(int row, const QString &cell, int column, const QVariant &value);
    QString CellText(const QString &cell) const; // what the cell shows

    // (24) Cell attributes by number (see Attribute); invalid variant for an unknown cell.
    QVariant CellAttribute(int row, const QString &cell, int attribute, int column = 0) const;
    bool SetCellAttribute(
        int row, const QString &cell, int attribute, int column, const QVariant &value);

    // (10) A cell's rectangle in client coordinates (right and bottom exclusive).
    bool CellRect(int row,
                  const QString &cell,
                  int column,
                  int *left,
                  int *top,
                  int *right,
                  int *bottom) const;
    // Our own QRect form of CellRect (empty for an unknown cell).
    QRect cellGeometry(const QString &cell) const;

    void PressRefButton(); // (12) raises cellButtonPressed for the current cell

    // (7) The reading recorded from the input method in a CSEX_IMERECORD cell; (17) resets it.
    QString ImeReading() const { return m_reading.reading(); }
    short ResetImeReading();

    bool HasCell(const QString &cell) const { return m_layout.cellIndex(cell) >= 0; }
    QStringList CellIds() const;
    const Tbl2::Layout &layout() const { return m_layout; }
    QStringList TabSequence() const; // editable cells in Tab order

    int unitWidth() const; // W
    int unitLine() const;  // L
    QSize sizeHint() const override;
    QWidget *editor() const; // the open editor, or null

    // The cells by their index in the layout, for assistive technology.
    QRect cellGeometryAt(int index) const { return rectOf(index); }
    QString cellTextAt(int index) const { return displayText(index); }
    bool cellEditableAt(int index) const { return isEditable(index); }
    int currentCellIndex() const { return m_current; }
    // Changes whenever the cells shown may have changed (a layout loaded, a cell moved).
    int layoutGeneration() const { return m_generation; }

    // Colour of a colour name in the grid's palette ("0" or unknown: the given default).
    QColor colorByName(const QString &name, const QColor &fallback) const;

Q_SIGNALS:
    void cellEntered(int row, const QString &cell, int column, bool *cancel);    // (2)
    void focusExit(int row, int column, int key, bool *cancel);                  // (4)
    void cellButtonPressed(int row, const QString &cell, int column, int extra); // (7)
    void cellChanged(int row,
                     const QString &cell,
                     int column,
                     const QVariant &newValue,
                     const QVariant &oldValue,
                     int extra1,
                     int extra2); // (8)

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int indexOf(const QString &cell) const { return m_layout.cellIndex(cell); }
    QRect rectOf(int index) const;
    QRect refButtonRect(int index) const;
    QRect editorRect(int index) const;
    int columnLeft(int column) const;
    int columnWidth(int column) const;
    int headerHeight() const;
    bool isEditable(int index) const;
    QVariant valueOf(int index) const;
    QString displayText(int index) const;
    int columnNumber(int index) const;

    bool enterCell(int index, bool focusEditor);
    void openEditor(bool focusEditor);
    QWidget *prepareCombo(const Tbl2::Cell &c, const Tbl2::CellState &s);
    QWidget *prepareLineEdit(const Tbl2::Cell &c, const Tbl2::CellState &s);
    void closeEditor();
    void commitEditor();
    bool moveFocus(bool forward, int key);
    bool handleNavigationKey(QKeyEvent *event);
    void drawCell(QPainter &p, int index);
    void drawCellText(
        QPainter &p, int index, const QRect &r, const QRect &button, const QColor &text);
    void editorTextEdited(const QString &text);
    void comboActivated(int position);

    Tbl2::Layout m_layout;
    QList<Tbl2::CellState> m_state;
    QString m_layoutName;
    QString m_lastError;
    int m_displayMode = 0;
    int m_current = -1;
    int m_generation = 0;
    QPointer<Tbl2LineEdit> m_lineEdit;
    QPointer<QComboBox> m_combo;
    QString m_lastGoodText;
    bool m_editorOpen = false;
    bool m_updatingEditor = false;
    bool m_committing = false;
    bool m_closing = false;
    ImeReadingTracker m_reading;
};
