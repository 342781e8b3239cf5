#include "suite/components/changelines.h"

#include <QJsonArray>
#include <QJsonDocument>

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

} // namespace

QString toText(const QList<ChangeLine> &lines)
{
    if (lines.isEmpty())
        return QString();
    // Written by hand: a registration's few lines cost less than building a document.
    QString out;
    out.reserve(64 * lines.size());
    out += QLatin1Char('[');
    for (const ChangeLine &l : lines) {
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
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    const QJsonArray all = doc.array();
    lines.reserve(all.size());
    for (const QJsonValue &item : all) {
        const QJsonArray l = item.toArray();
        if (l.size() != 4)
            return std::nullopt;
        for (const QJsonValue &v : l) {
            if (!v.isString())
                return std::nullopt;
        }
        lines.append(
            {l.at(0).toString(), l.at(1).toString(), l.at(2).toString(), l.at(3).toString()});
    }
    return lines;
}

} // namespace ChangeLines
