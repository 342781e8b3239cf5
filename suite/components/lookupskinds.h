#pragma once

#include "suite/schema/recordset.h"

#include <QList>

// What the lookup component knows of a list kind: its columns, the table, the
// columns by code and id, the dated columns and the keys of its two orders.
struct LookupKind
{
    qint32 kind;
    const char *select; // columns in FieldInfo order, then FROM and the table
    QList<FieldInfo> fields;
    const char *codeColumn;
    const char *idColumn;
    const char *startColumn; // nullptr: rows without dates
    const char *endColumn;
    const char *orderBy;
    const char *nameColumn;
    const char *codeKey;    // order by code: these columns, then rowid (an index serves it)
    const char *readingKey; // order by reading (nullptr: none); its first column is the reading
};

// nullptr for a kind the component does not know.
const LookupKind *FindLookupKind(qint32 kind);

// " AND ..." conditions on the kind's period columns, each with its parameter mark (nullptr:
// not wanted): valid at a date, ending after the first date, starting by the last. None for
// a kind without periods.
QByteArray PeriodConditions(const LookupKind &kind,
                            const char *dateMark,
                            const char *firstMark,
                            const char *lastMark);
