#include "suite/components/sqlitecomponents.h"

// The registrations inside nest in this transaction (savepoints), so that a refused one
// undoes only itself until the caller rolls the whole batch back.
void SqliteEmployeeMaster::BeginBatch()
{
    m_db.begin();
}

void SqliteEmployeeMaster::CommitBatch()
{
    m_db.commit();
}

void SqliteEmployeeMaster::RollbackBatch()
{
    m_db.rollback();
}
