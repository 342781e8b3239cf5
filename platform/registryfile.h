#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Platform {

// Read-only registry in the text form of a .reg export ("Windows Registry Editor Version 5.00"
// or "REGEDIT4", UTF-16LE with BOM or UTF-8). Only "..." string values count as text values;
// a missing or malformed file reads as absent keys.
class RegistryFile
{
public:
    // $QMX_REGISTRY, else ~/.config/qmx88/registry.reg
    static QString defaultPath();

    explicit RegistryFile(const QString &path = defaultPath());
    // The registry of a file's bytes (as read from disk).
    static RegistryFile fromBytes(const QByteArray &bytes);

    bool isValid() const { return m_valid; }
    // key: full path such as "HKEY_LOCAL_MACHINE\SOFTWARE\QMX\QMX88\CLIENT" (HKLM\ accepted);
    // name: value name, "" or "@" for the default value. Case-insensitive.
    std::optional<QString> value(const QString &key, const QString &name) const;

    static QString parseText(const QByteArray &bytes);

private:
    struct NoFile
    {};
    explicit RegistryFile(NoFile) {}
    void parse(const QString &text);

    bool m_valid = false;
    QHash<QString, QString> m_values; // "key\0name" folded to lower case -> value
};

// Convenience over the default registry file.
std::optional<QString> readRegistryString(const QString &key, const QString &name);

} // namespace Platform
