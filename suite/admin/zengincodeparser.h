#pragma once

#include "suite/admin/publicdata.h"

#include <QByteArray>
#include <QString>

// Reads the bank list of the npm package "zengin-code": lib/zengin-data.js, a
// CommonJS module `module.exports = { "0001": { code, name, kana, hira, roma,
// branches: { "001": { code, name, kana, ... } } }, ... };`.
class ZenginCodeParser
{
public:
    // The data file inside an unpacked package folder ("package/lib/zengin-data.js").
    static QString DataFile(const QString &packageFolder);
    // Throws std::runtime_error with a readable reason on a malformed file. An entry
    // whose key is not 4 (branch: 3) ASCII digits, or whose "code" names another
    // entry than its key, is left out and counted in `refused`.
    static BankData Parse(const QByteArray &moduleText, int *refused = nullptr);
    static BankData ParseFile(const QString &path, int *refused = nullptr);
};
