#pragma once

#include <QString>

// The cells of a grid that show one date: era, year, month, day and the weekday "(日)".."(土)".
struct DateCells
{
    QString era; // empty name: a Western date
    QString year;
    QString month;
    QString day;
    QString weekday; // empty name: none
};
