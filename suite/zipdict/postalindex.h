#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

// The postal master held in memory for the dictionary windows: prefectures in their
// customary order (北海道 to 沖縄県), municipalities and towns in postal-code order.
// Readings are kept as stored (full-width katakana).
class PostalIndex
{
public:
    struct Town
    {
        QString zip; // 7 digits; 5 for a building whose floors have codes of their own
        QString name;
        QString kana;
        QString nameKey;
        QString readingKey;
        int municipality = 0; // index into m_municipalities
    };
    struct Municipality
    {
        QString name;
        QString kana;
        QString nameKey;
        QString readingKey;
        int prefecture = 0;
        std::vector<int> towns;
    };
    struct Prefecture
    {
        QString name;
        QString kana;
        QString nameKey;
        QString readingKey;
        std::vector<int> municipalities;
    };

    // One row of a search result: the address down to the level asked for.
    struct Hit
    {
        int prefecture = -1;
        int municipality = -1;
        int town = -1;
        QString zip; // the code to show and return (7 digits, or 5 for a building)
    };

    // Reads the whole master of the database (throws ComError when it cannot be read).
    static std::shared_ptr<const PostalIndex> Load(const QString &databasePath);
    // The index of the database, loaded again only when its master changed.
    static std::shared_ptr<const PostalIndex> Shared(const QString &databasePath);

    const Prefecture &prefecture(int i) const { return m_prefectures.at(size_t(i)); }
    const Municipality &municipality(int i) const { return m_municipalities.at(size_t(i)); }
    const Town &town(int i) const { return m_towns.at(size_t(i)); }
    int townCount() const { return int(m_towns.size()); }

    // Codes starting with the digits, in code order. A full 7-digit code that falls
    // under a building's five digits lists the building with the full code.
    QList<Hit> FindZip(const QString &digits, int limit, int *total = nullptr) const;

    // Level 0: prefectures matching the query; 1: municipalities matching the second
    // query within the prefectures matching the first; 2: towns, within both.
    QList<Hit> FindAddress(int level,
                           const QString &prefecture,
                           const QString &municipality,
                           const QString &town,
                           int limit,
                           int *total = nullptr) const;

    // The prefecture whose name begins the text (longest first), or -1.
    int PrefectureAtStart(const QString &text) const;

    // true when the master came from the built-in sample rather than an import.
    bool IsSample() const { return m_sample; }

private:
    void add(const QString &zip,
             const QString &pref,
             const QString &prefKana,
             const QString &muni,
             const QString &muniKana,
             const QString &town,
             const QString &townKana);
    void finish();

    std::vector<Prefecture> m_prefectures;
    std::vector<Municipality> m_municipalities;
    std::vector<Town> m_towns;
    std::vector<int> m_byZip; // town indices in code order
    bool m_sample = true;
    QHash<QString, int> m_prefectureByName;   // while loading
    QHash<QString, int> m_municipalityByName; // while loading: prefecture, NUL, name
};
