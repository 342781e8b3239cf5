/*
 * Turns four JSON tables (prefectures, cities, 5-digit rows and 7-digit rows) into one list of
 * postal records. Parse unwraps the tables and feeds the rows to a PostalRows, which looks up the
 * names, collects the records and counts what it refuses. The 7-digit rows go in first, each
 * starting from the city of its 5-digit row, and the building rows follow. Malformed JSON or a
 * missing table throws, while a bad row is only counted.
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

// The name serves twice, as the file's name in the error text and as the key of the object to
// unwrap.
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

// A value that is not an array, or is too short, gives empty strings instead of an error; its code
// still counts as known in add.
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

// JSON numbers carry no leading zeros, so the code is padded back to five digits: 1101 becomes
// "01101", whose first two digits are the prefecture's key "01".
QString cityCode(const QJsonValue &v)
{
    return QStringLiteral("%1").arg(v.toInteger(), 5, 10, QLatin1Char('0'));
}

// The city of a 5-digit row: its last number (a row may name several), empty without one.
QString cityOfFive(const QJsonValue &five)
{
    QString city;
    if (five.isArray()) {
        for (const QJsonValue &item : five.toArray()) {
            if (item.isDouble())
                city = cityCode(item);
        }
    } else if (five.isDouble()) {
        city = cityCode(five);
    }
    return city;
}

// The items of a row: a list, one value, or none.
QJsonArray itemsOf(const QJsonValue &v)
{
    if (v.isArray())
        return v.toArray();
    if (v.isUndefined() || v.isNull())
        return {};
    return QJsonArray{v};
}

// The rows kept and the rows refused, against the lists of prefectures and cities.
class PostalRows
{
public:
    PostalRows(const QJsonObject &prefs, const QJsonObject &cities)
        : m_prefs(pairs(prefs))
        , m_cities(pairs(cities))
    {}

    void refuse() { ++m_refused; }
    int refused() const { return m_refused; }
    // Moves the records out, so it is called once, after the last row has been added.
    PostalData take() { return std::move(m_data); }
    void reserve(qsizetype size) { m_data.reserve(size); }

    // A 7-digit code: its towns, each under the city named last before it (to begin with the
    // city of the 5-digit row), each town of a city once.
    void addSevenDigit(const QString &zip, const QJsonValue &five, const QJsonValue &seven)
    {
        // With 13101 on the 5-digit row, a lone town name goes under "13101". For [13362, ""] the
        // number replaces that city first, and the empty town name is kept as a record. Without a
        // 5-digit row the city starts empty, and add refuses the towns that come before a number.
        QString city = cityOfFive(five);
        QSet<QString> seen;
        for (const QJsonValue &item : itemsOf(seven)) {
            if (item.isDouble()) {
                city = cityCode(item);
                continue;
            }
            // Items that are neither number nor string are skipped without being counted as
            // refused.
            if (!item.isString())
                continue;
            const QString town = item.toString();
            // The null character keeps city and town apart in the joined key. The check comes
            // before add, so a repeated town of an unknown city is refused once, not twice.
            if (seen.contains(city + u'\0' + town))
                continue;
            seen.insert(city + u'\0' + town);
            add(zip, city, town);
        }
    }

    // The towns of a 5-digit row (large buildings), stored under the 5 digits.
    void addBuildings(const QString &prefix, const QJsonValue &five)
    {
        // A row that is just a number names a city but no building, so it gives no record here.
        // [13101, "霞が関霞が関ビル"] gives one, under the prefix.
        if (!five.isArray())
            return;
        QString city;
        for (const QJsonValue &item : five.toArray()) {
            if (item.isDouble())
                city = cityCode(item);
            else if (item.isString())
                add(prefix, city, item.toString());
        }
    }

private:
    void add(const QString &zip, const QString &city, const QString &town)
    {
        // The first two digits of the city code are the prefecture's key: "13101" belongs to "13".
        // Both must be known, and the count rises for each town refused, not for each row.
        const auto c = m_cities.constFind(city);
        const auto p = m_prefs.constFind(city.left(2));
        if (c == m_cities.constEnd() || p == m_prefs.constEnd()) {
            ++m_refused;
            return;
        }
        m_data.append({zip, p->name, p->kana, c->name, c->kana, town, QString()});
    }

    const QHash<QString, Named> m_prefs;
    const QHash<QString, Named> m_cities;
    PostalData m_data;
    int m_refused = 0;
};

QStringList sortedKeys(const QJsonObject &object)
{
    QStringList keys = object.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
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
    const QJsonObject prefs = table(prefJson, "pref");
    const QJsonObject cities = table(cityJson, "city");
    PostalRows rows(prefs, cities);
    const QJsonObject zip5 = table(zip5Json, "zip5");
    const QJsonObject zip7 = table(zip7Json, "zip7");
    const QStringList zips = sortedKeys(zip7);
    // A starting size only: a code with several towns adds several records, and the building rows
    // come on top.
    rows.reserve(zips.size());
    for (const QString &zip : zips) {
        // The first five digits lead to the 5-digit row: "1000301" looks up "10003". A missing row
        // comes back as an undefined value, which cityOfFive turns into an empty city.
        if (PublicData::IsAsciiDigits(zip, 7))
            rows.addSevenDigit(zip, zip5.value(zip.left(5)), zip7.value(zip));
        else
            rows.refuse();
    }
    // Towns on a 5-digit row (large buildings) hold for every code under it.
    const QStringList prefixes = sortedKeys(zip5);
    for (const QString &prefix : prefixes) {
        if (PublicData::IsAsciiDigits(prefix, 5))
            rows.addBuildings(prefix, zip5.value(prefix));
        else
            rows.refuse();
    }
    // Written only when parsing succeeds; after an exception the caller's variable keeps its old
    // value. The count covers both loops.
    if (refused)
        *refused = rows.refused();
    return rows.take();
}

PostalData ZipcodeLookupParser::ParseFolder(const QString &masterFolder, int *refused)
{
    auto read = [&](const char *name) {
        QFile file(QmxTools::JoinPath(masterFolder, QString::fromLatin1(name)));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        return file.readAll();
    };
    // C++ leaves the order of the four reads open, so when several files are missing, which one
    // the error names is not fixed.
    return Parse(read("pref.json"), read("city.json"), read("zip5.json"), read("zip7.json"), refused);
}
