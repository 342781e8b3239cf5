// Bank list import: any module text parses or fails with a reason; what it keeps has
// 4-digit bank and 3-digit branch codes, each once, in code order.
#include "suite/admin/zengincodeparser.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QSet>

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    BankData banks;
    int refused = -1;
    try {
        banks = ZenginCodeParser::Parse(Fuzz::bytes(data, size), &refused);
    } catch (const std::runtime_error &) {
        return 0;
    }
    FUZZ_ASSERT(refused >= 0);
    QString previous;
    for (const BankRecord &bank : banks) {
        FUZZ_ASSERT(PublicData::IsAsciiDigits(bank.code, 4), "bank %s", Fuzz::show(bank.code));
        FUZZ_ASSERT(previous < bank.code, "bank %s twice or out of order", Fuzz::show(bank.code));
        previous = bank.code;
        QSet<QString> branches;
        for (const BranchRecord &branch : bank.branches) {
            FUZZ_ASSERT(PublicData::IsAsciiDigits(branch.code, 3));
            FUZZ_ASSERT(!branches.contains(branch.code));
            branches.insert(branch.code);
        }
    }
    return 0;
}
