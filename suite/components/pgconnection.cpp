#include "suite/components/pgconnection.h"

#include "suite/components/areaschema.h"
#include "suite/components/sqliteconnection.h"
#include "suite/schema/comerror.h"

#include <QRegularExpression>
#include <QSet>

#include <libpq-fe.h>

#include <cstdlib>
#include <vector>

namespace {

// The one lock every writer of an area holds for its transaction (the single-key space of
// advisory locks; the edit right uses the two-key space).
constexpr const char *WriterLock = "SELECT pg_advisory_xact_lock(5859921740)";

// libpq's messages run over lines with tabs: one line in a message box.
QString fromServer(const char *text)
{
    return text ? QString::fromUtf8(text).simplified() : QString();
}

bool isIdentifierStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isIdentifierPart(char c)
{
    return isIdentifierStart(c) || (c >= '0' && c <= '9');
}

// Every identifier of a text, by its lower-case form: the server folds unquoted names, and
// the components read columns by the names they wrote.
void collectIdentifiers(const QByteArray &sql, QHash<QByteArray, QString> &names)
{
    int i = 0;
    const int n = int(sql.size());
    while (i < n) {
        if (isIdentifierStart(sql.at(i)) && (i == 0 || !isIdentifierPart(sql.at(i - 1)))) {
            int j = i;
            while (j < n && isIdentifierPart(sql.at(j)))
                ++j;
            const QByteArray word = sql.mid(i, j - i);
            const QByteArray lower = word.toLower();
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

std::vector<std::pair<QByteArray, QByteArray>> parseOptions(const QString &location, QString *error)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    char *message = nullptr;
    const QByteArray text = location.toUtf8();
    PQconninfoOption *parsed = PQconninfoParse(text.constData(), &message);
    if (!parsed) {
        if (error)
            *error = fromServer(message);
        PQfreemem(message);
        return options;
    }
    for (PQconninfoOption *o = parsed; o->keyword; ++o) {
        if (o->val && *o->val)
            options.emplace_back(QByteArray(o->keyword), QByteArray(o->val));
    }
    PQconninfoFree(parsed);
    return options;
}

QString optionOf(const std::vector<std::pair<QByteArray, QByteArray>> &options, const char *key)
{
    for (const auto &o : options) {
        if (o.first == key)
            return QString::fromUtf8(o.second);
    }
    return QString();
}

// One statement of a server connection: its bindings, then the rows of its one run.
class PgStatement : public DbStatement
{
public:
    PgStatement(PgConnection *db,
                const PgConnection::Prepared &prepared,
                const QString &iface,
                bool stream = false)
        : m_db(db)
        , m_prepared(prepared)
        , m_interface(iface)
        , m_stream(stream)
    {
        const int n = prepared.parameterCount;
        m_values.resize(n);
        m_nulls.fill(true, n);
        m_formats.fill(0, n);
    }
    ~PgStatement() override { clearResult(); }

    void bindInt(int index, qint64 value) override { set(index, QByteArray::number(value), 0); }
    void bindReal(int index, double value) override
    {
        set(index, QByteArray::number(value, 'g', 17), 0);
    }
    void bindText(int index, const QString &value) override
    {
        // The server keeps UTF-8 without NUL: such text is refused, never stored altered.
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QChar c = value.at(i);
            const bool pair = c.isHighSurrogate() && i + 1 < value.size()
                              && value.at(i + 1).isLowSurrogate();
            if (pair) {
                ++i;
                continue;
            }
            if (c.unicode() == 0 || c.isSurrogate())
                throw ComError(ComCode::E_INVALIDARG,
                               m_interface,
                               QStringLiteral("サーバーのデータベースに格納できない文字"
                                              "（U+%1）が含まれています。その文字を除いてください。")
                                   .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                                   .toUpper());
        }
        set(index, value.toUtf8(), 0);
    }
    void bindBlob(int index, const QByteArray &value) override { set(index, value, 1); }
    void bindNull(int index) override
    {
        if (index >= 1 && index <= m_values.size())
            m_nulls[index - 1] = true;
    }
    int parameterIndex(const char *name) const override
    {
        return m_prepared.named.value(QByteArray(name), 0);
    }

    bool step() override
    {
        if (m_stream)
            return stepStream();
        if (!m_result && m_prepared.writes && !m_db->inTransaction()) {
            // A lone write is a transaction of its own, as on the file: one writer at a time.
            m_db->begin(m_interface);
            try {
                m_result = m_db->run(m_prepared, m_values, m_nulls, m_formats, m_interface);
                m_db->commit(m_interface);
            } catch (...) {
                m_db->rollback();
                clearResult();
                throw;
            }
            m_rows = PQntuples(m_result);
            m_row = 0;
        } else if (!m_result) {
            m_result = m_db->run(m_prepared, m_values, m_nulls, m_formats, m_interface);
            m_rows = PQntuples(m_result);
            m_row = 0;
        } else {
            ++m_row;
        }
        return m_row < m_rows;
    }
    void reset() override { clearResult(); }

    bool isNull(int column) const override
    {
        return !valid(column) || PQgetisnull(m_result, m_row, column);
    }
    qint64 int64(int column) const override
    {
        if (isNull(column))
            return 0;
        const char *v = PQgetvalue(m_result, m_row, column);
        if (*v == 't')
            return 1;
        if (*v == 'f')
            return 0;
        return std::strtoll(v, nullptr, 10);
    }
    double real(int column) const override
    {
        return isNull(column) ? 0.0 : std::strtod(PQgetvalue(m_result, m_row, column), nullptr);
    }
    QString text(int column) const override
    {
        if (isNull(column))
            return QString();
        return QString::fromUtf8(PQgetvalue(m_result, m_row, column),
                                 PQgetlength(m_result, m_row, column));
    }
    QByteArray blob(int column) const override
    {
        if (isNull(column))
            return QByteArray();
        const char *v = PQgetvalue(m_result, m_row, column);
        const int length = PQgetlength(m_result, m_row, column);
        if (PQftype(m_result, column) == 17 && length >= 2 && v[0] == '\\' && v[1] == 'x')
            return QByteArray::fromHex(QByteArray::fromRawData(v + 2, length - 2));
        return QByteArray(v, length);
    }
    int columnCount() const override
    {
        if (!m_result)
            const_cast<PgStatement *>(this)->describe();
        return m_result ? PQnfields(m_result) : m_describedColumns;
    }
    QString columnName(int column) const override
    {
        QByteArray name;
        if (m_result)
            name = PQfname(m_result, column);
        else
            name = m_describedNames.value(column);
        if (const auto it = m_prepared.columnNames.constFind(name);
            it != m_prepared.columnNames.constEnd())
            return it.value();
        return schemaIdentifiers().value(name, QString::fromUtf8(name));
    }

private:
    void set(int index, QByteArray value, int format)
    {
        if (index < 1 || index > m_values.size())
            throw ComError(ComCode::E_INVALIDARG,
                           m_interface,
                           QStringLiteral("SQL文のパラメーター %1 がありません。").arg(index));
        m_values[index - 1] = std::move(value);
        m_nulls[index - 1] = false;
        m_formats[index - 1] = format;
    }
    bool valid(int column) const
    {
        return m_result && m_row < m_rows && column >= 0 && column < PQnfields(m_result);
    }
    void clearResult()
    {
        if (m_result)
            PQclear(m_result);
        m_result = nullptr;
        m_rows = 0;
        m_row = 0;
        if (m_state == Streaming)
            abandonStream();
        m_state = Unsent;
    }
    // Single-row mode: each step takes the next row from the session.
    bool stepStream()
    {
        if (m_state == Done)
            return false;
        if (m_state == Unsent) {
            m_db->send(m_prepared, m_values, m_nulls, m_formats, m_interface);
            m_state = Streaming;
        }
        if (m_result)
            PQclear(m_result);
        m_result = PQgetResult(m_db->handle());
        const ExecStatusType status = m_result ? PQresultStatus(m_result) : PGRES_FATAL_ERROR;
        if (status == PGRES_SINGLE_TUPLE) {
            m_rows = 1;
            m_row = 0;
            return true;
        }
        PGresult *last = m_result;
        m_result = nullptr;
        m_rows = 0;
        drain();
        m_state = Done;
        if (status == PGRES_TUPLES_OK) {
            PQclear(last);
            return false;
        }
        m_db->fail(last, m_interface);
    }
    // Left before its last row: the server stops sending, the session is free again.
    void abandonStream() noexcept
    {
        if (PGcancel *cancel = PQgetCancel(m_db->handle())) {
            char error[256];
            PQcancel(cancel, error, int(sizeof error));
            PQfreeCancel(cancel);
        }
        drain();
    }
    void drain() noexcept
    {
        while (PGresult *r = PQgetResult(m_db->handle()))
            PQclear(r);
    }
    // Column names before the first step, from the server's description of the statement.
    void describe()
    {
        if (m_described)
            return;
        m_described = true;
        PGresult *d = PQdescribePrepared(m_db->handle(), m_prepared.name.constData());
        if (d && PQresultStatus(d) == PGRES_COMMAND_OK) {
            m_describedColumns = PQnfields(d);
            for (int i = 0; i < m_describedColumns; ++i)
                m_describedNames.append(QByteArray(PQfname(d, i)));
        }
        PQclear(d);
    }

    PgConnection *m_db;
    PgConnection::Prepared m_prepared;
    QString m_interface;
    QList<QByteArray> m_values;
    QList<bool> m_nulls;
    QList<int> m_formats;
    PGresult *m_result = nullptr;
    int m_rows = 0;
    int m_row = 0;
    bool m_stream = false;
    enum { Unsent, Streaming, Done } m_state = Unsent;
    bool m_described = false;
    int m_describedColumns = 0;
    QList<QByteArray> m_describedNames;
};

} // namespace

// ---- Locations ---------------------------------------------------------------------

bool PgConnection::isServerLocation(const QString &location)
{
    static const QRegularExpression keyword(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return location.startsWith(QLatin1String("postgresql://"))
           || location.startsWith(QLatin1String("postgres://"))
           || keyword.match(location).hasMatch();
}

void PgConnection::checkLocation(const QString &location, const QString &interfaceName)
{
    QString error;
    const auto options = parseOptions(location, &error);
    if (options.empty()) {
        throw ComError(ComCode::E_INVALIDARG,
                       interfaceName,
                       QStringLiteral("データ領域のサーバーの指定が読めません。サービス名"
                                      "（service=名前）か、パスワードを含まない接続URIを"
                                      "設定してください。（%1）")
                           .arg(error.isEmpty() ? QStringLiteral("空の指定") : error));
    }
    if (!optionOf(options, "password").isEmpty()) {
        throw ComError(ComCode::E_INVALIDARG,
                       interfaceName,
                       QStringLiteral(
                           "データ領域のサーバーの指定にパスワードが含まれているため、接続しません。"
                           "パスワードは設定に書かず、~/.pgpass（または PGPASSFILE が指す"
                           "ファイル）かサービスファイルに置いてください。"));
    }
}

QString PgConnection::describeLocation(const QString &location)
{
    const auto options = parseOptions(location, nullptr);
    const QString service = optionOf(options, "service");
    QString host = optionOf(options, "host");
    if (host.isEmpty())
        host = qEnvironmentVariable("PGHOST");
    QString port = optionOf(options, "port");
    if (port.isEmpty())
        port = qEnvironmentVariable("PGPORT");
    QString db = optionOf(options, "dbname");
    if (db.isEmpty())
        db = qEnvironmentVariable("PGDATABASE");
    QString text = host.isEmpty() ? QStringLiteral("localhost") : host;
    if (!port.isEmpty())
        text += QLatin1Char(':') + port;
    if (!db.isEmpty())
        text += QLatin1Char('/') + db;
    if (!service.isEmpty())
        text = QStringLiteral("service=%1 (%2)").arg(service, text);
    return text;
}

// ---- Connection ------------------------------------------------------------------

std::shared_ptr<PgConnection> PgConnection::shared(const QString &location,
                                                   const QString &interfaceName)
{
    thread_local QHash<QString, std::weak_ptr<PgConnection>> open;
    if (std::shared_ptr<PgConnection> c = open.value(location).lock()) {
        c->ensureOpen(interfaceName);
        return c;
    }
    auto c = std::make_shared<PgConnection>(location, interfaceName, false);
    open.insert(location, c);
    return c;
}

PgConnection::PgConnection(const QString &location, const QString &interfaceName, bool create)
    : m_location(location)
    , m_place(describeLocation(location))
{
    checkLocation(location, interfaceName);
    try {
        connect(interfaceName);
        checkSchema(create, interfaceName);
    } catch (...) {
        if (m_conn)
            PQfinish(m_conn);
        m_conn = nullptr;
        throw;
    }
}

PgConnection::~PgConnection()
{
    if (m_conn)
        PQfinish(m_conn);
}

void PgConnection::connect(const QString &interfaceName)
{
    const QByteArray location = m_location.toUtf8();
    // Defaults first: what the location itself sets wins. A clerk's next action after the
    // network went away fails within seconds, not at the kernel's retransmission limit of
    // a quarter of an hour: sent data unacknowledged for 5 s ends the connection (TCP user
    // timeout), and an idle connection to a vanished server is found by keepalives (~20 s).
    const char *keys[] = {"connect_timeout",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "application_name",
                          "dbname",
                          "client_encoding",
                          nullptr};
    const char *values[]
        = {"5", "1", "10", "3", "3", "5000", "qmx88", location.constData(), "UTF8", nullptr};
    m_conn = PQconnectdbParams(keys, values, 1);
    if (!m_conn || PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = m_conn ? fromServer(PQerrorMessage(m_conn)) : QString();
        QString advice;
        if (detail.contains(QLatin1String("password"))
            || detail.contains(QLatin1String("authentication"))
            || detail.contains(QLatin1String("role")) || detail.contains(QLatin1String("pg_hba")))
            advice = QStringLiteral("サーバーがログインを拒否しました。ユーザー名と ~/.pgpass の"
                                    "パスワードを確かめてください。");
        else if (detail.contains(QLatin1String("does not exist")))
            advice = QStringLiteral("サーバーにそのデータベースがありません。データ領域の設定を"
                                    "確かめてください。");
        else
            advice = QStringLiteral("サーバーの名前とポート、サーバーが動いていること、"
                                    "ネットワークを確かめてください。");
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」に接続できません。%2（%3）")
                           .arg(m_place, advice, detail));
    }
    // Server notices are not the user's business.
    PQsetNoticeProcessor(
        m_conn, [](void *, const char *) {}, nullptr);
    m_place = QStringLiteral("%1:%2/%3")
                  .arg(fromServer(PQhost(m_conn)),
                       fromServer(PQport(m_conn)),
                       fromServer(PQdb(m_conn)));
    const QByteArray wait = QByteArray::number(qMax(1, SqliteConnection::busyTimeout()));
    command(QByteArray("SET lock_timeout = " + wait).constData(), interfaceName);
}

void PgConnection::ensureOpen(const QString &interfaceName)
{
    if (PQstatus(m_conn) == CONNECTION_OK)
        return;
    if (m_depth > 0)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」との接続が処理の途中で切れました。"
                                      "処理は登録されていません。もう一度実行してください。")
                           .arg(m_place));
    PQreset(m_conn);
    m_prepared.clear();
    ++m_session;
    if (PQstatus(m_conn) != CONNECTION_OK)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データ領域のサーバー「%1」との接続が切れ、つなぎ直せません。"
                                      "ネットワークとサーバーを確かめてください。（%2）")
                           .arg(m_place, fromServer(PQerrorMessage(m_conn))));
    const QByteArray wait = QByteArray::number(qMax(1, SqliteConnection::busyTimeout()));
    command(QByteArray("SET lock_timeout = " + wait).constData(), interfaceName);
}

