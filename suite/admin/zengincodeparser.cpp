/*
 * Turns the text of a JavaScript data module into bank records sorted by code. Parse cuts the
 * object literal out of the module, reads it as JSON and checks each bank and branch entry against
 * its key. Inconsistent entries are counted and skipped, while a file that cannot be read as a
 * whole ends in an exception.
 */
#include "suite/admin/zengincodeparser.h"

#include "suite/tools/qmxtools.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

// The entry stored under `key`, or nothing when its key or its own "code" disagree.
std::optional<QJsonObject> consistentEntry(const QString &key,
                                           const QJsonValue &value,
                                           qsizetype digits)
{
    if (!PublicData::IsAsciiDigits(key, digits) || !value.isObject())
        return std::nullopt;
    const QJsonObject entry = value.toObject();
    const QJsonValue code = entry.value(u"code");
    // An absent "code" is accepted. One that is not a string reads as empty and so never equals
    // the key: under "0001", both "0005" and the number 1 are refused.
    if (!code.isUndefined() && code.toString() != key)
        return std::nullopt;
    return entry;
}

} // namespace

QString ZenginCodeParser::DataFile(const QString &packageFolder)
{
    return QmxTools::JoinPath(packageFolder, QStringLiteral("lib/zengin-data.js"));
}

BankData ZenginCodeParser::Parse(const QByteArray &moduleText, int *refused)
{
    // The module is one object literal in JSON syntax after the assignment.
    const qsizetype assign = moduleText.indexOf("module.exports");
    const qsizetype open = moduleText.indexOf('{', assign < 0 ? 0 : assign);
    // Ending at the last brace drops the semicolon after the literal, which JSON would not accept.
    const qsizetype close = moduleText.lastIndexOf('}');
    if (assign < 0 || open < 0 || close < open)
        throw std::runtime_error("zengin-data.js: no module.exports object");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(moduleText.mid(open, close - open + 1),
                                                      &error);
    // The parser counts from the cut, so adding the brace's position gives the place in the whole
    // module: brace at 17 and error at 5 report 22.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("zengin-data.js: " + error.errorString().toStdString() + " at "
                                 + std::to_string(open + error.offset));
    BankData banks;
    int refusedEntries = 0;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto bank = consistentEntry(it.key(), it.value(), 4);
        // A refused bank counts once, and its branches are dropped without being counted.
        if (!bank) {
            ++refusedEntries;
            continue;
        }
        BankRecord record{it.key(),
                          bank->value(u"name").toString(),
                          bank->value(u"kana").toString(),
                          {}};
        // A missing or non-object "branches" gives an empty object, so the bank is kept without
        // branches.
        const QJsonObject branches = bank->value(u"branches").toObject();
        for (auto b = branches.begin(); b != branches.end(); ++b) {
            const auto branch = consistentEntry(b.key(), b.value(), 3);
            if (branch)
                record.branches.append(
                    {b.key(), branch->value(u"name").toString(), branch->value(u"kana").toString()});
            else
                ++refusedEntries;
        }
        banks.append(record);
    }
    if (refused)
        *refused = refusedEntries;
    // All codes are four ASCII digits here, so text order is also numeric order.
    std::sort(banks.begin(), banks.end(), [](const BankRecord &a, const BankRecord &b) {
        return a.code < b.code;
    });
    return banks;
}

BankData ZenginCodeParser::ParseFile(const QString &path, int *refused)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return Parse(file.readAll(), refused);
}
