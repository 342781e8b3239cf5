/*
 * Answers the searches of the transfer sheet from memory. The constructor loads the banks, while
 * the branches of a bank are read on first request and then kept. Each entry carries search keys
 * computed once, so a keystroke costs a pass over ready keys and no query. Searches return
 * pointers into these lists, valid no longer than the FuriBankList itself, whereas FindBank and
 * FindBranch return copies.
 */
#include "suite/dialogs/furibanklist.h"

#include "suite/components/areadatabase.h"
#include "suite/components/publicmasters.h"
#include "suite/zipdict/searchkeys.h"

namespace {

// The keys must come from the same functions that filter applies to the query, or equal names
// would no longer match.
FuriBankList::Entry entryOf(const BankEntry &e)
{
    return {e.code, e.name, e.kana, SearchKeys::NameKey(e.name), SearchKeys::ReadingKey(e.kana)};
}

// Judges by the presence of the setting's row alone; its value is not read.
bool isSample(const QString &databasePath)
{
    AreaDatabase db(databasePath, QStringLiteral("IBankDirectory"));
    Statement st = db.prepare("SELECT 1 FROM Setting WHERE Name = 'BankMasterSource'");
    return !st.step();
}

} // namespace

FuriBankList::FuriBankList(const QString &databasePath)
    : m_directory(std::make_unique<BankDirectory>(databasePath))
{
    // Later bank lookups use this list alone, so a bank missing here cannot be found. Its order is
    // the order of the search results.
    for (const BankEntry &e : m_directory->BanksByKana(QString(), 1000000))
        m_banks.append(entryOf(e));
    m_sample = isSample(databasePath);
}

FuriBankList::~FuriBankList() = default;

QList<const FuriBankList::Entry *> FuriBankList::filter(const QList<Entry> &entries,
                                                        const QString &query,
                                                        int limit,
                                                        int *total)
{
    const QString trimmed = query.trimmed();
    const QString digits = SearchKeys::Digits(trimmed);
    // The text is a code if Digits yields as many characters as were typed; "00" then finds codes
    // that begin with 00. An empty query is not a code and goes to the key comparison.
    const bool byCode = !digits.isEmpty() && digits.size() == trimmed.size();
    const QString nameKey = SearchKeys::NameKey(trimmed);
    const QString readingKey = SearchKeys::ReadingKey(trimmed);
    QList<const Entry *> list;
    int count = 0;
    for (const Entry &e : entries) {
        const bool hit = byCode ? e.code.startsWith(digits)
                                : SearchKeys::Matches(e.nameKey, e.readingKey, nameKey, readingKey);
        // count rises for each hit, also beyond the limit: three hits with limit 1 give one entry
        // and a total of 3.
        if (hit && count++ < limit)
            list.append(&e);
    }
    if (total)
        *total = count;
    return list;
}

QList<const FuriBankList::Entry *> FuriBankList::Banks(const QString &query,
                                                       int limit,
                                                       int *total) const
{
    return filter(m_banks, query, limit, total);
}

// Not const, since the first request for a bank fills the cache.
QList<const FuriBankList::Entry *> FuriBankList::Branches(const QString &bankCode,
                                                          const QString &query,
                                                          int limit,
                                                          int *total)
{
    return filter(branchesOf(bankCode), query, limit, total);
}

// Compares the whole code, unlike the prefix search, so the caller has to pass it in its stored
// form.
std::optional<FuriBankList::Entry> FuriBankList::FindBank(const QString &code) const
{
    for (const Entry &e : m_banks) {
        if (e.code == code)
            return e;
    }
    return std::nullopt;
}

std::optional<FuriBankList::Entry> FuriBankList::FindBranch(const QString &bankCode,
                                                            const QString &code)
{
    for (const Entry &e : branchesOf(bankCode)) {
        if (e.code == code)
            return e;
    }
    return std::nullopt;
}

// The reference points into the hash, and loading another bank may move its contents; use it
// before the next call.
const QList<FuriBankList::Entry> &FuriBankList::branchesOf(const QString &bankCode)
{
    auto it = m_branches.find(bankCode);
    if (it == m_branches.end()) {
        QList<Entry> list;
        for (const BankEntry &e : m_directory->Branches(bankCode, 1000000))
            list.append(entryOf(e));
        // An empty result is cached too, so a bank without branches is not queried again.
        it = m_branches.insert(bankCode, list);
    }
    return it.value();
}
