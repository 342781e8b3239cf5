#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace QmxTools::Internal {

// A parsed profile text ([section] / key=value lines). Internal to the tools library:
// the settings readers, the writer and the era table share one parser.
class ProfileData
{
public:
    static ProfileData fromBytes(const QByteArray &bytes);
    // An unreadable or missing file gives an empty profile. The parsed text is kept
    // while the file is unchanged on disk (profilecache.cpp).
    static ProfileData fromFile(const QString &filePath);
    // Drops every kept file; called whenever this process writes a settings file.
    static void forgetCachedFiles();

    // The first value of key in the first section of that name (names case-insensitive;
    // an empty first section hides later ones of its name),
    // trimmed and with one pair of surrounding double quotes removed.
    std::optional<QString> value(const QString &section, const QString &key) const;

    // Returns bytes with key set to value: the key's line is replaced in place, else a
    // line is appended to the section, else the section is added at the end. Every other
    // line keeps its bytes; lines end in CR LF.
    static QByteArray withValue(const QByteArray &bytes,
                                const QString &section,
                                const QString &key,
                                const QString &value);
    // False for names and values that could not be read back as written (line breaks,
    // a key that would read as a header, comment or value, ...).
    static bool writable(const QString &section, const QString &key, const QString &value);

    // Section and key of every key line under a header, in file order.
    QList<std::pair<QString, QString>> keys() const;

private:
    struct Entry
    {
        int sectionIndex = 0; // headers counted from 0 in file order
        QString section;
        QString key;
        QString value;
    };
    QList<Entry> m_entries;
    QList<QString> m_sections; // header names in file order
};

} // namespace QmxTools::Internal
