/*
 * Turns a DbFailure into a ComError, filling in only the values its text has room for.
 */
#include "suite/components/dbfailure.h"

#include "suite/schema/comerror.h"

void throwDbFailure(const DbFailure &failure,
                    const QString &interfaceName,
                    const QString &place,
                    const QString &detail)
{
    const QString text = QString::fromUtf16(failure.text);
    switch (failure.shows) {
    case DbFailure::Nothing:
        throw ComError(failure.code, interfaceName, text);
    case DbFailure::Place:
        throw ComError(failure.code, interfaceName, text.arg(place));
    case DbFailure::Detail:
        throw ComError(failure.code, interfaceName, text.arg(detail));
    case DbFailure::PlaceAndDetail:
        break;
    }
    // One arg() call takes both values, so a "%2" inside the place is not mistaken for the
    // detail's position.
    throw ComError(failure.code, interfaceName, text.arg(place, detail));
}
