#pragma once

#include <QString>
#include <QtGlobal>

// Flag words of the grid layouts and their bits. CS_EDITABLE must stay 1 and
// CS_3DFRAME | CS_3DCTRL must stay 0x4010: the pages write these numbers.
namespace Tbl2 {

enum TableStyle : quint32 {
    TS_EDITMODE = 0x0001,
    TS_NOHEAD = 0x0002,
    TS_NOFOOT = 0x0004,
    TS_NOROWFRAME = 0x0008,
};

enum CellStyle : quint32 {
    CS_EDITABLE = 0x0001,
    CS_FIXTEXT = 0x0002,
    CS_CENTER = 0x0004,
    CS_RIGHT = 0x0008,
    CS_3DFRAME = 0x0010,
    CS_VCENTER = 0x0020,
    CS_REFBUTTON = 0x0040,
    CS_3DCTRL = 0x4000,
};

enum CellStyleEx : quint32 {
    CSEX_COMBOBYINDEX = 0x0001,
    CSEX_GEZERO = 0x0002,
    CSEX_FILLZERO = 0x0004,
    CSEX_MODE_BUMON = 0x0008,
    CSEX_MODE_NUMBER = 0x0010,
    CSEX_IME_OFF = 0x0020,
    // Input modes of reading cells, one per kana form (0 hiragana, 1 katakana, 2 half-width).
    CSEX_IME_ZENKANA = 0x0040,
    CSEX_IME_HANKANA = 0x0080,
    CSEX_IME_ZENHIRA = 0x0100,
    CSEX_IMERECORD = 0x0200,
    CSEX_LIMITCOUNT_YOMIGANA = 0x0400,
    // Form of the recorded reading, one per kana form.
    CSEX_IMERECORD_ZENKANA = 0x08000000,
    CSEX_IMERECORD_HANKANA = 0x10000000,
    CSEX_IMERECORD_HIRA = 0x20000000,
};

enum class FlagKind { Table, Cell, CellEx };

// The bit of a flag word of the given kind; false for an unknown word.
bool flagBit(FlagKind kind, const QString &word, quint32 *bit);

// Kana form (0, 1, 2) named by the input-mode bits of an extended style, or -1.
int inputKanaForm(quint32 exStyle);
// Kana form named by the recorded-reading bits, or -1.
int recordKanaForm(quint32 exStyle);

} // namespace Tbl2
