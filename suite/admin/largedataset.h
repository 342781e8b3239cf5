#pragma once

#include <QString>

#include <functional>

// Large data sets for measurements: the demo company's masters and N employees
// with exactly three periods each, written in bulk into a new database.
namespace LargeDataSet {
// progress(done, total). Throws when the file exists.
void Generate(const QString &databasePath,
              int employees,
              quint64 seed,
              const std::function<void(int, int)> &progress = {});
int CodeDigitsFor(int employees); // at least 6, enough for the count
} // namespace LargeDataSet
