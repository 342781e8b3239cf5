/*
 * Collects town readings from jpostal script files and copies them into postal records that lack
 * one. AddFolder passes the text of each file to AddFile, which unwraps the script call, parses
 * the array inside and adds the town rows to m_byZip. Apply then only reads that map, so the files
 * have to be added first. Seven-digit records are looked up directly, five-digit ones through
 * buildingReading.
 */
#include "suite/admin/jpostalreadings.h"

#include "suite/tools/qmxtools.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <stdexcept>

namespace {

constexpr char Callback[] = "jQuery_jpostal_callback(";

QString commonPrefix(const QString &a, const QString &b)
{
    qsizetype n = 0;
    while (n < a.size() && n < b.size() && a.at(n) == b.at(n))
        ++n;
    return a.left(n);
}

} // namespace

QString JpostalReadings::JsonFolder(const QString &packageFolder)
{
    return QmxTools::JoinPath(packageFolder, QStringLiteral("json"));
}

void JpostalReadings::AddFile(const QByteArray &script)
{
    const QByteArray trimmed = script.trimmed();
    // After trimming, the callback must be the very start. Cutting at the last ')' leaves out what
    // follows it, such as a semicolon.
    const qsizetype open = trimmed.indexOf(Callback);
    const qsizetype close = trimmed.lastIndexOf(')');
    if (open != 0 || close < open)
        throw std::runtime_error("not a jpostal data file");
    QJsonParseError error;
    const qsizetype start = qsizetype(sizeof(Callback) - 1);
    const QJsonDocument doc = QJsonDocument::fromJson(trimmed.mid(start, close - start), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw std::runtime_error("jpostal data file: " + error.errorString().toStdString());
    for (const QJsonValue &value : doc.array()) {
        const QJsonArray row = value.toArray();
        if (row.size() < 9)
            continue;
        const QString code = row.at(0).toString();
        // Text in either column 4 or column 5 is enough to pass a row over.
        const bool officeRow = !row.at(4).toString().isEmpty() || !row.at(5).toString().isEmpty();
        if (code.size() != 8 || !code.startsWith(u'_') || officeRow
            || !PublicData::IsAsciiDigits(code.mid(1), 7))
            continue;
        // The key drops the underscore: "_1000001" is stored as "1000001". Several towns can share
        // a code, so they are appended.
        m_byZip[code.mid(1)].append({row.at(3).toString(), row.at(8).toString()});
        ++m_towns;
    }
}

void JpostalReadings::AddFolder(const QString &jsonFolder)
{
    const QStringList files = QDir(jsonFolder)
                                  .entryList({QStringLiteral("[0-9][0-9][0-9].json")},
                                             QDir::Files,
                                             QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no jpostal data files in " + jsonFolder.toStdString());
    for (const QString &name : files) {
        QFile file(QDir(jsonFolder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.fileName().toStdString());
        // A file that throws ends the loop, but rows of the files before it stay in the map.
        AddFile(file.readAll());
    }
}

QString JpostalReadings::buildingReading(const QString &five, const QString &name) const
{
    QString shared;
    bool first = true;
    // The map is sorted, so all codes with the same five digits are neighbours: "12345" visits
    // 1234500 to 1234599 and stops at the first other key. An exact name returns at once; names
    // that merely begin with it narrow the shared part.
    for (auto it = m_byZip.lowerBound(five); it != m_byZip.end() && it.key().startsWith(five);
         ++it) {
        for (const Town &t : it.value()) {
            if (t.name == name)
                return t.kana;
            if (!t.name.startsWith(name))
                continue;
            shared = first ? t.kana : commonPrefix(shared, t.kana);
            first = false;
        }
    }
    // What the floors share, without a floor number or a note left at its end.
    static const QRegularExpression tail(QStringLiteral("(\\(.*|[0-9]+(ｶｲ)?)$"));
    // Floors 1ｶｲ and 10ｶｲ share a stray "1" after the building's reading, which is cut here. A
    // lone floor loses its whole "1ｶｲ".
    return shared.remove(tail);
}

int JpostalReadings::Apply(PostalData &codes) const
{
    // Counted over all records before any is filled, including those that have a reading already,
    // since the single-town test below needs the full number.
    QHash<QString, int> townsOfZip;
    for (const PostalRecord &r : std::as_const(codes))
        ++townsOfZip[r.zip];
    int filled = 0;
    for (PostalRecord &r : codes) {
        if (!r.townKana.isEmpty() || r.town.isEmpty())
            continue;
        QString kana;
        if (r.zip.size() == 5) {
            kana = buildingReading(r.zip, r.town);
        } else if (const auto it = m_byZip.constFind(r.zip); it != m_byZip.constEnd()) {
            for (const Town &t : it.value()) {
                if (t.name == r.town)
                    kana = t.kana;
            }
            if (kana.isEmpty() && it.value().size() == 1 && townsOfZip.value(r.zip) == 1)
                kana = it.value().first().kana; // the same town, written differently
        }
        if (kana.isEmpty())
            continue;
        // Converted only at the end: the floor pattern in buildingReading is written in half-width
        // kana and must see the readings unconverted.
        r.townKana = QmxTools::ConvertKana(kana, 1);
        ++filled;
    }
    return filled;
}
