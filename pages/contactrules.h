#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <span>

class CDisplayInfo;
class IStringComponent;

// The rules of the contact page that need no widget: the cell <-> record table, guide
// numbers, the dictionary search decision, read modes, postal-code texts, the work-field
// cuts and the placement of the controls.
namespace ContactPageRules {

// ---- Cells <-> record -----------------------------------------------------------------------

enum class Grid { Address, Contact };
enum class Text { Plain, Reading };

struct CellField
{
    Grid grid;
    const char16_t *cell;
    QString CDisplayInfo::*member;
    Text kind;
};

// Every input cell of both grids with its record member (address KANA2 has none).
std::span<const CellField> cellFields();

struct Values
{
    QString zipCode;
    QString address[4]; // NAME0..NAME3
    QString reading[4]; // KANA0..KANA3 (KANA2 shows nothing)
    QString contact[4]; // NAME0..NAME3
};

QString *valueOf(Values &values, const CellField &field);
const QString *valueOf(const Values &values, const CellField &field);

// What the controls show for a record: readings through DisplayKana in the kana form.
Values valuesFromRecord(const CDisplayInfo &record, IStringComponent &strings, int kanaForm);
// The reverse copy: texts through Normalize, readings also through NormalizeKana; the
// postal code loses its trailing blanks.
void valuesToRecord(const Values &values, IStringComponent &strings, CDisplayInfo &record);

// Cells that SetEditable locks and unlocks.
QStringList editableCells(Grid grid);

// ---- Status guide ---------------------------------------------------------------------------

constexpr int GuideZipCode = 2300;
constexpr int GuideSearchByZip = 2301;
constexpr int GuideSearchByAddress = 2302;

// Guide number of an entered cell, 0 when the status text stays as it is.
int guideTextId(Grid grid, const QString &cell);

// ---- Dictionary search ----------------------------------------------------------------------

enum SearchDirection : int { ByZipCode = 0, ByAddress = 1 };

enum class SearchStep {
    NotHandled,        // Tab/Enter on a code already looked up: the key moves on
    OpenWindow,        // the dictionary window in the current direction
    OpenAddressWindow, // empty code: switch to the address search, open the window
    UniqueLookup,      // look the code up without a window, the window when not unique
};

SearchStep searchStep(bool withWindow, const QString &code, const QString &lastCode);

// The dictionary's read mode for a kana form: 0 -> 0, 1 -> 2, 2 -> 1.
int readMode(int kanaForm);
// The postal code as the unique search takes it: every "-" removed.
QString zipSearchText(const QString &code);
// A 7-digit result of the dictionary window as the field shows it: "100-0001".
QString formatZipCode(int zipCode);
// The address search's text: prefecture and municipality joined without separator.
QString addressSearchText(const QString &prefecture, const QString &municipality);
// The window's font size in points from a pixel height (made positive).
int fontPoints(int pixelHeight, int dotsPerInch);
// Removes trailing blanks (the postal code field).
QString withoutTrailingBlanks(const QString &text);

// The work field's configuration for each looked-up text (limit kind, limit, input type).
struct Cut
{
    int limitKind;
    int limit;
    int inputType; // the kana form for the readings
};
enum class Piece { Prefecture, PrefectureReading, Municipality, MunicipalityReading };
Cut cutFor(Piece piece, int kanaForm);

constexpr int ZipCodeLimit = 8;

// ---- Placement ------------------------------------------------------------------------------

struct Geometry
{
    QRect zipCaption, zipCode, dictButton, searchByZip, searchByAddress;
    QRect addressCaption, address, contactCaption, contact;
};

// Units of "Ｗ" (w, h); scrollBar the width of a vertical scroll bar.
Geometry geometry(int w, int h, int scrollBar);

} // namespace ContactPageRules
