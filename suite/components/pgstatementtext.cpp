/*
 * Rewrites statement texts for the server and keeps the spelling of the names in them. translate()
 * passes the text once through a Translation, which copies it and replaces each parameter by $N,
 * then fills the Prepared with parameter count, types, write flag and column names. The spellings
 * are needed because the server returns unquoted names in lower case. Those of the area's schema
 * are gathered once and then shared by all callers.
 */
#include "suite/components/pgstatementtext.h"

#include "suite/components/areaschema.h"
#include "suite/components/pgconnection.h"

#include <QSet>

namespace {

bool isIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierPart(char c)
{
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

// One pass over a statement text, writing it with $N parameters.
class Translation
{
public:
    Translation(const QByteArray &text, PgConnection::Prepared &prepared);

    QByteArray run();
    int highest() const { return m_highest; }
    bool isUsed(int index) const { return m_used.contains(index); }

private:
    // Each step takes the text from i and gives the index of its last character.
    int quoted(int i);
    int cast(int i);
    int numbered(int i);
    int named(int i);
    void parameter(int index);

    // Both are references, so the text and the Prepared must outlive the pass.
    const QByteArray &m_text;
    PgConnection::Prepared &m_prepared;
    QByteArray m_out;
    int m_highest = 0;
    QSet<int> m_used;
};

Translation::Translation(const QByteArray &text, PgConnection::Prepared &prepared)
    : m_text(text)
    , m_prepared(prepared)
{
    m_out.reserve(text.size() + 16);
}

QByteArray Translation::run()
{
    const int n = int(m_text.size());
    for (int i = 0; i < n; ++i) {
        const char c = m_text.at(i);
        if (c == '\'' || c == '"')
            i = quoted(i);
        else if (c == '?')
            i = numbered(i);
        else if (c == ':' && i + 1 < n && m_text.at(i + 1) == ':')
            i = cast(i);
        else if (c == ':' && i + 1 < n && isIdentifierStart(m_text.at(i + 1)))
            i = named(i);
        else
            m_out += c;
    }
    return m_out;
}

// Literals and quoted names pass unchanged.
int Translation::quoted(int i)
{
    const int n = int(m_text.size());
    const char c = m_text.at(i);
    int j = i + 1;
    // A doubled quote stands for one quote inside the literal and is stepped over as two
    // characters: in 'it''s' the scan passes the pair at 3 and 4 and stops at 6. A ? or :name
    // inside is therefore never a parameter. Without a closing quote the rest of the text is
    // copied.
    while (j < n && !(m_text.at(j) == c && (j + 1 >= n || m_text.at(j + 1) != c)))
        j += m_text.at(j) == c ? 2 : 1;
    m_out += m_text.mid(i, j - i + 1);
    return j;
}

// A cast (::type) passes unchanged.
int Translation::cast(int i)
{
    // Takes both colons at once; otherwise the second one in "::text" would begin a parameter
    // named :text.
    m_out += "::";
    return i + 1;
}

// ?N, or ? for the number after the highest so far.
int Translation::numbered(int i)
{
    const int n = int(m_text.size());
    int j = i + 1;
    while (j < n && m_text.at(j) >= '0' && m_text.at(j) <= '9')
        ++j;
    // "a = ?3 AND b = ?" becomes $3 and $4, because a bare ? follows the highest number seen, not
    // the count of parameters.
    const int index = j > i + 1 ? m_text.mid(i + 1, j - i - 1).toInt() : m_highest + 1;
    m_highest = qMax(m_highest, index);
    parameter(index);
    return j - 1;
}

// :name, one number for every use of the name.
int Translation::named(int i)
{
    const int n = int(m_text.size());
    int j = i + 1;
    while (j < n && isIdentifierPart(m_text.at(j)))
        ++j;
    const QByteArray name = m_text.mid(i, j - i);
    // The key includes the colon. ":a, :b, :a" becomes $1, $2, $1, and the map later answers
    // parameterIndex().
    int index = m_prepared.named.value(name, 0);
    if (index == 0) {
        index = ++m_highest;
        m_prepared.named.insert(name, index);
    }
    parameter(index);
    return j - 1;
}

void Translation::parameter(int index)
{
    m_used.insert(index);
    m_out += '$' + QByteArray::number(index);
}

} // namespace

namespace PgStatementText {

void collectIdentifiers(const QByteArray &sql, QHash<QByteArray, QString> &names)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        // A word starts only where the character before it is not part of one, so the letters of
        // "1e5" are not taken for a name.
        if (isIdentifierStart(sql.at(i)) && (i == 0 || !isIdentifierPart(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isIdentifierPart(sql.at(j)))
                ++j;
            const QByteArray word = sql.mid(i, j - i);
            const QByteArray lower = word.toLower();
            // Names already in lower case need no entry. The first spelling of a name wins, and
            // keywords in capitals are collected too.
            if (lower != word && !names.contains(lower))
                names.insert(lower, QString::fromLatin1(word));
            i = j;
        } else {
            ++i;
        }
    }
}

const QHash<QByteArray, QString> &schemaIdentifiers()
{
    // Built on the first call and never changed after it; C++ makes this initialisation happen
    // once even with several threads. Versions are read in ascending order, so the oldest spelling
    // is kept.
    static const QHash<QByteArray, QString> names = [] {
        QHash<QByteArray, QString> map;
        for (int v = 1; v <= AreaSchema::Version; ++v) {
            for (const QString &sql : AreaSchema::statements(v))
                collectIdentifiers(sql.toLatin1(), map);
        }
        return map;
    }();
    return names;
}

} // namespace PgStatementText

// Expects a fresh Prepared: numbers already in its named map would be used again, while the
// highest number starts from 0.
QByteArray PgConnection::translate(const char *sql, Prepared &prepared)
{
    const QByteArray text(sql);
    Translation translation(text, prepared);
    const QByteArray out = translation.run();
    const int highest = translation.highest();
    prepared.parameterCount = highest;
    // SQLite lets a statement skip a number; the server must know each one's type.
    prepared.types.clear();
    // With ?1 and ?3 alone the highest is 3 and the types are 0, 25, 0: the unused second
    // parameter gets a type because the server has no use of it to infer one from.
    for (int index = 1; index <= highest; ++index)
        prepared.types.append(translation.isUsed(index) ? 0u : 25u); // 25: text
    // Looks at the first six characters after leading blanks; PgStatement::step() uses the flag to
    // give a lone write its own transaction.
    const QByteArray verb = text.trimmed().left(6).toUpper();
    prepared.writes = verb == "INSERT" || verb == "UPDATE" || verb == "DELETE";
    PgStatementText::collectIdentifiers(text, prepared.columnNames);
    return out;
}
