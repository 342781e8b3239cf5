#pragma once

#include <QByteArray>
#include <QStringList>

class QIODevice;

// CSV as spreadsheet programs import it: RFC 4180 quoting, CR LF line ends, UTF-8 with a
// byte-order mark or CP932. A cell that a spreadsheet would run as a formula (beginning
// with = + - @, a tab or a carriage return) is written behind an apostrophe.
class CsvWriter
{
public:
    enum Encoding : int { Utf8WithBom = 0, Cp932 = 1 };

    CsvWriter(QIODevice &device, Encoding encoding);
    ~CsvWriter();
    CsvWriter(const CsvWriter &) = delete;
    CsvWriter &operator=(const CsvWriter &) = delete;

    void writeRow(const QStringList &cells);
    // Writes what is buffered; false when the device refused (disk full, ...).
    bool flush();
    bool failed() const { return m_failed; }
    // Cells with characters CP932 cannot hold (written as "?").
    int lossyCells() const { return m_lossyCells; }

    // The cell as written: defused, then quoted where needed.
    static QString cellText(const QString &cell);
    // Reads CSV text back into rows (the reader side of the rules above).
    static QList<QStringList> parse(const QString &text);
    static QString decode(const QByteArray &bytes, Encoding encoding);

private:
    QByteArray encoded(const QString &text);

    QIODevice &m_device;
    Encoding m_encoding;
    QByteArray m_buffer;
    bool m_failed = false;
    int m_lossyCells = 0;
};
