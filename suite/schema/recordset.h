#pragma once

#include "suite/schema/variant.h"

#include <QList>
#include <QString>

#include <memory>

class Recordset;
using RecordsetPtr = std::shared_ptr<Recordset>;

struct FieldInfo
{
    QString name;
    int type = AdoType::WChar; // ADO type number
    int definedSize = 0;       // characters for text, bytes for numbers (informational)
    int attributes = 0x24;
};

// A disconnected recordset with the semantics the module relies on: fields by
// name, add row, update, BOF and EOF, move first/next, sort by columns, clones
// sharing the rows (each clone with its own cursor and order), close.
// Not thread-safe: a recordset and its clones belong to one thread at a time.
class Recordset
{
public:
    explicit Recordset(const QList<FieldInfo> &fields);
    static RecordsetPtr create(const QList<FieldInfo> &fields);

    const QList<FieldInfo> &fields() const;
    int fieldCount() const;
    int fieldIndex(const QString &name) const; // case-insensitive, -1 when missing
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    bool isOpen() const { return m_open; }
    void close();

    int recordCount() const;
    bool bof() const;
    bool eof() const;
    bool isEmpty() const { return bof() && eof(); }
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();

    // The value of a column of the current row. A missing column or no current
    // row throws ComError.
    Variant value(const QString &name) const;
    Variant value(int index) const;
    // Sets a column of the current row, converted to the column's type.
    void setValue(const QString &name, const Variant &value);
    void setValue(int index, const Variant &value);

    void addNew(); // appends a row of empty values and makes it current
    void update(); // ends the edit (values are kept as they are set)
    // Appends a complete row (values in column order) without moving the cursor.
    void appendRow(const QList<Variant> &values);

    // "Col1 [ASC|DESC], Col2 ..." (ascending by default); empty restores the natural order.
    void sort(const QString &criteria);
    RecordsetPtr clone() const;

private:
    struct Data
    {
        QList<FieldInfo> fields;
        QList<QList<Variant>> rows;
    };

    Recordset(std::shared_ptr<Data> data);
    void checkOpen() const;
    void syncOrder() const;
    int rowAt(int position) const;
    int requireField(const QString &name) const;
    QList<Variant> &currentRow();
    const QList<Variant> &currentRow() const;

    std::shared_ptr<Data> m_data;
    mutable QList<int> m_order; // positions -> row indexes; empty = natural order
    bool m_sorted = false;
    int m_position = 0; // -1 = BOF, recordCount() = EOF
    bool m_open = true;
};
