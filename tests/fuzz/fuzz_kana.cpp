// Reading conversion: converting a converted text again changes nothing, in every form.
#include "suite/tools/qmxtools.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

// The width is computed only to run that code on the text; its result is not checked.
void checkStable(const QString &text)
{
    (void) QmxTools::TextWidth(text);
    for (int form = 0; form <= 2; ++form) {
        const QString once = QmxTools::ConvertKana(text, form);
        // The bound is strict: a result of exactly KanaBufferSize units already fails.
        FUZZ_ASSERT(once.size() < QmxTools::KanaBufferSize);
        const QString twice = QmxTools::ConvertKana(once, form);
        FUZZ_ASSERT(twice == once,
                    "form %d: \"%s\" -> \"%s\" -> \"%s\"",
                    form,
                    Fuzz::show(text),
                    Fuzz::show(once),
                    Fuzz::show(twice));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = Fuzz::bytes(data, size);
    checkStable(Fuzz::utf8(input));
    // The same bytes are decoded a second way, so one input tests two texts.
    checkStable(Fuzz::utf16(input));
    return 0;
}
