#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BankDirectory;

// The bank master as the transfer sheet searches it: banks, and the branches of one
// bank, narrowed by code or by name or reading as the clerk types.
class FuriBankList
{
public:
    struct Entry
    {
        QString code;
        QString name;
        QString kana; // as stored (full-width katakana)
        QString nameKey;
        QString readingKey;
    };

    // Reads the banks of the database (throws ComError when it cannot be read).
    explicit FuriBankList(const QString &databasePath);
    ~FuriBankList();

    // Banks whose code starts with the digits typed, or whose name or reading starts
    // with the text; in code order.
    QList<const Entry *> Banks(const QString &query, int limit, int *total = nullptr) const;
    QList<const Entry *> Branches(const QString &bankCode,
                                  const QString &query,
                                  int limit,
                                  int *total = nullptr);

    std::optional<Entry> FindBank(const QString &code) const;
    std::optional<Entry> FindBranch(const QString &bankCode, const QString &code);

    // true when the master is the built-in sample rather than an import.
    bool IsSample() const { return m_sample; }

private:
    const QList<Entry> &branchesOf(const QString &bankCode);
    static QList<const Entry *> filter(const QList<Entry> &entries,
                                       const QString &query,
                                       int limit,
                                       int *total);

    std::unique_ptr<BankDirectory> m_directory;
    QList<Entry> m_banks;
    QHash<QString, QList<Entry>> m_branches;
    bool m_sample = true;
};
