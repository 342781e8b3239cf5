#pragma once

#include <QString>
#include <QtGlobal>

class CDisplayInfo;

// Era form needs the suite's era table: without it the date cells can neither show a stored
// date nor read a typed one (both give 0), so a registration would store the dates as empty.
namespace EraTableCheck {

// True in era form (date form not 0) when the era table is missing, empty or malformed.
bool Unusable(qint16 dateForm);
// What the user is told: the table cannot be read, where it is expected, that registering is
// refused until it is back.
QString UnusableText();
// The dates the cells cannot read (birth, entry, retirement) taken back from the stored record,
// so that comparing with it sees only what the user could really change.
void KeepStoredDates(CDisplayInfo &record, const CDisplayInfo &stored);

} // namespace EraTableCheck
