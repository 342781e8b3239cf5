#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace QmxTools::Internal {

// A parsed profile text ([section] / key=value lines). Internal to the tools library:
// the settings readers, the writer and the era table share one parser.
class ProfileData
{
public:
    static ProfileData fromBytes(const QByteArray &bytes);
    // An unreadable or missing file gives an empty profile.
    static ProfileData fromFile(const QString &filePath);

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
