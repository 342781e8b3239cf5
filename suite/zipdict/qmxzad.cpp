// The seven entry points of the postal-code dictionary. Nothing may leave through
// them as an exception: a failure is the "not found" or "nothing chosen" answer.
#include "suite/zipdict/qmxzad.h"
#include "suite/zipdict/add2zipdlg.h"
#include "suite/zipdict/zip2adddlg.h"
#include "suite/zipdict/zipdictstate.h"

// C linkage keeps the names unmangled, so that callers can resolve them by the plain strings in
// qmxzad.h; default visibility exports them even when the library is built with hidden symbols.
#define QMXZAD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

QString textOf(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Copies that own their data: the caller's strings must not point into this library.
void hand(QString *out, const QString &value)
{
    // A null out is skipped, so a caller can ask for just one of the two texts.
    if (out) {
        *out = value;
        // The assignment only shares the buffer of value; detach gives the caller a separate one.
        out->detach();
    }
}

// Works for both windows because their constructors take the same three arguments. An exception
// while building or running the window gives 0, the same answer as a cancelled window.
template<typename Window>
int openWindow(QWidget *parent, const char16_t *text, int pointSize)
{
    try {
        Window window(parent, textOf(text), pointSize);
        return window.Run();
    } catch (...) {
        return 0;
    }
}

} // namespace

QMXZAD_EXPORT int zadSetReadMode(int mode)
{
    return ZipDictState::Instance().SetReadMode(mode);
}

QMXZAD_EXPORT int zacSearchZip7UniqueW(const char16_t *code)
{
    try {
        return ZipDictState::Instance().SearchUnique(textOf(code));
    } catch (...) {
        return -1;
    }
}

QMXZAD_EXPORT int zacGetKenStringW(int index, QString *prefecture, QString *reading)
{
    const ZipDictState &state = ZipDictState::Instance();
    // The last result comes from a unique code search or from a choice made in a window, whichever
    // was later.
    const bool known = index == -1 && state.HasLastResult();
    hand(prefecture, known ? state.LastResult().prefecture : QString());
    // The reading is converted now, so a read mode set after the search still applies. An unknown
    // result overwrites both texts with empty ones.
    hand(reading, known ? state.Reading(state.LastResult().prefectureKana) : QString());
    return known ? 1 : 0;
}

QMXZAD_EXPORT int zacGetShikuChosonStringW(int index,
                                           int subIndex,
                                           QString *municipality,
                                           QString *reading)
{
    const ZipDictState &state = ZipDictState::Instance();
    const bool known = index == -1 && subIndex == -1 && state.HasLastResult();
    hand(municipality, known ? state.LastResult().municipality : QString());
    hand(reading, known ? state.Reading(state.LastResult().municipalityKana) : QString());
    return known ? 1 : 0;
}

QMXZAD_EXPORT int zadShowButtonIcon(int flag)
{
    // Windows read the flag while they are built, so it affects those opened afterwards.
    ZipDictState::Instance().SetButtonIcons(flag != 0);
    return 1;
}

QMXZAD_EXPORT int sOpenZip2AddFP3W(QWidget *parent, const char16_t *code, int pointSize, int, int)
{
    return openWindow<Zip2AddDlg>(parent, code, pointSize);
}

QMXZAD_EXPORT int sOpenAdd2ZipFP3W(QWidget *parent, const char16_t *address, int pointSize, int, int)
{
    return openWindow<Add2ZipDlg>(parent, address, pointSize);
}
