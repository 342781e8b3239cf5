// Postal list import: input = pref.json NUL city.json NUL zip5.json NUL zip7.json. Any
// text parses or fails with a reason; every kept code is 7 ASCII digits (5 for a
// building's row).
#include "suite/admin/zipcodelookupparser.h"
#include "tests/fuzz/fuzzsupport.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> in = Fuzz::parts(Fuzz::bytes(data, size), 4);
    PostalData rows;
    int refused = -1;
    try {
        rows = ZipcodeLookupParser::Parse(in.at(0), in.at(1), in.at(2), in.at(3), &refused);
    } catch (const std::runtime_error &) {
        return 0;
    }
    FUZZ_ASSERT(refused >= 0);
    for (const PostalRecord &row : rows) {
        FUZZ_ASSERT(PublicData::IsAsciiDigits(row.zip, 7) || PublicData::IsAsciiDigits(row.zip, 5),
                    "code %s kept",
                    Fuzz::show(row.zip));
    }
    return 0;
}
