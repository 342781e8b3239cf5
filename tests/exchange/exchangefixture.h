#pragma once

#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "tests/common/demoarea.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

// The demo company exported at a date, and helpers to edit the exported file's cells.
class ExchangeFixture : public ::testing::Test
{
protected:
    static constexpr qint32 Date = QmxTest::DemoArea::ReferenceDate;

    void SetUp() override
    {
        m_area = std::make_unique<QmxTest::DemoArea>();
        const CsvReader::Result r = CsvReader::read(exported(), CsvReader::Utf8);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        header = r.header;
        for (const CsvReader::Row &row : r.rows)
            rows.append(row.cells);
    }

    ComponentFactory &factory() const { return m_area->factory(); }
    const QmxTest::DemoArea &area() const { return *m_area; }

    QByteArray exported(const EmployeeExport::Request &request = {Date, false, 0}) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const auto result = EmployeeExport::Write(buffer, m_area->factory(), request);
        EXPECT_FALSE(result.writeFailed);
        return buffer.data();
    }

    qsizetype column(const char *label) const
    {
        const qsizetype i = header.indexOf(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        return i;
    }
    QString &cell(int row, const char *label) { return rows[row][column(label)]; }

    static QByteArray fileOf(const QStringList &header, const QList<QStringList> &rows)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            CsvWriter csv(buffer, CsvWriter::Utf8WithBom);
            csv.writeRow(header);
            for (const QStringList &r : rows)
                csv.writeRow(r);
        }
        return buffer.data();
    }
    QByteArray file() const { return fileOf(header, rows); }

    EmployeeImport::Plan dryRun(const QByteArray &bytes) const
    {
        EmployeeImport::Options options;
        options.referenceDate = Date;
        return EmployeeImport::DryRun(CsvReader::read(bytes, CsvReader::Auto), factory(), options);
    }
    EmployeeImport::ApplyResult apply(EmployeeImport::Plan &plan, bool whole = false) const
    {
        EmployeeImport::Options options;
        options.referenceDate = Date;
        return whole ? EmployeeImport::ApplyWhole(plan, factory(), options)
                     : EmployeeImport::Apply(plan, factory(), options);
    }

    QStringList header;
    QList<QStringList> rows;

private:
    std::unique_ptr<QmxTest::DemoArea> m_area;
};
