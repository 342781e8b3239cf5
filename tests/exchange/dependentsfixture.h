#pragma once

#include "tests/exchange/exchangefixture.h"

#include "lists/exchange/dependentsfile.h"
#include "suite/components/interfaces.h"

#include <QBuffer>

// The demo company's employees and their dependents exported at a date, the second file
// editable as rows.
class DependentsExchange : public ExchangeFixture
{
protected:
    void SetUp() override
    {
        ExchangeFixture::SetUp();
        if (IsSkipped())
            return;
        const auto [employees, dependents] = exportedPair();
        const CsvReader::Result r = CsvReader::read(dependents, CsvReader::Utf8);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        depHeader = r.header;
        for (const CsvReader::Row &row : r.rows)
            depRows.append(row.cells);
        ASSERT_GT(depRows.size(), 3);
    }

    std::pair<QByteArray, QByteArray> exportedPair(bool everyPeriod = false, int encoding = 0) const
    {
        QBuffer employees;
        QBuffer dependents;
        employees.open(QIODevice::WriteOnly);
        dependents.open(QIODevice::WriteOnly);
        EmployeeExport::Request request{Date, everyPeriod, encoding};
        request.dependents = &dependents;
        const auto result = EmployeeExport::Write(employees, factory(), request);
        EXPECT_FALSE(result.writeFailed);
        EXPECT_EQ(result.dependents,
                  CsvReader::read(dependents.data(), CsvReader::Auto).rows.size());
        return {employees.data(), dependents.data()};
    }

    qsizetype depColumn(const char *label) const
    {
        const qsizetype i = depHeader.indexOf(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        return i;
    }
    QString &depCell(int row, const char *label) { return depRows[row][depColumn(label)]; }
    QByteArray depFile() const { return fileOf(depHeader, depRows); }

    EmployeeImport::Plan dryRunBoth(const QByteArray &employees, const QByteArray &dependents)
    {
        m_dependents = CsvReader::read(dependents, CsvReader::Auto);
        EmployeeImport::Options options;
        options.referenceDate = Date;
        options.dependents = &m_dependents;
        return EmployeeImport::DryRun(CsvReader::read(employees, CsvReader::Auto),
                                      factory(),
                                      options);
    }
    EmployeeImport::Plan dryRunBoth() { return dryRunBoth(file(), depFile()); }

    // The employee row of the file with this code.
    int rowOfCode(const QString &code) const
    {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).at(column("コード")) == code)
                return i;
        }
        return -1;
    }
    int dependentCount(const QString &code) const
    {
        auto master = factory().CreateEmployeeMaster();
        const RecordsetPtr found = master->FindCode(4, 0, code, Date);
        const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
        const RecordsetPtr rs = master->ReadDependents(key, Date);
        return rs->isEmpty() ? 0 : int(rs->recordCount());
    }

    // The rows of one employee's dependents in the file.
    QList<int> depRowsOf(const QString &code) const
    {
        QList<int> found;
        for (int i = 0; i < depRows.size(); ++i) {
            if (depRows.at(i).at(depColumn("コード")) == code)
                found.append(i);
        }
        return found;
    }
    QString firstCode() const { return depRows.first().at(depColumn("コード")); }

    QStringList depHeader;
    QList<QStringList> depRows;

private:
    CsvReader::Result m_dependents;
};
