/*
 * Replaces the bank or postal master through a MasterWriter. Clearing and inserting share one
 * transaction, so an exception on the way rolls both back and then reaches the caller. An empty
 * list therefore commits an empty master.
 */
#include "suite/admin/publicdata.h"

#include "suite/components/masterwriter.h"

namespace PublicData {

void StoreBanks(MasterWriter &writer, const BankData &banks)
{
    writer.begin();
    try {
        writer.ClearBanks();
        for (const BankRecord &bank : banks) {
            // The bank goes in before its branches, which refer to it by its code; a branch code
            // alone does not identify a branch.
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