void PgConnection::command(const char *sql, const QString &interfaceName)
{
    PGresult *r = PQexec(m_conn, sql);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(r, interfaceName);
    m_changes = std::atoi(PQcmdTuples(r));
    PQclear(r);
}

void PgConnection::checkSchema(bool create, const QString &interfaceName)
{
    auto version = [&]() -> int {
        auto number = [&](const char *sql) {
            PGresult *r = PQexec(m_conn, sql);
            if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
                fail(r, interfaceName);
            const int v = PQntuples(r) > 0 ? std::atoi(PQgetvalue(r, 0, 0)) : 0;
            PQclear(r);
            return v;
        };
        if (number("SELECT count(*) FROM pg_catalog.pg_tables WHERE tablename = 'qmx_schema'"
                   " AND schemaname = current_schema()")
            == 0)
            return -1;
        return number("SELECT coalesce(max(version), 0) FROM qmx_schema");
    };
    int v = version();
    if (v == AreaSchema::Version)
        return;
    if (v > AreaSchema::Version)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースは新しい版のプログラムで作成されて"
                           "います。プログラムを更新してください。")
                           .arg(m_place));
    if (v < 0 && !create)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースにこのシステムのデータがありません。"
                           "データ領域の設定を確かめるか、管理ツール（qmxadmin init）で"
                           "データベースを作成してください。")
                           .arg(m_place));
    begin(interfaceName);
    try {
        v = version(); // another desk may have done it meanwhile
        if (v < 0) {
            command("CREATE TABLE qmx_schema (version integer NOT NULL)", interfaceName);
            command("INSERT INTO qmx_schema VALUES (0)", interfaceName);
            v = 0;
        }
        for (int next = v + 1; next <= AreaSchema::Version; ++next) {
            for (const QString &sql : AreaSchema::serverStatements(next))
                command(sql.toUtf8().constData(), interfaceName);
        }
        const QByteArray set = "UPDATE qmx_schema SET version = "
                               + QByteArray::number(AreaSchema::Version);
        command(set.constData(), interfaceName);
        commit(interfaceName);
    } catch (...) {
        rollback();
        throw;
    }
}

