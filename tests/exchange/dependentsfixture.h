/*
 * Adds a second file, the employees' dependents, to the exchange fixture. SetUp exports both files
 * in one run and keeps the dependents as editable text rows beside the employee rows of the base
 * class. A test changes cells in either set, file() and depFile() turn them back into CSV, and
 * dryRunBoth() plans the import of the two together. Other helpers find an employee's rows, add a
 * new employee with a spouse to both files, or count the dependents in the database itself.
 */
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
        // A skip in the base returns only from the base's SetUp, so it is asked for right after
        // the call; without that the rest would go on in a test already skipped.
        ExchangeFixture::SetUp();
        if (IsSkipped())
            return;
        const auto [employees, dependents] = exportedPair();
        const CsvReader::Result r = CsvReader::read(dependents, CsvReader::Utf8);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        depHeader = r.header;
        for (const CsvReader::Row &row : r.rows)
            depRows.append(row.cells);
        // Tests index into these rows and firstCode() takes the first one, so at least four must
        // be there.
        ASSERT_GT(depRows.size(), 3);
    }

    std::pair<QByteArray, QByteArray> exportedPair(bool everyPeriod = false, int encoding = 0) const
    {
        // One Write fills both buffers: the employees go to the device given, the dependents to
        // the one the request points to. The pair is returned in that order.
        QBuffer employees;
        QBuffer dependents;
        employees.open(QIODevice::WriteOnly);
        dependents.open(QIODevice::WriteOnly);
        EmployeeExport::Request request{Date, everyPeriod, encoding};
        request.dependents = &dependents;
        const auto result = EmployeeExport::Write(employees, factory(), request);
        EXPECT_FALSE(result.writeFailed);
        // The count the export reports must match the rows read back from its bytes. Auto lets the
        // check work for whichever encoding was asked for.
        EXPECT_EQ(result.dependents,
                  CsvReader::read(dependents.data(), CsvReader::Auto).rows.size());
        return {employees.data(), dependents.data()};
    }

    qsizetype depColumn(const char *label) const
    {
        // The label must be the exact header text. A miss records a failure but does not stop the
        // test, and returns -1, which is no usable index.
        const qsizetype i = depHeader.indexOf(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        return i;
    }
    // Gives a reference into depRows, so an assignment edits what depFile() writes. Do not keep it
    // across an append, which may move the rows.
    QString &depCell(int row, const char *label) { return depRows[row][depColumn(label)]; }
    QByteArray depFile() const { return fileOf(depHeader, depRows); }

    EmployeeImport::Plan dryRunBoth(const QByteArray &employees, const QByteArray &dependents)
    {
        // The options take only a pointer to the parsed dependents, so these live in the fixture
        // and not in a local. The next call replaces them.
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
    int dependentCount(const QString &code, qint32 date = Date) const
    {
        // Asks the database, not the file, so a test can see what an import wrote. The code is
        // first turned into the employee's key as of the date, and the dependents are then read by
        // key at the same date.
        auto master = factory().CreateEmployeeMaster();
        const RecordsetPtr found = master->FindCode(4, 0, code, date);
        const qint32 key = found->value(QStringLiteral("EmployeeOldID")).toInt32();
        const RecordsetPtr rs = master->ReadDependents(key, date);
        return rs->isEmpty() ? 0 : int(rs->recordCount());
    }
    // A new employee of the code like the file's row, without its transfer account, and a
    // spouse for it in the dependents' rows.
    void addNewEmployeeWithSpouse(int like, const QString &code)
    {
        // Starting from a whole row fills every other cell with values the export itself produced;
        // only what makes this a different, new employee is replaced.
        QStringList fresh = rows.at(like);
        fresh[column("区分")] = QStringLiteral("新規");
        fresh[column("コード")] = code;
        fresh[column("基準日")] = QString::number(Date);
        for (const char *label : {"振込口座 銀行コード",
                                  "振込口座 支店コード",
                                  "振込口座 預金種目",
                                  "振込口座 口座番号",
                                  "振込口座 受取人名"})
            fresh[column(label)].clear();
        rows.append(fresh);
        // As many empty cells as the header has labels, since the reader refuses a row with too
        // few. Cells not set below stay empty.
        QStringList spouse(depHeader.size());
        // The code is what ties this row to the new employee in the other file.
        spouse[depColumn("コード")] = code;
        spouse[depColumn("番号")] = QStringLiteral("1");
        spouse[depColumn("区分")] = QStringLiteral("控除対象配偶者");
        spouse[depColumn("氏名")] = QStringLiteral("新井　秋子");
        spouse[depColumn("続柄")] = QStringLiteral("妻");
        depRows.append(spouse);
    }

    // The row's changes as "label: before → after".
    static QStringList changeLines(const EmployeeImport::RowPlan &row)
    {
        QStringList lines;
        for (const EmployeeImport::FieldChange &c : row.changes)
            lines.append(c.label + QStringLiteral(": ") + c.before + QStringLiteral(" → ")
                         + c.after);
        return lines;
    }

    // The rows of one employee's dependents in the file.
    QList<int> depRowsOf(const QString &code) const
    {
        // The indexes ascend and the list is empty when the employee has no dependents. When
        // removing rows by them, go from the last to the first, or the later ones shift.
        QList<int> found;
        for (int i = 0; i < depRows.size(); ++i) {
            if (depRows.at(i).at(depColumn("コード")) == code)
                found.append(i);
        }
        return found;
    }
    // An employee sure to have at least one dependent in the file.
    QString firstCode() const { return depRows.first().at(depColumn("コード")); }

    QStringList depHeader;
    QList<QStringList> depRows;

private:
    CsvReader::Result m_dependents;
};
