/*
 * Joins four JSON tables into flat postal records: prefectures and cities by code, and rows of
 * towns by 7-digit and 5-digit code. Within a row, a number sets the current city and the strings
 * after it are towns of that city. The 7-digit codes are handled first, in sorted order, and then
 * the towns of the 5-digit rows are appended. Rows that fail a check are counted, while a broken
 * table stops the whole parse.
 */
#include "suite/admin/zipcodelookupparser.h"

#include "suite/tools/qmxtools.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace {

// The same name serves as the file name in error messages and as the key of the object inside the
// file.
QJsonObject table(const QByteArray &json, const char *name)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error(std::string(name) + ".json: " + error.errorString().toStdString());
    const QJsonValue value = doc.object().value(QLatin1String(name));
    if (!value.isObject())
        throw std::runtime_error(std::string(name) + ".json: no \"" + name + "\" object");
    return value.toObject();
}

struct Named
{
    QString name;
    QString kana;
};

// Each value is expected to be an array of name and reading. Missing elements become empty
// strings, so a short entry is still found by its code.
QHash<QString, Named> pairs(const QJsonObject &object)
{
    QHash<QString, Named> map;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QJsonArray pair = it.value().toArray();
        map.insert(it.key(),
                   {pair.at(0).toString(), QmxTools::ConvertKana(pair.at(1).toString(), 1)});
    }
    return map;
}

QString cityCode(const QJsonValue &v)
{
    // Numbers carry no leading zeros, so the code is padded to five digits: 1101 becomes "01101",
    // whose first two digits "01" are the prefecture key.
    return QStringLiteral("%1").arg(v.toInteger(), 5, 10, QLatin1Char('0'));
}

} // namespace

QString ZipcodeLookupParser::MasterFolder(const QString &packageFolder)
{
    return QmxTools::JoinPath(packageFolder, QStringLiteral("master"));
}

PostalData ZipcodeLookupParser::Parse(const QByteArray &prefJson,
                                      const QByteArray &cityJson,
                                      const QByteArray &zip5Json,
                                      const QByteArray &zip7Json,
                                      int *refused)
{
    const QHash<QString, Named> prefs = pairs(table(prefJson, "pref"));
    const QHash<QString, Named> cities = pairs(table(cityJson, "city"));
    const QJsonObject zip5 = table(zip5Json, "zip5");
    const QJsonObject zip7 = table(zip7Json, "zip7");

    QStringList zips = zip7.keys();
    std::sort(zips.begin(), zips.end());
    PostalData data;
    data.reserve(zips.size());
    int refusedRows = 0;
    for (const QString &zip : std::as_const(zips)) {
        if (!PublicData::IsAsciiDigits(zip, 7)) {
            ++refusedRows;
            continue;
        }
        QString city;
        QSet<QString> seen;
        // Handles one item of a row. For [1101, "A", "B", 1102, "C"], towns A and B are stored
        // under city 01101 and C under 01102. Items of other types are ignored.
        auto take = [&](const QJsonValue &v) {
            if (v.isDouble()) {
                city = cityCode(v);
                return;
            }
            if (!v.isString())
                return;
            const QString town = v.toString();
            // A town repeated for the same city and code is stored once. The null character keeps
            // city and town apart in the key. The pair is remembered before the lookup, so a
            // repeated unknown one is also counted only once.
            if (seen.contains(city + u'\0' + town))
                return;
            seen.insert(city + u'\0' + town);
            const auto c = cities.constFind(city);
            const auto p = prefs.constFind(city.left(2));
            // Also reached when no number has set a city yet, since the empty code is looked up
            // like any other.
            if (c == cities.constEnd() || p == prefs.constEnd()) {
                ++refusedRows;
                return;
            }
            // The rows hold only the town's name, so its reading stays empty.
            data.append({zip, p->name, p->kana, c->name, c->kana, town, QString()});
        };
        auto row = [&](const QJsonValue &v) {
            // A row may be a list or a single value; a lone string relies on the city taken from
            // the 5-digit row.
            if (v.isArray()) {
                for (const QJsonValue &item : v.toArray())
                    take(item);
            } else if (!v.isUndefined() && !v.isNull()) {
                take(v);
            }
        };
        // Of the 5-digit row only the city counts here; its towns are stored below.
        const QJsonValue five = zip5.value(zip.left(5));
        if (five.isArray()) {
            for (const QJsonValue &item : five.toArray()) {
                if (item.isDouble())
                    city = cityCode(item);
            }
        } else if (five.isDouble()) {
            city = cityCode(five);
        }
        row(zip7.value(zip));
    }
    // Towns on a 5-digit row (large buildings) hold for every code under it; they
    // are stored under the 5 digits.
    QStringList prefixes = zip5.keys();
    std::sort(prefixes.begin(), prefixes.end());
    for (const QString &prefix : std::as_const(prefixes)) {
        const QJsonValue five = zip5.value(prefix);
        if (!PublicData::IsAsciiDigits(prefix, 5)) {
            ++refusedRows;
            continue;
        }
        // A row that is a single number names a city but no town, so there is nothing to store.
        if (!five.isArray())
            continue;
        // The city starts empty for each prefix, so a town listed before any number is looked up
        // without one and normally counted as refused.
        QString city;
        for (const QJsonValue &item : five.toArray()) {
            if (item.isDouble()) {
                city = cityCode(item);
                continue;
            }
            if (!item.isString())
                continue;
            const auto c = cities.constFind(city);
            const auto p = prefs.constFind(city.left(2));
            if (c != cities.constEnd() && p != prefs.constEnd())
                data.append(
                    {prefix, p->name, p->kana, c->name, c->kana, item.toString(), QString()});
            else
                ++refusedRows;
        }
    }
    // Written only on success; after an exception the caller's variable keeps its old value.
    if (refused)
        *refused = refusedRows;
    return data;
}

PostalData ZipcodeLookupParser::ParseFolder(const QString &masterFolder, int *refused)
{
    auto read = [&](const char *name) {
        QFile file(QmxTools::JoinPath(masterFolder, QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        return file.readAll();
    };
    // C++ leaves the order of the four reads open, so if several files are missing, the one named
    // in the error can vary.
    return Parse(read("pref.json"), read("city.json"), read("zip5.json"), read("zip7.json"), refused);
}
