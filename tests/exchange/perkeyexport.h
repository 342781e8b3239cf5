#pragma once

#include "lists/exchange/employeeexport.h"

// The export as it read before the versions were streamed: the keys from the worker register,
// then one ReadVersion per employee and date (ReadPeriods for every period). The tests compare
// the streamed file with it byte for byte; the benchmark pairs the two.
namespace PerKeyExport {

EmployeeExport::Result Write(QIODevice &device,
                             ComponentFactory &factory,
                             const EmployeeExport::Request &request,
                             const EmployeeExport::Progress &progress = {});

} // namespace PerKeyExport
