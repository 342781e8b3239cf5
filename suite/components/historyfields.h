#pragma once

#include <QList>
#include <QString>

// How the change history shows each stored column: the screen's label and the kind of
// value. Columns come from the component's own column tables (employeecolumns.h), so a
// column added there is recorded at once; one without a row here is shown by its name.
namespace HistoryFields {

enum class Kind : char {
    Text = 'T',
    Number = 'I',
    Money = 'M',
    Date = 'D',
    Organisation = 'O', // a SoshikiOldID, shown as the organisation's code and name
    Post = 'P',         // a PostOldID, shown as the post's code and name
    Account = 'A',      // a handling account key
    DepositKind = 'K',  // a deposit kind's code, shown by its name
    Image = 'G',        // an image number: added, replaced or removed, size and hash
    Secret = 'S',       // never kept whole: "changed" with the last two characters
    Internal = 'X',     // the program's own bookkeeping: not recorded
};

struct Field
{
    const char *column;
    const char *label;
    Kind kind;
};

// The row of a column (employee, bank transfer or dependent column), or a text row labelled
// with the column's name.
Field Of(const char *column);

// A date (yyyymmdd) as the history shows it: "2020/04/01"; empty for none (0).
QString DateText(qint64 date);

// The text kept for a secret value: the last two characters only.
QString MaskedValue(const QString &value);

// Columns named secret besides the fixed ones: the data area's setting
// "HistorySecretColumns", column names separated by commas or spaces.
constexpr const char *SecretColumnsSetting = "HistorySecretColumns";

} // namespace HistoryFields
