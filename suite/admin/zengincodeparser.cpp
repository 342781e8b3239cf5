#include "suite/admin/zengincodeparser.h"

#include "suite/tools/qmxtools.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <stdexcept>

namespace {

bool isDigits(const QString &text, int length)
{
    return text.size() == length
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString ZenginCodeParser::DataFile(const QString &packageFolder)
{
    return QmxTools::JoinPath(packageFolder, QStringLiteral("lib/zengin-data.js"));
}

BankData ZenginCodeParser::Parse(const QByteArray &moduleText)
{
    // The module is one object literal in JSON syntax after the assignment.
    const qsizetype assign = moduleText.indexOf("module.exports");
    const qsizetype open = moduleText.indexOf('{', assign < 0 ? 0 : assign);
    const qsizetype close = moduleText.lastIndexOf('}');
    if (assign < 0 || open < 0 || close < open)
        throw std::runtime_error("zengin-data.js: no module.exports object");
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(moduleText.mid(open, close - open + 1),
                                                      &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw std::runtime_error("zengin-data.js: " + error.errorString().toStdString() + " at "
                                 + std::to_string(open + error.offset));
    BankData banks;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject bank = it.value().toObject();
        BankRecord record{bank.value(u"code").toString(it.key()),
                          bank.value(u"name").toString(),
                          bank.value(u"kana").toString(),
                          {}};
        if (!isDigits(record.code, 4))
            continue; // not a bank code: skip rather than store something unusable
        const QJsonObject branches = bank.value(u"branches").toObject();
        for (auto b = branches.begin(); b != branches.end(); ++b) {
            const QJsonObject branch = b.value().toObject();
            BranchRecord br{branch.value(u"code").toString(b.key()),
                            branch.value(u"name").toString(),
                            branch.value(u"kana").toString()};
            if (isDigits(br.code, 3))
                record.branches.append(br);
        }
        banks.append(record);
    }
    std::sort(banks.begin(), banks.end(), [](const BankRecord &a, const BankRecord &b) {
        return a.code < b.code;
    });
    return banks;
}

BankData ZenginCodeParser::ParseFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return Parse(file.readAll());
}
