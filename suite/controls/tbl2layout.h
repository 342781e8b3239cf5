#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// A grid layout as read from its TABLE text (Shift-JIS, CR LF, TAB-separated).
namespace Tbl2 {

// A length of the layout: 0, a number of W (the width of "Ｗ") or L (one grid
// line) units with one decimal at most, or C (the width of the cell's column).
struct Length
{
    enum Unit { Zero, W, L, Column };
    Unit unit = Zero;
    int tenths = 0; // the number times ten

    // Pixels for the given unit sizes.
    int pixels(int unitW, int unitL, int columnWidth) const;
    QString text() const;
    bool operator==(const Length &o) const { return unit == o.unit && tenths == o.tenths; }

    // False with a reason for a malformed length.
    static bool parse(const QString &text, Length *length, QString *error);
};

enum class CellType { String, Number, Combo };

struct ComboItem
{
    QString value; // the number before the colon
    QString text;
};

struct Column
{
    bool header = false;
    QString id;
    int style = 0;
    int variable = 0;
    Length width;
};

// One cell line. The attribute numbers of the grid count these fields from limit as 0.
struct Cell
{
    bool header = false;
    int column = 0; // index into Layout::columns
    QString id;
    CellType type = CellType::String;
    int limit = 0;
    quint32 style = 0;
    quint32 exStyle = 0;
    int tabOrder = 0;
    QString partner;
    Length x, y, width, height;
    QString textColor, backColor, lineColor;
    QString textColor2, backColor2, lineColor2;
    QString borderLeft, borderTop, borderRight, borderBottom;
    QString fixText, lockText, cellData, sample;
    int line = 0; // line number in the layout text

    QList<ComboItem> comboItems() const;
};

struct Layout
{
    quint32 tableStyle = 0;
    int displayRows = 0;
    int lockColumns = 0;
    int verticalScrollBar = 0;
    Length headHeight, bodyHeight, footHeight;
    QList<Column> columns;
    QList<Cell> cells;

    int cellIndex(const QString &id) const; // -1 when absent
};

QList<ComboItem> parseComboItems(const QString &cellData);

// Reads a layout. On failure returns false and sets error to a message that
// names the line ("line 12: unknown flag word CS_BOLD").
class LayoutParser
{
public:
    static bool parse(const QByteArray &bytes, Layout *layout, QString *error);
    // Shift-JIS text to QString; false (with the line) when the bytes are not Shift-JIS.
    static bool decode(const QByteArray &bytes, QString *text, QString *error);

    static constexpr int MaxUnits = 10000;    // lengths, in W or L
    static constexpr int MaxNumber = 1000000; // limits, rows, tab orders
};

bool parseColorName(const QString &name); // true for 0 and the known colour names
bool parseBorder(const QString &text);    // true for 0 and BS_NON

} // namespace Tbl2