QByteArray PgConnection::translate(const char *sql, Prepared &prepared)
{
    QByteArray out;
    const QByteArray text(sql);
    const int n = int(text.size());
    out.reserve(n + 16);
    int highest = 0;
    QSet<int> used;
    for (int i = 0; i < n; ++i) {
        const char c = text.at(i);
        if (c == '\'' || c == '"') {
            // Literals and quoted names pass unchanged.
            int j = i + 1;
            while (j < n && !(text.at(j) == c && (j + 1 >= n || text.at(j + 1) != c)))
                j += text.at(j) == c ? 2 : 1;
            out += text.mid(i, j - i + 1);
            i = j;
        } else if (c == '?') {
            int j = i + 1;
            while (j < n && text.at(j) >= '0' && text.at(j) <= '9')
                ++j;
            const int index = j > i + 1 ? text.mid(i + 1, j - i - 1).toInt() : highest + 1;
            highest = qMax(highest, index);
            used.insert(index);
            out += '$' + QByteArray::number(index);
            i = j - 1;
        } else if (c == ':' && i + 1 < n && text.at(i + 1) == ':') {
            out += "::";
            ++i;
        } else if (c == ':' && i + 1 < n && isIdentifierStart(text.at(i + 1))) {
            int j = i + 1;
            while (j < n && isIdentifierPart(text.at(j)))
                ++j;
            const QByteArray name = text.mid(i, j - i);
            int index = prepared.named.value(name, 0);
            if (index == 0) {
                index = ++highest;
                prepared.named.insert(name, index);
            }
            used.insert(index);
            out += '$' + QByteArray::number(index);
            i = j - 1;
        } else {
            out += c;
        }
    }
    prepared.parameterCount = highest;
    // SQLite lets a statement skip a number; the server must know each one's type.
    prepared.types.clear();
    for (int index = 1; index <= highest; ++index)
        prepared.types.append(used.contains(index) ? 0u : 25u); // 25: text
    const QByteArray verb = text.trimmed().left(6).toUpper();
    prepared.writes = verb == "INSERT" || verb == "UPDATE" || verb == "DELETE";
    collectIdentifiers(text, prepared.columnNames);
    return out;
}

