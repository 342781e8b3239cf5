#pragma once

#include "suite/components/areadatabase.h"
#include "suite/components/changehistory.h"

// The change history of a data area as the employee master component wrote it.
class AreaChangeHistory : public IChangeHistory
{
public:
    explicit AreaChangeHistory(const QString &databasePath);

    QList<ChangeEntry> ReadByCode(const QString &code, qint32 from, qint32 to) override;

private:
    AreaDatabase m_db;
};
