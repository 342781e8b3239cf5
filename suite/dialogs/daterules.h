#pragma once

#include <QString>

// Rules of the date entry, free of widgets. Dates are yyyymmdd (0 = none).
namespace DateRules {

enum DateForm : int { FormEra = 1, FormWestern = 2 };

// The Western date of the entered parts; 0 when they do not make a date (in era
// form also when the date lies outside the era).
int Compose(int dateForm, int eraCode, int year, int month, int day);

struct Parts
{
    int eraCode = -1; // era form only
    int year = 0;
    int month = 0;
    int day = 0;
};
// The parts of a date in the form; all 0 (era -1) when the date is not valid.
Parts Split(int dateForm, int date);

// "(日)" … "(土)"; empty for an invalid date.
QString WeekdayText(int date);

// The date as the form writes it: "令和 6年4月1日" or "2024年4月1日".
QString DateText(int dateForm, int date);

// The year of the date as the form writes it: "令和 6年" or "2024年" (Western where no era
// covers the date).
QString YearText(int dateForm, int date);

// The date moved into the bounds (a bound of 0 is no bound).
int Clamp(int date, int lower, int upper);

enum class Check { Ok, Empty, Incomplete, NotDigits, Invalid, BeforeLower, AfterUpper };

// The texts of a date as entered.
struct Entry
{
    int eraCode = -1; // era form only
    QString year;
    QString month;
    QString day;
};

// Checks entered texts: all empty, some empty, non-digits, no such date, outside bounds.
Check CheckEntry(int dateForm, const Entry &entry, int lower, int upper, int *date);

// The message for a failed check, naming the allowed range where it matters.
QString Message(Check check, int dateForm, int lower, int upper);

} // namespace DateRules
