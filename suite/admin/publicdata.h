#pragma once

#include <QList>
#include <QString>

#include <algorithm>

// Public masters as the importers parse them, before they are stored.
struct BranchRecord
{
    QString code;
    QString name;
    QString kana;
};

struct BankRecord
{
    QString code;
    QString name;
    QString kana;
    QList<BranchRecord> branches;
};

using BankData = QList<BankRecord>;

struct PostalRecord
{
    QString zip; // 7 digits; 5 for a town that holds for every code under them
    QString prefecture;
    QString prefectureKana; // full-width katakana
    QString municipality;
    QString municipalityKana;
    QString town;
    QString townKana;
};

using PostalData = QList<PostalRecord>;

class MasterWriter;

namespace PublicData {
// Exactly `length` characters, each 0-9 (no other script's digits, no separators).
inline bool IsAsciiDigits(const QString &text, qsizetype length)
{
    return text.size() == length
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
// Add the records to the bank (postal) master, inside the writer's transaction.
void AddBanks(MasterWriter &writer, const BankData &banks);
void AddPostalCodes(MasterWriter &writer, const PostalData &codes);
// Replace the bank (postal) master of the database with the records, in one transaction.
void StoreBanks(MasterWriter &writer, const BankData &banks);
void StorePostalCodes(MasterWriter &writer, const PostalData &codes);
} // namespace PublicData