DbStatement *PgConnection::prepare(const char *sql, const QString &interfaceName)
{
    return new PgStatement(this, preparedFor(sql, interfaceName), interfaceName);
}

const PgConnection::Prepared &PgConnection::preparedFor(const char *sql,
                                                        const QString &interfaceName)
{
    ensureOpen(interfaceName);
    const QByteArray key = QByteArray::fromRawData(sql, qstrlen(sql));
    auto it = m_prepared.constFind(key);
    if (it == m_prepared.constEnd()) {
        Prepared p;
        const QByteArray text = translate(sql, p);
        p.name = "qmx" + QByteArray::number(++m_nextName);
        PGresult *r = PQprepare(m_conn,
                                p.name.constData(),
                                text.constData(),
                                p.parameterCount,
                                p.types.constData());
        if (!r || PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(r, interfaceName);
        PQclear(r);
        it = m_prepared.insert(QByteArray(sql), p);
    }
    return it.value();
}

DbStatement *PgConnection::prepareStream(const char *sql, const QString &interfaceName)
{
    const Prepared &p = preparedFor(sql, interfaceName);
    if (p.writes)
        throw ComError(ComCode::E_INVALIDARG,
                       interfaceName,
                       QStringLiteral("書き込む SQL 文は一行ずつ読めません。"));
    return new PgStatement(this, p, interfaceName, true);
}

void PgConnection::release(DbStatement *statement) noexcept
{
    delete statement;
}

namespace {

// libpq's arrays of parameter values and lengths (nullptr for NULL).
struct Parameters
{
    Parameters(const QList<QByteArray> &values, const QList<bool> &nulls)
        : data(size_t(values.size()), nullptr)
        , lengths(size_t(values.size()), 0)
    {
        for (qsizetype i = 0; i < values.size(); ++i) {
            if (!nulls.at(i)) {
                data[size_t(i)] = values.at(i).constData();
                lengths[size_t(i)] = int(values.at(i).size());
            }
        }
    }
    std::vector<const char *> data;
    std::vector<int> lengths;
};

} // namespace

void PgConnection::send(const Prepared &prepared,
                        const QList<QByteArray> &values,
                        const QList<bool> &nulls,
                        const QList<int> &formats,
                        const QString &interfaceName)
{
    const Parameters p(values, nulls);
    if (!PQsendQueryPrepared(m_conn,
                             prepared.name.constData(),
                             prepared.parameterCount,
                             p.data.data(),
                             p.lengths.data(),
                             formats.constData(),
                             0)
        || !PQsetSingleRowMode(m_conn))
        fail(nullptr, interfaceName);
}

PGresult *PgConnection::run(const Prepared &prepared,
                            const QList<QByteArray> &values,
                            const QList<bool> &nulls,
                            const QList<int> &formats,
                            const QString &interfaceName)
{
    const Parameters p(values, nulls);
    PGresult *r = PQexecPrepared(m_conn,
                                 prepared.name.constData(),
                                 prepared.parameterCount,
                                 p.data.data(),
                                 p.lengths.data(),
                                 formats.constData(),
                                 0);
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        fail(r, interfaceName);
    m_changes = std::atoi(PQcmdTuples(r));
    return r;
}

void PgConnection::exec(const char *sql, const QString &interfaceName)
{
    ensureOpen(interfaceName);
    command(sql, interfaceName);
}

qint64 PgConnection::lastInsertId(const QString &interfaceName)
{
    PGresult *r = PQexec(m_conn, "SELECT current_setting('qmx.lastkey', true)");
    if (!r || PQresultStatus(r) != PGRES_TUPLES_OK)
        fail(r, interfaceName);
    const qint64 id = std::strtoll(PQgetvalue(r, 0, 0), nullptr, 10);
    PQclear(r);
    return id;
}

void PgConnection::begin(const QString &interfaceName)
{
    ensureOpen(interfaceName);
    if (m_depth == 0) {
        command("BEGIN", interfaceName);
        try {
            command(WriterLock, interfaceName);
        } catch (...) {
            PQclear(PQexec(m_conn, "ROLLBACK"));
            throw;
        }
    } else {
        command("SAVEPOINT nested", interfaceName);
    }
    ++m_depth;
}

void PgConnection::commit(const QString &interfaceName)
{
    if (m_depth > 1) {
        command("RELEASE nested", interfaceName);
        --m_depth;
        return;
    }
    PGresult *r = PQexec(m_conn, "COMMIT");
    const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK)
        fail(r, interfaceName);
    // A transaction that failed earlier ends in a rollback, not in an error of COMMIT.
    const bool rolledBack = qstrcmp(PQcmdStatus(r), "ROLLBACK") == 0;
    PQclear(r);
    m_depth = 0;
    if (rolledBack)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("サーバー「%1」のデータベースが処理を取り消しました。"
                                      "何も登録されていません。もう一度実行してください。")
                           .arg(m_place));
}

