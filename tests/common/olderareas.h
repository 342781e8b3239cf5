#pragma once

class AreaDatabase;
class QString;

namespace QmxTest {

// The change history of a current data area brought back to the shape version 4 wrote: the
// lines in a table of their own, in their order, and an index by code instead of the ledger
// of codes. The schema version is left to the caller.
void HistoryAsInVersion4(AreaDatabase &db);

// Checks that the data area at the location has been brought to the current schema version.
void ExpectCurrentSchema(const QString &location);

} // namespace QmxTest
