/*
 * Holds the postal code master in memory as prefectures, municipalities and towns that refer to
 * each other by index, and searches it by code or by address. Load() passes the rows in code order
 * to add(), which builds the three lists, and then calls finish(), which orders the prefectures
 * and prepares the code lookup; searches need both steps done. Shared() keeps one finished index
 * and loads a new one when the path or the stamp of the master differs. The indices in a Hit are
 * valid only for the index that returned it.
 */
#include "suite/zipdict/postalindex.h"

#include "suite/components/areadatabase.h"
#include "suite/zipdict/searchkeys.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace {

// The customary order of the prefectures (their administrative numbers 1 to 47).
constexpr const char16_t *PrefectureOrder[] = {
    u"北海道", u"青森県", u"岩手県", u"宮城県", u"秋田県", u"山形県",   u"福島県", u"茨城県",
    u"栃木県", u"群馬県", u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",
    u"石川県", u"福井県", u"山梨県", u"長野県", u"岐阜県", u"静岡県",   u"愛知県", u"三重県",
    u"滋賀県", u"京都府", u"大阪府", u"兵庫県", u"奈良県", u"和歌山県", u"鳥取県", u"島根県",
    u"岡山県", u"広島県", u"山口県", u"徳島県", u"香川県", u"愛媛県",   u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県", u"宮崎県", u"鹿児島県", u"沖縄県",
};

// The position in the table, so 東京都 gives 12. Names not in it all give 47, one past the last.
int customaryRank(const QString &name)
{
    const auto *begin = std::begin(PrefectureOrder);
    const auto *end = std::end(PrefectureOrder);
    const auto *it = std::find_if(begin, end, [&](const char16_t *n) {
        return name == QStringView(n);
    });
    return int(it - begin); // unknown names after the known ones
}

// A cheap summary of the master that Shared() compares to decide whether its index is still
// current, without reading all rows.
struct Stamp
{
    qint64 lastId = -1;
    qint64 rows = -1;
    bool sample = true;
    bool operator==(const Stamp &) const = default;
};

Stamp stampOf(AreaDatabase &db)
{
    Stamp stamp;
    Statement st = db.prepare("SELECT max(PostalID), count(*) FROM PostalCode");
    if (st.step()) {
        // max() over an empty table is NULL. It becomes 0, so an empty master still differs from a
        // stamp that was never filled.
        stamp.lastId = st.isNull(0) ? 0 : st.int64(0);
        stamp.rows = st.int64(1);
    }
    Statement source = db.prepare("SELECT 1 FROM Setting WHERE Name = 'PostalMasterSource'");
    // The data counts as the sample as long as no source of a full master is recorded in the
    // settings.
    stamp.sample = !source.step();
    return stamp;
}

} // namespace

std::shared_ptr<const PostalIndex> PostalIndex::Load(const QString &databasePath)
{
    AreaDatabase db(databasePath, QStringLiteral("IPostalDirectory"));
    auto index = std::make_shared<PostalIndex>();
    index->m_sample = stampOf(db).sample;
    // The order by code is a requirement: finish() takes it over as it is, and the binary searches
    // in FindZip depend on it. PostalID fixes the order of rows that share a code.
    Statement st = db.prepare(
        "SELECT ZipCode, Prefecture, PrefectureKana, Municipality, MunicipalityKana, Town, TownKana"
        " FROM PostalCode ORDER BY ZipCode, PostalID");
    while (st.step())
        index->add(st.text(0),
                   st.text(1),
                   st.text(2),
                   st.text(3),
                   st.text(4),
                   st.text(5),
                   st.text(6));
    index->finish();
    return index;
}

std::shared_ptr<const PostalIndex> PostalIndex::Shared(const QString &databasePath)
{
    // One index per process: the windows open many times over the same master.
    struct Cache
    {
        QString path;
        Stamp stamp;
        std::shared_ptr<const PostalIndex> index;
    };
    static Cache cache;
    Stamp stamp;
    {
        // The inner block ends this database object before Load() creates its own.
        AreaDatabase db(databasePath, QStringLiteral("IPostalDirectory"));
        stamp = stampOf(db);
    }
    if (!cache.index || cache.path != databasePath || !(cache.stamp == stamp)) {
        // Only the cache lets go of the former index. A window that still holds it keeps it alive,
        // and its hits stay valid.
        cache.index = Load(databasePath);
        cache.path = databasePath;
        cache.stamp = stamp;
    }
    return cache.index;
}

