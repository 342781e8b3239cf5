#pragma once

#include "suite/tools/qmxtools.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class CDisplayInfo;
class IStringComponent;
class QColor;
class QImage;
class QPainter;

// The rules of the basic-information page that need no widget: coded cell values,
// guide numbers, layouts and placement, era lists, input-method bits, the reading and
// abbreviation composition, the photo's scale, and the cell <-> record mapping.
namespace MainPageRules {

// ---- Coded cells (combo positions) ----------------------------------------------------------

int genderPosition(int gender);          // 2 (女) -> 1, anything else -> 0
qint16 genderFromPosition(int position); // 1 -> 2, anything else -> 1
int conditionPosition(int condition);    // 1, 2, 3 -> 0, 1, 2; anything else -> 0
qint16 conditionFromPosition(int position);
// Position 2 (退職) unlocks the retirement cells.
bool retirementUnlocked(int conditionPosition);
// The cells COND locks and unlocks; Western display has no era cell.
QStringList retirementCells(bool western);

// ---- Navigation ---------------------------------------------------------------------------

// The direction of a grid's focus-exit request: Down and Right forward, Up and Left
// backward, Tab and Enter backward with Shift.
bool backwardNavigation(int virtualKey, bool shift);

// ---- Captions -----------------------------------------------------------------------------

// "名称(&A):" as rich text with the letter after "&" underlined ("&&" is one "&").
QString mnemonicHtml(const QString &caption);

// ---- Status guide ---------------------------------------------------------------------------

// Guide text number of a cell, 0 for a cell without guidance.
int guideTextId(const QString &cell);

// ---- Layouts and placement ------------------------------------------------------------------

QString namesLayout(bool reduced);
QString personalLayout(bool western);
QString careerLayout(bool western, bool reduced);

struct Geometry
{
    QRect nameCaption, names, personalCaption, photoFrame, personal, careerCaption, career;
    bool personalShown = true; // personal grid, its caption and the photo frame
};

// Places the controls in units of "Ｗ" (w wide, h high).
Geometry geometry(int w, int h, bool reduced);
// Where the face photo is painted.
QRect photoRect(int w, int h);
// Natural size when the picture fits, else scaled down by the smaller factor; 0 for none.
double photoScale(const QSize &picture, const QSize &area);
// Paints the picture into the area (clipped, at its top-left corner, scaled by photoScale);
// the area around it (all of it for an empty picture) shows the button face colour.
void drawPhoto(QPainter &painter, const QRect &area, const QImage &picture, const QColor &face);

// ---- Era lists ------------------------------------------------------------------------------

// "1:明治|2:大正|..." from the era table; entries from 99990331 on are left out.
QString eraCellData(const QList<QmxTools::EraEntry> &entries);
// The same from the suite's era table.
QString eraCellData();

// ---- Input-method bits ----------------------------------------------------------------------

struct ImeBits
{
    quint32 name = 0;    // extended style bits of NAME0..NAME3
    quint32 reading = 0; // of KANA0..KANA3
};
ImeBits imeBits(int kanaForm);

// ---- Reading and abbreviation ---------------------------------------------------------------

constexpr int AbbreviationLimit = 14;
constexpr int AbbreviationReadingLimit = 18;

struct NameCells
{
    QString name[4];
    QString kana[4];
};

// Index 0..3 of a NAMEn cell, -1 for any other cell.
int nameIndex(const QString &cell);
// The reading cell of a name cell ("NAME1" -> "KANA1").
QString readingCellOf(const QString &nameCell);

// The reading taken from the input method's record: at most limit characters, in the
// kana form.
QString recordedReading(const QString &recorded, int limit, int kanaForm);

// NAME0 changed while 略称 and its reading are empty, or NAME1 changed while 略称 and its
// reading still are the surname's.
bool composesAbbreviation(const QString &changedCell, const NameCells &cells);

// Surname, one blank, given name (cut to the limits by the work edit afterwards).
QString joinNames(const QString &last, const QString &first);
QString withoutTrailingBlanks(const QString &text);

// ---- Cells <-> record -----------------------------------------------------------------------

struct Values
{
    NameCells names;
    int genderPosition = 0;
    int conditionPosition = 0;
    qint32 birthday = 0;
    qint32 enterDate = 0;
    qint32 retireDate = 0;
    QString soshikiCode, soshikiName, postCode, postName;
};

// What the cells show for a record: readings through DisplayKana in the kana form.
Values valuesFromRecord(const CDisplayInfo &record, IStringComponent &strings, int kanaForm);
// The reverse copy: texts through Normalize, readings also through NormalizeKana; the
// organisation and post take the remembered ids.
void valuesToRecord(const Values &values,
                    qint32 soshikiId,
                    qint32 postId,
                    IStringComponent &strings,
                    CDisplayInfo &record);

} // namespace MainPageRules
