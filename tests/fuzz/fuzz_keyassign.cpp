// Key assignment: only ASCII names parse; a parsed text gives a key, the same in any case,
// and a refused text leaves the target alone.
#include "suite/tools/qmxtools.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

void check(const QString &text)
{
    QmxTools::KeyAssign key;
    key.flags = 0xEE;
    key.virtualKey = 0xEEEE;
    if (!QmxTools::ParseKeyAssign(text, &key)) {
        FUZZ_ASSERT(key.flags == 0xEE && key.virtualKey == 0xEEEE, "refused text changed the key");
        return;
    }
    for (const QChar c : text)
        FUZZ_ASSERT(c == u'\t' || (c >= u' ' && c <= u'~'), "\"%s\" parsed", Fuzz::show(text));
    FUZZ_ASSERT((key.flags & 1) && !(key.flags & ~0x1D));
    FUZZ_ASSERT(key.virtualKey > 0 && key.virtualKey < 0x100);
    for (const QString &variant : {text.toLower(), text.toUpper()}) {
        QmxTools::KeyAssign other;
        FUZZ_ASSERT(QmxTools::ParseKeyAssign(variant, &other));
        FUZZ_ASSERT(other.flags == key.flags && other.virtualKey == key.virtualKey);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    check(Fuzz::utf8(input));
    check(Fuzz::utf16(input));
    return 0;
}
