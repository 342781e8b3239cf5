#pragma once

#include "suite/components/areadatabase.h"

#include <QList>
#include <QString>

#include <optional>

// Read side of the public masters that the admin tool imports: banks with their
// branches (bank-transfer sheet) and postal codes (postal-code dictionary).
// Readings come back as stored: full-width katakana.

struct BankEntry
{
    QString code;
    QString name;
    QString kana;
};

struct PostalEntry
{
    QString zip; // 7 digits, no hyphen
    QString prefecture;
    QString prefectureKana;
    QString municipality;
    QString municipalityKana;
    QString town;
    QString townKana;
};

class BankDirectory
{
public:
    explicit BankDirectory(const QString &databasePath);

    std::optional<BankEntry> FindBank(const QString &bankCode);
    std::optional<BankEntry> FindBranch(const QString &bankCode, const QString &branchCode);
    // Banks (or branches of a bank) whose reading starts with the prefix, in code order.
    QList<BankEntry> BanksByKana(const QString &kanaPrefix, int limit = 100);
    QList<BankEntry> Branches(const QString &bankCode, int limit = 1000);
    qint64 BankCount();
    qint64 BranchCount();

private:
    AreaDatabase m_db;
};

class PostalDirectory
{
public:
    explicit PostalDirectory(const QString &databasePath);

    // Every address of a postal code ("1000001" or "100-0001"), in stored order; a
    // code without its own entry takes the entry of its first five digits (large
    // buildings with one code per floor).
    QList<PostalEntry> FindZip(const QString &zip);
    // The addresses whose prefecture followed by municipality starts with the text.
    QList<PostalEntry> FindAddress(const QString &prefectureAndMunicipality, int limit = 200);
    qint64 Count();

private:
    AreaDatabase m_db;
};
