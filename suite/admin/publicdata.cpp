#include "suite/admin/publicdata.h"

#include "suite/components/masterwriter.h"

namespace PublicData {

void AddBanks(MasterWriter &writer, const BankData &banks)
{
    for (const BankRecord &bank : banks) {
        writer.AddBank(bank.code, bank.name, bank.kana);
        for (const BranchRecord &branch : bank.branches)
            writer.AddBranch(bank.code, branch.code, branch.name, branch.kana);
    }
}

void AddPostalCodes(MasterWriter &writer, const PostalData &codes)
{
    for (const PostalRecord &r : codes)
        writer.AddPostalCode(r.zip,
                             r.prefecture,
                             r.prefectureKana,
                             r.municipality,
                             r.municipalityKana,
                             r.town,
                             r.townKana);
}

void StoreBanks(MasterWriter &writer, const BankData &banks)
{
    writer.begin();
    try {
        writer.ClearBanks();
        AddBanks(writer, banks);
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
        AddPostalCodes(writer, codes);
        writer.commit();
    } catch (...) {
        writer.rollback();
        throw;
    }
}

} // namespace PublicData
