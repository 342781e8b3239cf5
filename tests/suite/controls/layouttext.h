/*
 * Supplies the control tests with a small grid layout and a way to type any text into a widget.
 * The layout is written as a QString and then encoded to Shift-JIS bytes, the form the grid tests
 * load. Its positions, limits and flags are the source of the numbers those tests expect, so a
 * change here changes results there.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace LayoutText {

// A small layout of one body column: a caption, a string, a number, a combo by position
// and a combo by value, written as the module writes them (Shift-JIS, CR LF).
inline QString small()
{
    // Fields are separated by tabs. The number after the cell kind is the typing limit, 10 for
    // NAME0. In the YEAR line, 6W, L, 2W, L are left, top, width and height, so the cell spans 6
    // to 8 width units on the second line.
    return QStringLiteral(
        "// テーブルスタイル\t表示行数\t...\r\n"
        "TS_EDITMODE | TS_NOHEAD | TS_NOFOOT | TS_NOROWFRAME\t1\t0\t0\t0\t3L\t0\r\n"
        "// ボディ情報\r\n"
        "BODY_COL\tCOL0\t0\t0\t30W\r\n"
        "BODY_CELL\tTITLE0\tstring\t0\tCS_CENTER | CS_3DFRAME | CS_FIXTEXT\t0\t0\tNAME0\t0\t0\t6W\tL\tCOLOR_TEXT_HEADER\tCOLOR_BACK_HEADER\t0\t0\t0\t0\t0\t0\t0\t0\t氏  名\r\n"
        "BODY_CELL\tNAME0\tstring\t10\tCS_EDITABLE | CS_3DFRAME | CS_3DCTRL\tCSEX_IME_ZENHIRA | CSEX_IMERECORD\t0\t\t6W\t0\t10W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "BODY_CELL\tKANA0\tstring\t6\tCS_EDITABLE | CS_3DFRAME | CS_3DCTRL\tCSEX_LIMITCOUNT_YOMIGANA | CSEX_IME_HANKANA\t0\t\t16W\t0\t10W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "BODY_CELL\tYEAR\tnumber\t2\tCS_EDITABLE | CS_RIGHT | CS_3DFRAME | CS_3DCTRL\tCSEX_GEZERO\t0\t\t6W\tL\t2W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\tBS_NON\t0\t\r\n"
        "BODY_CELL\tGENDER\tcombo\t0\tCS_EDITABLE | CS_3DFRAME | CS_3DCTRL\tCSEX_COMBOBYINDEX\t0\t\t8W\tL\t5W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t1:男|2:女\r\n"
        "BODY_CELL\tCOND\tcombo\t0\tCS_EDITABLE|CS_3DFRAME|CS_3DCTRL\t0\t0\t\t13W\tL\t6W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t1:在職|2:休職|3:退職\t\r\n"
        "BODY_CELL\tSOSHIKI\tstring\t6\tCS_EDITABLE | CS_REFBUTTON | CS_3DFRAME | CS_3DCTRL\tCSEX_FILLZERO | CSEX_MODE_BUMON | CSEX_IME_OFF\t0\t\t6W\t2L\t6W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_BACK_SINGLE\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n"
        "BODY_CELL\tSOSHIKINAME\tstring\t0\tCS_3DFRAME | CS_3DCTRL\t0\t0\tSOSHIKI\t12W\t2L\t12W\tL\tCOLOR_TEXT_SINGLE\tCOLOR_3DFACE\t0\t0\t0\t0\t0\t0\t0\t0\t\r\n");
}

inline QByteArray sjis(const QString &text)
{
    // Shift_JIS has no value in Qt's encoding enum, so it is asked for by name and depends on the
    // codecs of the Qt build.
    QStringEncoder encoder("Shift_JIS");
    return encoder(text);
}

} // namespace LayoutText

#include <QTest>

// Types text key by key; QTest::keyClicks takes only Latin-1 letters.
inline void typeText(QWidget *widget, const QString &text)
{
    // The loop goes by UTF-16 unit, so a character outside the basic plane would arrive as two
    // events.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