// Adds one town per row and creates its prefecture and municipality when they first appear; their
// kana is taken from that first row. Links are indices, not pointers, because the vectors move
// their elements as they grow.
void PostalIndex::add(const QString &zip,
                      const QString &pref,
                      const QString &prefKana,
                      const QString &muni,
                      const QString &muniKana,
                      const QString &town,
                      const QString &townKana)
{
    // Rows come in code order; the hashes only group them while the master is read.
    auto prefIt = m_prefectureByName.constFind(pref);
    if (prefIt == m_prefectureByName.constEnd()) {
        prefIt = m_prefectureByName.insert(pref, int(m_prefectures.size()));
        m_prefectures.push_back(
            {pref, prefKana, SearchKeys::NameKey(pref), SearchKeys::ReadingKey(prefKana), {}});
    }
    const int prefIndex = prefIt.value();
    // The prefecture is part of the key because municipalities in different prefectures can share
    // a name, such as 府中市. The null character keeps the two parts from running together.
    const QString muniKey = pref + QChar(0) + muni;
    auto muniIt = m_municipalityByName.constFind(muniKey);
    if (muniIt == m_municipalityByName.constEnd()) {
        muniIt = m_municipalityByName.insert(muniKey, int(m_municipalities.size()));
        m_municipalities.push_back({muni,
                                    muniKana,
                                    SearchKeys::NameKey(muni),
                                    SearchKeys::ReadingKey(muniKana),
                                    prefIndex,
                                    {}});
        m_prefectures.at(size_t(prefIndex)).municipalities.push_back(muniIt.value());
    }
    const int muniIndex = muniIt.value();
    // The size before the push below is the index the new town will get, so these two statements
    // must keep their order.
    m_municipalities.at(size_t(muniIndex)).towns.push_back(int(m_towns.size()));
    m_towns.push_back({zip,
                       town,
                       townKana,
                       SearchKeys::NameKey(town),
                       SearchKeys::ReadingKey(townKana),
                       muniIndex});
}

// To be called once, after the last add(): the hashes are emptied here, and the prefecture indices
// they held no longer apply after the sort.
void PostalIndex::finish()
{
    m_prefectureByName.clear();
    m_municipalityByName.clear();
    // Prefectures in customary order; their municipality lists keep their indices.
    std::vector<int> order(m_prefectures.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Being stable, the sort leaves prefectures of equal rank, such as unknown names, in the order
    // they were read.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return customaryRank(m_prefectures.at(size_t(a)).name)
               < customaryRank(m_prefectures.at(size_t(b)).name);
    });
    std::vector<Prefecture> sorted;
    std::vector<int> newIndex(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // Maps old positions to new ones. If 東京都 was read first and 北海道 second, order is {1, 0},
        // so newIndex[1] is 0 and newIndex[0] is 1.
        newIndex[size_t(order[i])] = int(i);
        sorted.push_back(std::move(m_prefectures[size_t(order[i])]));
    }
    m_prefectures = std::move(sorted);
    // Municipalities still carry the old prefecture index and would point to the wrong one without
    // this step.
    for (Municipality &m : m_municipalities)
        m.prefecture = newIndex[size_t(m.prefecture)];
    m_byZip.resize(m_towns.size());
    for (size_t i = 0; i < m_towns.size(); ++i)
        m_byZip[i] = int(i); // rows were read in code order
}

