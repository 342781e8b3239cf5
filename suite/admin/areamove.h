#pragma once

#include "suite/admin/areatransfer.h"

#include <QString>
#include <QTextStream>

// The administration tool's move of an embedded data area to another database (a server):
// the copy, its proof printed table by table, and the outcome.
namespace AreaMove {

// Prints the proof of a move: per table the rows and digests of both sides.
void PrintProof(QTextStream &out, const AreaTransfer::Report &report);

// Moves the file at sourcePath to the database at target; progress lines go to err.
// Answers the exit status: 0 moved and proven, 1 not moved. Throws ComError when the move is
// refused or fails (nothing is written then).
int Run(QTextStream &out,
        QTextStream &err,
        const QString &sourcePath,
        const QString &target,
        bool replace);

} // namespace AreaMove
