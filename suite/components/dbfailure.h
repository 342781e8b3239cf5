#pragma once

#include <QString>

// One kind of failure of a data area as the user reads it: the error code and the text,
// with the area's place (file or server) and the engine's own words where the text has
// room for them (%1 and %2 in that order).
struct DbFailure
{
    enum Shows { Nothing, Place, Detail, PlaceAndDetail };

    qint32 code;
    const char16_t *text;
    Shows shows;
};

[[noreturn]] void throwDbFailure(const DbFailure &failure,
                                 const QString &interfaceName,
                                 const QString &place,
                                 const QString &detail);