// Finds the codes that begin with the digits. At most limit hits are returned, but *total, if
// asked for, counts all matches. Empty digits match every row.
QList<PostalIndex::Hit> PostalIndex::FindZip(const QString &digits, int limit, int *total) const
{
    QList<Hit> hits;
    int count = 0;
    auto byZip = [&](int t) -> const QString & { return m_towns.at(size_t(t)).zip; };
    // In sorted order all codes with a common beginning stand together, starting at the first one
    // not less than the digits. For "100" that is the first code from "100" on, and the loop stops
    // at the first code that begins otherwise.
    auto first = std::lower_bound(m_byZip.begin(),
                                  m_byZip.end(),
                                  digits,
                                  [&](int t, const QString &d) { return byZip(t) < d; });
    for (auto it = first; it != m_byZip.end() && byZip(*it).startsWith(digits); ++it) {
        // count goes up whether or not the hit is kept, which is what makes the total independent
        // of the limit.
        if (count++ < limit) {
            const Town &t = m_towns.at(size_t(*it));
            hits.append({m_municipalities.at(size_t(t.municipality)).prefecture,
                         t.municipality,
                         *it,
                         t.zip});
        }
    }
    // Tried only for a complete code without a row of its own. "1006190" then looks for rows whose
    // code is exactly "10061", not for longer codes that begin with it.
    if (count == 0 && digits.size() == 7) {
        // A floor of a building: the building's row stands under its first five digits.
        const QString five = digits.left(5);
        auto it = std::lower_bound(m_byZip.begin(),
                                   m_byZip.end(),
                                   five,
                                   [&](int t, const QString &d) { return byZip(t) < d; });
        for (; it != m_byZip.end() && byZip(*it) == five; ++it) {
            if (count++ < limit) {
                const Town &t = m_towns.at(size_t(*it));
                // The hit carries the seven digits asked for, not the five of the row.
                hits.append({m_municipalities.at(size_t(t.municipality)).prefecture,
                             t.municipality,
                             *it,
                             digits});
            }
        }
    }
    if (total)
        *total = count;
    return hits;
}

// Walks down the tree and skips a whole branch as soon as its prefecture or municipality does not
// match. Level 0 returns prefectures, 1 municipalities and any other value towns; the indices
// below the level are -1 and the code is empty. Hits come in customary prefecture order, and
// within a municipality the towns follow their codes.
QList<PostalIndex::Hit> PostalIndex::FindAddress(int level,
                                                 const QString &prefecture,
                                                 const QString &municipality,
                                                 const QString &town,
                                                 int limit,
                                                 int *total) const
{
    // The typed texts go through the same key functions as the stored names in add(), so both
    // sides are comparable. This is done once, outside the loops.
    const QString pName = SearchKeys::NameKey(prefecture),
                  pRead = SearchKeys::ReadingKey(prefecture);
    const QString mName = SearchKeys::NameKey(municipality),
                  mRead = SearchKeys::ReadingKey(municipality);
    const QString tName = SearchKeys::NameKey(town), tRead = SearchKeys::ReadingKey(town);
    QList<Hit> hits;
    int count = 0;
    auto take = [&](const Hit &hit) {
        if (count++ < limit)
            hits.append(hit);
    };
    for (size_t p = 0; p < m_prefectures.size(); ++p) {
        const Prefecture &pref = m_prefectures[p];
        if (!SearchKeys::Matches(pref.nameKey, pref.readingKey, pName, pRead))
            continue;
        // Texts in the lower fields have no influence at this level.
        if (level == 0) {
            take({int(p), -1, -1, QString()});
            continue;
        }
        for (int m : pref.municipalities) {
            const Municipality &muni = m_municipalities.at(size_t(m));
            if (!SearchKeys::Matches(muni.nameKey, muni.readingKey, mName, mRead))
                continue;
            if (level == 1) {
                take({int(p), m, -1, QString()});
                continue;
            }
            for (int t : muni.towns) {
                const Town &tw = m_towns.at(size_t(t));
                if (SearchKeys::Matches(tw.nameKey, tw.readingKey, tName, tRead))
                    take({int(p), m, t, tw.zip});
            }
        }
    }
    if (total)
        *total = count;
    return hits;
}

// Needs the full stored name at the start, so "東京" does not find 東京都. If several names fit, the
// longest wins; -1 means none does.
int PostalIndex::PrefectureAtStart(const QString &text) const
{
    int best = -1;
    qsizetype bestLength = 0;
    for (size_t p = 0; p < m_prefectures.size(); ++p) {
        const QString &name = m_prefectures[p].name;
        if (!name.isEmpty() && text.startsWith(name) && name.size() > bestLength) {
            best = int(p);
            bestLength = name.size();
        }
    }
    return best;
}
