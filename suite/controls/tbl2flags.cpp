/*
 * Translates flag words into bits through one constant table, and reads kana forms back out of
 * extended style bits. Both layout parsing and attribute setting look words up here, so a new flag
 * needs a row in the table as well as its enum value.
 */
#include "suite/controls/tbl2flags.h"

#include <iterator>

namespace Tbl2 {

namespace {

struct Word
{
    FlagKind kind;
    const char *name;
    quint32 bit;
};

// The kind is part of the key because the bits overlap between kinds: TS_NOFOOT, CS_CENTER and
// CSEX_FILLZERO are all 0x0004.
constexpr Word Words[] = {
    {FlagKind::Table, "TS_EDITMODE", TS_EDITMODE},
    {FlagKind::Table, "TS_NOHEAD", TS_NOHEAD},
    {FlagKind::Table, "TS_NOFOOT", TS_NOFOOT},
    {FlagKind::Table, "TS_NOROWFRAME", TS_NOROWFRAME},
    {FlagKind::Cell, "CS_EDITABLE", CS_EDITABLE},
    {FlagKind::Cell, "CS_FIXTEXT", CS_FIXTEXT},
    {FlagKind::Cell, "CS_CENTER", CS_CENTER},
    {FlagKind::Cell, "CS_RIGHT", CS_RIGHT},
    {FlagKind::Cell, "CS_3DFRAME", CS_3DFRAME},
    {FlagKind::Cell, "CS_VCENTER", CS_VCENTER},
    {FlagKind::Cell, "CS_REFBUTTON", CS_REFBUTTON},
    {FlagKind::Cell, "CS_3DCTRL", CS_3DCTRL},
    {FlagKind::CellEx, "CSEX_COMBOBYINDEX", CSEX_COMBOBYINDEX},
    {FlagKind::CellEx, "CSEX_GEZERO", CSEX_GEZERO},
    {FlagKind::CellEx, "CSEX_FILLZERO", CSEX_FILLZERO},
    {FlagKind::CellEx, "CSEX_MODE_BUMON", CSEX_MODE_BUMON},
    {FlagKind::CellEx, "CSEX_MODE_NUMBER", CSEX_MODE_NUMBER},
    {FlagKind::CellEx, "CSEX_IME_OFF", CSEX_IME_OFF},
    {FlagKind::CellEx, "CSEX_IME_ZENKANA", CSEX_IME_ZENKANA},
    {FlagKind::CellEx, "CSEX_IME_HANKANA", CSEX_IME_HANKANA},
    {FlagKind::CellEx, "CSEX_IME_ZENHIRA", CSEX_IME_ZENHIRA},
    {FlagKind::CellEx, "CSEX_IMERECORD", CSEX_IMERECORD},
    {FlagKind::CellEx, "CSEX_LIMITCOUNT_YOMIGANA", CSEX_LIMITCOUNT_YOMIGANA},
    {FlagKind::CellEx, "CSEX_IMERECORD_ZENKANA", CSEX_IMERECORD_ZENKANA},
    {FlagKind::CellEx, "CSEX_IMERECORD_HANKANA", CSEX_IMERECORD_HANKANA},
    {FlagKind::CellEx, "CSEX_IMERECORD_HIRA", CSEX_IMERECORD_HIRA},
};

} // namespace

// The match is exact, including case and spaces, so callers trim the word first. *bit stays
// untouched when nothing matches.
bool flagBit(FlagKind kind, const QString &word, quint32 *bit)
{
    for (const Word &w : Words) {
        if (w.kind == kind && word == QLatin1String(w.name)) {
            *bit = w.bit;
            return true;
        }
    }
    return false;
}

// The order of the tests settles mixed bits: 0x0140 holds hiragana and katakana and gives 0.
int inputKanaForm(quint32 exStyle)
{
    if (exStyle & CSEX_IME_ZENHIRA)
        return 0;
    if (exStyle & CSEX_IME_ZENKANA)
        return 1;
    if (exStyle & CSEX_IME_HANKANA)
        return 2;
    return -1;
}

// CSEX_IMERECORD itself is not looked at. With 0x18000000, both katakana forms, the full-width one
// wins and gives 1.
int recordKanaForm(quint32 exStyle)
{
    if (exStyle & CSEX_IMERECORD_HIRA)
        return 0;
    if (exStyle & CSEX_IMERECORD_ZENKANA)
        return 1;
    if (exStyle & CSEX_IMERECORD_HANKANA)
        return 2;
    return -1;
}

} // namespace Tbl2
