#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

// The suite's tool library: dates and eras, settings files, text measure,
// readings, code comparison, key assignment and the suite's folders.
namespace QmxTools {

// ---- Dates (yyyymmdd integers, 0 = no date) -------------------------------

int Today();
bool IsValidDate(int date);      // Gregorian, years 1 to 9999
int AddDays(int date, int days); // 0 when date is invalid or the result leaves 1..9999

// ---- Eras ------------------------------------------------------------------

struct Era
{
    int startDate = 0;    // first day of the era, yyyymmdd
    int number = 0;       // era code: 0 明治, 1 大正, ... (the 0-based combo position)
    QString name;         // 明治
    QString abbreviation; // M
};

// The era table shipped with the suite (the bytes of the default "GENGO.cfg").
QByteArray DefaultEraTable();

// The era table from "GENGO.cfg" in the program folder, in start-date order.
// Empty when the file is missing or malformed.
QList<Era> EraTable();

// Fixed 46-byte entry handed out by the enumeration.
#pragma pack(push, 2)
struct EraEntry
{
    qint32 startDate;
    qint16 number;
    char16_t name[20];
};
#pragma pack(pop)
static_assert(sizeof(EraEntry) == 46);

int GetEraCount();
// Copies up to count entries; returns how many were copied.
int GetEraEntries(EraEntry *entries, int count);

enum EraConversion { WesternToEra = 0, EraToWestern = 1 };

// WesternToEra: date is Western yyyymmdd; eraCode receives the era code and the
// result is the era-relative date (year in era * 10000 + mmdd).
// EraToWestern: eraCode and the era-relative date give the Western date.
// 0 for an unknown era, an invalid date, a date before the era's start or on or
// after the next era's start.
int ConvertEraDate(EraConversion direction, int &eraCode, int date);

// Patterns: %N era name, %n year within the era (元 for year 1), %Y Western
// year, %M month, %D day, %% a percent sign. No leading zeros.
// An invalid date, or an era field for a date no era covers, gives "".
QString FormatDate(const QString &pattern, int date);

// ---- Folders -----------------------------------------------------------------

QString SuiteHome();     // $QMX_HOME, else ~/.local/share/qmx88
QString ProgramFolder(); // <home>/BIN
QString DataFolder();    // <home>/data
QString JoinPath(const QString &folder, const QString &name);

// ---- Settings files ------------------------------------------------------
// fileFormat is completed with arg ("QMX88%04d.CFG", 3 -> "QMX880003.CFG") and
// the file lies in the suite home, unless the completed name is an absolute path.
// Section and key names are case-insensitive. Missing file or key gives the default.

QString SettingsFilePath(const QString &fileFormat, int arg);
bool ReadSettingInt(const QString &section,
                    const QString &key,
                    int defaultValue,
                    int *value,
                    const QString &fileFormat,
                    int arg);
bool WriteSettingInt(
    const QString &section, const QString &key, int value, const QString &fileFormat, int arg);
bool ReadSettingString(const QString &section,
                       const QString &key,
                       const QString &defaultValue,
                       QString *value,
                       const QString &fileFormat,
                       int arg);
// Several keys of one section in one atomic rewrite (nothing is written when none is
// writable as given, and an unchanged file is not rewritten).
bool WriteSettings(const QString &section,
                   const QList<std::pair<QString, QString>> &values,
                   const QString &fileFormat,
                   int arg);
bool WriteSettingString(const QString &section,
                        const QString &key,
                        const QString &value,
                        const QString &fileFormat,
                        int arg);

// Plain profile reads on any file path (Version.cfg, GENGO.cfg).
QString ReadProfileString(const QString &filePath,
                          const QString &section,
                          const QString &key,
                          const QString &defaultValue = QString());
int ReadProfileInt(const QString &filePath,
                   const QString &section,
                   const QString &key,
                   int defaultValue);

// ---- Text ------------------------------------------------------------------

// Half-width characters count 1, full-width 2 (the grid limits use the same measure).
int TextWidth(const QString &text);

// Reading conversion: 0 full-width hiragana, 1 full-width katakana, 2 half-width
// katakana (voiced and semi-voiced marks and ー included). The work buffer holds
// 511 characters plus its terminator: longer input and output are cut there.
constexpr int KanaBufferSize = 512;
QString ConvertKana(const QString &text, int kanaForm);

// Only the sign counts: all-digit codes compare by value, others code unit by code unit.
int CompareCodes(const QString &a,
                 const QString &b,
                 int flags = -1,
                 const QString &registryRoot = QString(),
                 const QString &registryKey = QString());

// "Shift+F4" -> flags (1 virtual key, 4 Shift, 8 Ctrl, 16 Alt) and a Win32 virtual-key code.
struct KeyAssign
{
    quint8 flags = 0;
    int virtualKey = 0;
};
bool ParseKeyAssign(const QString &text, KeyAssign *key);

} // namespace QmxTools
