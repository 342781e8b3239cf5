/*
 * Writes dependents as CSV rows through one CsvWriter that lives as long as the writer. The header
 * goes out in the constructor, so later calls add data rows alone; the overload taking a master
 * reads the recordset and passes it to the other one. Writing returns no status, so a caller
 * learns of a failure from flush.
 */
#include "lists/exchange/dependentsexport.h"

#include "lists/exchange/dependentcolumns.h"
#include "lists/output/csvwriter.h"
#include "suite/components/interfaces.h"
#include "suite/payroll/fuyomembers.h"

namespace DependentsExport {

Writer::Writer(QIODevice &device, int encoding)
    : m_csv(std::make_unique<CsvWriter>(device, CsvWriter::Encoding(encoding)))
{
    m_csv->writeRow(DependentColumns::Header());
}

Writer::~Writer() = default;

void Writer::write(IEmployeeMaster &master, qint32 employeeKey, const QString &code, qint32 date)
{
    write(master.ReadDependents(employeeKey, date), code, date);
}

void Writer::write(const RecordsetPtr &dependents, const QString &code, qint32 date)
{
    const QList<FuyoMember> members = FuyoMembers::FromRecordset(dependents);
    const QString dateText = QString::number(date);
    for (int i = 0; i < members.size(); ++i) {
        QStringList cells;
        for (const DependentColumns::Column &c : DependentColumns::All()) {
            switch (c.field) {
            case DependentColumns::Field::Code:
                cells.append(code);
                break;
            case DependentColumns::Field::Date:
                cells.append(dateText);
                break;
            case DependentColumns::Field::Number:
                // The number is the place in the list read, so numbering starts at 1 and has no
                // gaps.
                cells.append(QString::number(i + 1));
                break;
            // No cell at all, not an empty one: the header leaves this column out, and an extra
            // cell would shift the row against it.
            case DependentColumns::Field::Result:
                break;
            default:
                cells.append(DependentColumns::CellText(c.field, members.at(i)));
            }
        }
        m_csv->writeRow(cells);
        ++m_rows;
    }
}

bool Writer::flush()
{
    return m_csv->flush();
}

int Writer::lossyCells() const
{
    return m_csv->lossyCells();
}

} // namespace DependentsExport
