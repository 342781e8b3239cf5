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
    // Throws std::runtime_error with a readable reason on a malformed file.
    static BankData Parse(const QByteArray &moduleText);
    static BankData ParseFile(const QString &path);
};
