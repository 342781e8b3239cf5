#pragma once

#include <QString>

#include <memory>

class AreaDatabase;

namespace QmxTest {

// Whether anyone holds the edit right on a record, seen from outside without taking it (taking
// it, even for a moment, could refuse the holder it waits for): on the embedded file the
// lock byte of the table's lock file, on a server the granted advisory lock in the database.
class EditRightProbe
{
public:
    EditRightProbe(const QString &location, const QString &table);
    ~EditRightProbe();
    EditRightProbe(const EditRightProbe &) = delete;
    EditRightProbe &operator=(const EditRightProbe &) = delete;

    bool taken(qint32 key) const;

private:
    QString m_location;
    QString m_table;
    std::unique_ptr<AreaDatabase> m_server;
};

} // namespace QmxTest
