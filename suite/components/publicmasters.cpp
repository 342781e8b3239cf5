/*
 * Looks up banks, bank branches and postal codes in the database of a data area without changing
 * it. Each directory owns its database object, opened under its own interface name, and prepares a
 * fresh statement for every call. Rows are copied into plain entries, so results stay usable after
 * the statement is gone. A single lookup without a match gives nullopt, a list lookup an empty
 * list.
 */
#include "suite/components/publicmasters.h"

namespace {

const QString &bankInterface()
{
    static const QString name = QStringLiteral("IBankDirectory");
    return name;
}

const QString &postalInterface()
{
    static const QString name = QStringLiteral("IPostalDirectory");
    return name;
}

// Reads by position: each query that uses it must select these seven columns in the field order of
// PostalEntry.
PostalEntry postalRow(const Statement &st)
{
    return {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6)};
}

} // namespace

BankDirectory::BankDirectory(const QString &databasePath)
    : m_db(databasePath, bankInterface())
{}

std::optional<BankEntry> BankDirectory::FindBank(const QString &bankCode)
{
    Statement st = m_db.prepare("SELECT BankCode, BankName, BankKana FROM Bank WHERE BankCode = ?1");
    st.bind(1, bankCode);
    if (!st.step())
        return std::nullopt;
    return BankEntry{st.text(0), st.text(1), st.text(2)};
}

std::optional<BankEntry> BankDirectory::FindBranch(const QString &bankCode,
                                                   const QString &branchCode)
{
    // The bank code is part of the lookup because a branch is identified only within its bank.
    Statement st = m_db.prepare("SELECT BranchCode, BranchName, BranchKana FROM BankBranch"
                                " WHERE BankCode = ?1 AND BranchCode = ?2");
    st.bind(1, bankCode).bind(2, branchCode);
    if (!st.step())
        return std::nullopt;
    return BankEntry{st.text(0), st.text(1), st.text(2)};
}

QList<BankEntry> BankDirectory::BanksByKana(const QString &kanaPrefix, int limit)
{
    QList<BankEntry> list;
    Statement st = m_db.prepare("SELECT BankCode, BankName, BankKana FROM Bank"
                                " WHERE qmx_prefix(BankKana, ?1) ORDER BY BankCode LIMIT ?2");
    // The limit applies after sorting, so a cut list keeps the lowest codes. SQLite takes a
    // negative limit as no limit.
    st.bind(1, kanaPrefix).bind(2, limit);
    while (st.step())
        list.append({st.text(0), st.text(1), st.text(2)});
    return list;
}

QList<BankEntry> BankDirectory::Branches(const QString &bankCode, int limit)
{
    QList<BankEntry> list;
    Statement st = m_db.prepare("SELECT BranchCode, BranchName, BranchKana FROM BankBranch"
                                " WHERE BankCode = ?1 ORDER BY BranchCode LIMIT ?2");
    st.bind(1, bankCode).bind(2, limit);
    while (st.step())
        list.append({st.text(0), st.text(1), st.text(2)});
    return list;
}

qint64 BankDirectory::BankCount()
{
    Statement st = m_db.prepare("SELECT count(*) FROM Bank");
    return st.step() ? st.int64(0) : 0;
}

qint64 BankDirectory::BranchCount()
{
    Statement st = m_db.prepare("SELECT count(*) FROM BankBranch");
    return st.step() ? st.int64(0) : 0;
}

PostalDirectory::PostalDirectory(const QString &databasePath)
    : m_db(databasePath, postalInterface())
{}

QList<PostalEntry> PostalDirectory::FindZip(const QString &zip)
{
    // "100-0001" becomes "1000001", the form the table is searched with.
    QString digits = zip;
    digits.remove(QLatin1Char('-'));
    QList<PostalEntry> list;
    Statement st = m_db.prepare(
        "SELECT ZipCode, Prefecture, PrefectureKana, Municipality, MunicipalityKana,"
        " Town, TownKana FROM PostalCode WHERE ZipCode = ?1 ORDER BY PostalID");
    st.bind(1, digits);
    while (st.step())
        list.append(postalRow(st));
    // SQLite refuses new bindings on a statement that has been stepped but not reset, and the
    // fallback runs the same one again.
    st.reset();
    // If 1006001 has no entry, 10060 is looked up; the rows found then carry 1006001 as their
    // code, not the stored five digits. Shorter or longer input gets no second try.
    if (list.isEmpty() && digits.size() == 7) {
        // A large building: one entry for all codes under its first five digits.
        st.bind(1, digits.left(5));
        while (st.step()) {
            list.append(postalRow(st));
            list.last().zip = digits;
        }
    }
    return list;
}

QList<PostalEntry> PostalDirectory::FindAddress(const QString &prefectureAndMunicipality, int limit)
{
    QList<PostalEntry> list;
    // Joining both columns lets the searched text run past the end of the prefecture into the
    // municipality. PostalID fixes the order of addresses sharing a code.
    Statement st = m_db.prepare(
        "SELECT ZipCode, Prefecture, PrefectureKana, Municipality, MunicipalityKana,"
        " Town, TownKana FROM PostalCode WHERE qmx_prefix(Prefecture || Municipality, ?1)"
        " ORDER BY ZipCode, PostalID LIMIT ?2");
    st.bind(1, prefectureAndMunicipality).bind(2, limit);
    while (st.step())
        list.append(postalRow(st));
    return list;
}

qint64 PostalDirectory::Count()
{
    Statement st = m_db.prepare("SELECT count(*) FROM PostalCode");
    return st.step() ? st.int64(0) : 0;
}
