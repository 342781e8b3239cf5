#pragma once

#include "suite/components/interfaces.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

// Opening an employee as the document does: FindCode, ReadVersion, ReadDependents and
// ReadPeriods at the date. Answers the milliseconds; throws when the employee is not there
// with its three periods.
namespace BenchSupport {

inline double openEmployee(IEmployeeMaster &master, const QString &code, qint32 date)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const RecordsetPtr found = master.FindCode(4, 0, code, date);
    const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
    RecordsetPtr version = master.ReadVersion(key, date);
    RecordsetPtr dependents = master.ReadDependents(key, date);
    RecordsetPtr periods = master.ReadPeriods(key);
    benchmark::DoNotOptimize(dependents);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (version->isEmpty() || periods->recordCount() < 3)
        throw std::runtime_error("employee missing: " + code.toStdString());
    return ms;
}

} // namespace BenchSupport