void PgConnection::rollback() noexcept
{
    if (m_depth == 0 || !m_conn)
        return;
    if (m_depth == 1) {
        PQclear(PQexec(m_conn, "ROLLBACK"));
    } else {
        PQclear(PQexec(m_conn, "ROLLBACK TO nested"));
        PQclear(PQexec(m_conn, "RELEASE nested"));
    }
    --m_depth;
}

void PgConnection::setBulkLoad(bool on, const QString &interfaceName)
{
    exec(on ? "SET synchronous_commit = off" : "SET synchronous_commit = on", interfaceName);
}

void PgConnection::fail(PGresult *result, const QString &interfaceName) const
{
    const QString state = result ? fromServer(PQresultErrorField(result, PG_DIAG_SQLSTATE))
                                 : QString();
    QString detail = result ? fromServer(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY))
                            : QString();
    if (detail.isEmpty())
        detail = fromServer(PQerrorMessage(m_conn));
    PQclear(result);
    const bool lost = PQstatus(m_conn) != CONNECTION_OK || state.startsWith(QLatin1String("08"))
                      || state == QLatin1String("57P01");
    if (lost)
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "データ領域のサーバー「%1」との接続が切れました。ネットワークと"
                           "サーバーを確かめてから、もう一度実行してください。（%2）")
                           .arg(m_place, detail));
    if (state.startsWith(QLatin1String("23")))
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral("データの整合性が保てないため、登録できません。（%1）")
                           .arg(detail));
    if (state == QLatin1String("40001") || state == QLatin1String("40P01")
        || state == QLatin1String("55P03") || state == QLatin1String("57014"))
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースは他の処理が更新中のため使えません。"
                           "しばらく待ってから、もう一度実行してください。")
                           .arg(m_place));
    if (state == QLatin1String("42501") || state.startsWith(QLatin1String("28")))
        throw ComError(ComCode::E_ACCESSDENIED,
                       interfaceName,
                       QStringLiteral("サーバー「%1」のデータベースを使う権限がありません。"
                                      "サーバーのユーザーの権限を確かめてください。（%2）")
                           .arg(m_place, detail));
    if (state == QLatin1String("42P01"))
        throw ComError(ComCode::E_FAIL,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」のデータベースにこのシステムのデータがありません。"
                           "管理ツール（qmxadmin init）でデータベースを作成してください。（%2）")
                           .arg(m_place, detail));
    if (state.startsWith(QLatin1String("53")))
        throw ComError(ComCode::E_OUTOFMEMORY,
                       interfaceName,
                       QStringLiteral(
                           "サーバー「%1」の資源（ディスク、メモリー、接続数）が不足しています。"
                           "（%2）")
                           .arg(m_place, detail));
    if (state.startsWith(QLatin1String("22")))
        throw ComError(ComCode::E_INVALIDARG,
                       interfaceName,
                       QStringLiteral("データベースに格納できない値です。（%1）").arg(detail));
    throw ComError(ComCode::E_FAIL,
                   interfaceName,
                   QStringLiteral("サーバー「%1」のデータベースの処理に失敗しました。（%2）")
                       .arg(m_place, detail));
}
