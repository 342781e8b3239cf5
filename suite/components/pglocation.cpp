// Where a server area is: the libpq location text, checked and described for messages.
#include "suite/components/pgconnection.h"
#include "suite/components/pgfailures.h"
#include "suite/schema/comerror.h"

#include <QRegularExpression>

#include <libpq-fe.h>

#include <vector>

namespace {

// Gives the options that the text itself sets; PQconninfoParse adds no defaults and reads neither
// environment nor service file. The list is empty both for an unreadable text and for a blank one,
// and only the first case fills error.
std::vector<std::pair<QByteArray, QByteArray>> parseOptions(const QString &location, QString *error)
{
    std::vector<std::pair<QByteArray, QByteArray>> options;
    char *message = nullptr;
    const QByteArray text = location.toUtf8();
    PQconninfoOption *parsed = PQconninfoParse(text.constData(), &message);
    if (!parsed) {
        if (error)
            *error = fromServer(message);
        // libpq allocated the message, so libpq must free it, once its text has been copied.
        PQfreemem(message);
        return options;
    }
    for (PQconninfoOption *o = parsed; o->keyword; ++o) {
        // An option written without a value, as in "host=", is dropped and so counts as not given.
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

} // namespace

// ---- Locations ---------------------------------------------------------------------

bool PgConnection::isServerLocation(const QString &location)
{
    // Recognises the key=value form by its first key: "service=hr" and " host = db" match, while
    // "/data/area.db" does not.
    static const QRegularExpression keyword(QStringLiteral("^\\s*[A-Za-z_]+\\s*="));
    return location.startsWith(QLatin1String("postgresql://"))
           || location.startsWith(QLatin1String("postgres://"))
           || keyword.match(location).hasMatch();
}

void PgConnection::checkLocation(const QString &location, const QString &interfaceName)
{
    QString error;
    const auto options = parseOptions(location, &error);
    // A blank text parses without an error but sets nothing; it is refused here too, with a
    // wording of its own in place of libpq's message.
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
