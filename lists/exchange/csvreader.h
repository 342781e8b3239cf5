#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads a CSV file strictly (RFC 4180, CR LF or LF line ends): a file that is not what it
// claims to be is refused with the line and the reason, never read halfway or guessed.
class CsvReader
{
public:
    enum Encoding : int { Auto = -1, Utf8 = 0, Cp932 = 1 };

    struct Row
    {
        int line = 0; // line of the file where the row starts (1 = the header)
        QStringList cells;
    };
    struct Result
    {
        QString error; // empty when the file was read
        int errorLine = 0;
        Encoding encoding = Utf8; // what the file was read as
        QStringList header;
        QList<Row> rows;
        bool ok() const { return error.isEmpty(); }
    };

    // Bytes to text in the encoding (Auto: a byte-order mark or valid UTF-8, else CP932);
    // the error is set when the bytes are not valid in it.
    static QString decode(const QByteArray &bytes, Encoding encoding, Result &result);
    // Text to rows: every row must have as many cells as the header.
    static void split(const QString &text, Result &result);
    static Result read(const QByteArray &bytes, Encoding encoding);

    // A cell as the register's CSV writes it back to its value (the apostrophe before a
    // cell a spreadsheet would run is dropped).
    static QString undefused(const QString &cell);
};
