/*
 * Converts the changed fields of a history entry to one JSON text and back. toText writes an array
 * of four-string arrays; fromText walks such a text with a Reader, whose position moves forward
 * through each call, and also accepts the spacing of the server's own JSON. Text of another shape
 * yields nullopt instead of a partial list.
 */
#include "suite/components/changelines.h"

namespace ChangeLines {

namespace {

void appendQuoted(QString &out, const QString &text)
{
    out += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c.unicode() < 0x20) {
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
}

// The arrays of strings toText writes and the server's json_agg gives (spaces and line
// breaks between items), read in place: no document built for each entry.
class Reader
{
public:
    explicit Reader(const QString &text)
        : m_text(text)
    {}

    bool atEnd();
    bool take(char16_t c);
    bool string(QString &out);

private:
    void skipSpace();
    bool escape(QString &out);
    bool unicodeEscape(QString &out);

    // Held by reference, so the text must outlive the reader.
    const QString &m_text;
    qsizetype m_at = 0;
};

bool Reader::atEnd()
{
    skipSpace();
    return m_at == m_text.size();
}

// Moves past the character only if it comes next; leading white space is skipped either way.
bool Reader::take(char16_t c)
{
    skipSpace();
    if (m_at < m_text.size() && m_text.at(m_at) == c) {
        ++m_at;
        return true;
    }
    return false;
}

// Appends to out, which may hold part of the string when the result is false.
bool Reader::string(QString &out)
{
    if (!take(u'"'))
        return false;
    const qsizetype n = m_text.size();
    // Start of the run not yet copied. Plain characters are copied a run at a time, at an escape
    // or the closing quote.
    qsizetype from = m_at;
    while (m_at < n) {
        const QChar c = m_text.at(m_at);
        if (c == u'"') {
            out += QStringView(m_text).mid(from, m_at - from);
            ++m_at;
            return true;
        }
        if (c != u'\\') {
            ++m_at;
            continue;
        }
        out += QStringView(m_text).mid(from, m_at - from);
        if (!escape(out))
            return false;
        from = m_at;
    }
    return false;
}

void Reader::skipSpace()
{
    while (m_at < m_text.size()
           && (m_text.at(m_at) == u' ' || m_text.at(m_at) == u'\n' || m_text.at(m_at) == u'\r'
               || m_text.at(m_at) == u'\t'))
        ++m_at;
}

// The escapes of one letter, and at the same places the characters they stand for.
constexpr char16_t EscapeLetters[] = u"\"\\/bfnrt";
constexpr char16_t EscapedCharacters[] = u"\"\\/\b\f\n\r\t";

// After a backslash: the character it stands for.
bool Reader::escape(QString &out)
{
    if (m_at + 1 >= m_text.size())
        return false;
    const char16_t c = m_text.at(m_at + 1).unicode();
    m_at += 2;
    if (c == u'u')
        return unicodeEscape(out);
    // The letter n is found at index 5, where the other array holds the line feed.
    const qsizetype at = QStringView(EscapeLetters).indexOf(QChar(c));
    if (at < 0)
        return false;
    out += QChar(EscapedCharacters[at]);
    return true;
}

// After \u: four hexadecimal digits.
bool Reader::unicodeEscape(QString &out)
{
    bool ok = false;
    const ushort unit = QStringView(m_text).mid(m_at, 4).toUShort(&ok, 16);
    // Near the end mid returns fewer than four characters, which could still parse as a number;
    // the length test refuses them.
    if (!ok || m_at + 4 > m_text.size())
        return false;
    m_at += 4;
    out += QChar(unit); // a pair of \u escapes gives the pair of units
    return true;
}

} // namespace

QString toText(const QList<ChangeLine> &lines)
{
    // Matches the empty default of the Lines column, which fromText reads as no lines.
    if (lines.isEmpty())
        return QString();
    // Written by hand: a registration's few lines cost less than building a document.
    QString out;
    out.reserve(64 * lines.size());
    out += QLatin1Char('[');
    for (const ChangeLine &l : lines) {
        // Only the opening bracket is there before the first line, so a longer text needs a comma.
        if (out.size() > 1)
            out += QLatin1Char(',');
        out += QLatin1Char('[');
        appendQuoted(out, l.column);
        out += QLatin1Char(',');
        appendQuoted(out, l.label);
        out += QLatin1Char(',');
        appendQuoted(out, l.oldValue);
        out += QLatin1Char(',');
        appendQuoted(out, l.newValue);
        out += QLatin1Char(']');
    }
    out += QLatin1Char(']');
    return out;
}

std::optional<QList<ChangeLine>> fromText(const QString &text)
{
    QList<ChangeLine> lines;
    if (text.isEmpty())
        return lines;
    Reader in{text};
    if (!in.take(u'['))
        return std::nullopt;
    // An empty array also means no lines.
    if (in.take(u']'))
        return in.atEnd() ? std::optional(lines) : std::nullopt;
    do {
        ChangeLine l;
        // The order of the strings is the one toText writes. A comma after the last line fails
        // here, because another array must follow it.
        if (!in.take(u'[') || !in.string(l.column) || !in.take(u',') || !in.string(l.label)
            || !in.take(u',') || !in.string(l.oldValue) || !in.take(u',') || !in.string(l.newValue)
            || !in.take(u']'))
            return std::nullopt;
        lines.append(std::move(l));
    } while (in.take(u','));
    if (!in.take(u']') || !in.atEnd())
        return std::nullopt;
    return lines;
}

} // namespace ChangeLines
