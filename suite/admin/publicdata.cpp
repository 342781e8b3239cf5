#include "suite/admin/publicdata.h"

#include "suite/components/masterwriter.h"

#include <algorithm>

namespace PublicData {

bool IsAsciiDigits(const QString &text, qsizetype length)
{
    return text.size() == length
           && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void StoreBanks(MasterWriter &writer, const BankData &banks)
{
    writer.begin();
    try {
        writer.ClearBanks();
        for (const BankRecord &bank : banks) {
            writer.AddBank(bank.code, bank.name, bank.kana);
            for (const BranchRecord &branch : bank.branches)
                writer.AddBranch(bank.code, branch.code, branch.name, branch.kana);
        }
        writer.commit();
    } catch (...) {
        writer.rollback();
        throw;
    }
}

void StorePostalCodes(MasterWriter &writer, const PostalData &codes)
{
    writer.begin();
    try {
        writer.ClearPostalCodes();
        for (const PostalRecord &r : codes)
            writer.AddPostalCode(r.zip,
                                 r.prefecture,
                                 r.prefectureKana,
                                 r.municipality,
                                 r.municipalityKana,
                                 r.town,
                                 r.townKana);
        writer.commit();
    } catch (...) {
        writer.rollback();
        throw;
    }
}

} // namespace PublicData
