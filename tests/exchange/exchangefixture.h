/*
 * Gives each exchange test a demo company, in its demo file or moved to a throw-away server
 * database, and the means to take it through a round trip. SetUp exports it and keeps the header
 * and cells as text. A test edits cells, file() writes them as CSV, dryRun() makes a plan from the
 * bytes and apply() carries the plan out on the same data. exported() reads the database afresh,
 * so comparing two of its results shows whether an import wrote something. runAdmin() reaches the
 * same data through the command line tool.
 */
#pragma once

#include "lists/exchange/csvreader.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "suite/admin/areatransfer.h"
#include "suite/components/areadatabase.h"
#include "suite/components/changehistory.h"
#include "suite/components/componentfactory.h"
#include "tests/common/demoarea.h"
#include "tests/common/testserver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <memory>

// The demo company exported at a date, and helpers to edit the exported file's cells.
class ExchangeFixture : public ::testing::Test
{
protected:
    // A day as one number, year, month and day in a row, as in 20240401. Export, dry run and apply
    // share it, so they look at the same periods.
    static constexpr qint32 Date = QmxTest::DemoArea::ReferenceDate;

    void SetUp() override
    {
        // Needed on a server too, where it is the source of the move below.
        m_area = std::make_unique<QmxTest::DemoArea>();
        if (QmxTest::OnServer()) {
            // The same demo company moved whole onto a throw-away server database.
            QString reason;
            // Leaves only this SetUp; a derived fixture has to ask IsSkipped() before it goes on.
            if (!m_server.create(&reason))
                GTEST_SKIP() << reason.toStdString();
            {
                // The inner block ends both database objects before the factory for the target is
                // made.
                AreaDatabase source(m_area->databasePath(), QStringLiteral("test"));
                AreaDatabase target(m_server.location(), QStringLiteral("test"));
                AreaTransfer::Options options;
                options.replace = true; // the template may hold a seeded row or two
                ASSERT_TRUE(AreaTransfer::Move(source, target, options).committed);
            }
            // From here factory() and location() answer with the server copy, as both go by
            // whether this pointer is set.
            m_serverFactory = std::make_unique<SqliteComponentFactory>(m_server.location());
            m_scope = std::make_unique<ScopedComponentFactory>(*m_serverFactory);
        }
        // The default request writes UTF-8, so the reader is told to expect just that instead of
        // detecting it.
        const CsvReader::Result r = CsvReader::read(exported(), CsvReader::Utf8);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        header = r.header;
        for (const CsvReader::Row &row : r.rows)
            rows.append(row.cells);
    }

    ComponentFactory &factory() const
    {
        // Const covers the fixture only: callers can write to the database through the factory, as
        // apply() does.
        return m_serverFactory ? *m_serverFactory : m_area->factory();
    }
    // In a server run this is only the source of the move; imports go to the copy, so look for
    // their effect through factory() or location().
    const QmxTest::DemoArea &area() const { return *m_area; }
    // Where the components read: the demo file, or its copy on the test server.
    QString location() const
    {
        return m_serverFactory ? m_server.location() : m_area->databasePath();
    }

    // The employee's newest history entry, its operation, who and where checked, and the
    // columns it changed besides the transfer row's bookkeeping ones (Fm…), which are written
    // as the screen writes them.
    void checkNewestEntry(const QString &code,
                          const QString &operation,
                          ChangeEntry *entry,
                          QStringList *columns) const
    {
        // The first entry is taken as the newest, so call this before anything else changes the
        // employee. With no entry the assertion leaves this helper early and the outputs unset, so
        // the caller must check for a fatal failure.
        const QList<ChangeEntry> entries = factory().CreateChangeHistory()->ReadByCode(code);
        ASSERT_FALSE(entries.isEmpty());
        *entry = entries.first();
        EXPECT_EQ(entry->operation, operation);
        EXPECT_FALSE(entry->who.isEmpty());
        // The place is compared with at most 15 characters of the host name: "build-machine-01" is
        // expected as "build-machine-0".
        EXPECT_EQ(entry->place, QSysInfo::machineHostName().left(15));
        columns->clear();
        for (const ChangeLine &l : entry->lines) {
            if (!l.column.startsWith(QLatin1String("Fm")))
                columns->append(l.column);
        }
    }

    QByteArray exported(const EmployeeExport::Request &request = {Date, false, 0}) const
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        const auto result = EmployeeExport::Write(buffer, factory(), request);
        EXPECT_FALSE(result.writeFailed);
        return buffer.data();
    }

    qsizetype column(const char *label) const
    {
        // Labels are matched exactly. A miss records a failure, lets the test run on and returns
        // -1, which must not be used as an index.
        const qsizetype i = header.indexOf(QString::fromUtf8(label));
        EXPECT_GE(i, 0) << label;
        return i;
    }
    QString &cell(int row, const char *label) { return rows[row][column(label)]; }

    static QByteArray fileOf(const QStringList &header,
                             const QList<QStringList> &rows,
                             CsvWriter::Encoding encoding = CsvWriter::Utf8WithBom)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer ends with this block, before the buffer's bytes are taken, so nothing it
            // writes can come too late.
            CsvWriter csv(buffer, encoding);
            csv.writeRow(header);
            for (const QStringList &r : rows)
                csv.writeRow(r);
        }
        return buffer.data();
    }
    QByteArray file(CsvWriter::Encoding encoding = CsvWriter::Utf8WithBom) const
    {
        return fileOf(header, rows, encoding);
    }

    EmployeeImport::Plan dryRun(const QByteArray &bytes) const
    {
        // The reading below detects the encoding, so a test may pass file() in any encoding it can
        // write.
        EmployeeImport::Options options;
        options.referenceDate = Date;
        return EmployeeImport::DryRun(CsvReader::read(bytes, CsvReader::Auto), factory(), options);
    }
    EmployeeImport::ApplyResult apply(EmployeeImport::Plan &plan, bool whole = false) const
    {
        // The plan is passed by reference because the outcome comes back in it: a row refused
        // while applying carries its error there. With whole set, one refused row keeps the entire
        // file from being written; otherwise the rest goes through.
        EmployeeImport::Options options;
        options.referenceDate = Date;
        return whole ? EmployeeImport::ApplyWhole(plan, factory(), options)
                     : EmployeeImport::Apply(plan, factory(), options);
    }

    // Runs the real administration tool on the fixture's data; its exit code.
    int runAdmin(const QStringList &args, QString *output = nullptr) const
    {
        // The tool is expected in the same directory as the test program. A run longer than a
        // minute records a failure. The output holds all of standard output and then all of
        // standard error, so tests look for parts of it and not for their order.
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
                args + QStringList{QStringLiteral("--database"), location()});
        EXPECT_TRUE(p.waitForFinished(60000));
        if (output)
            *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }
    // The tool as of the fixture's reference date.
    int runAdminOnDate(const QStringList &args, QString *output = nullptr) const
    {
        return runAdmin(args + QStringList{QStringLiteral("--date"), QString::number(Date)}, output);
    }

    QStringList header;
    QList<QStringList> rows;

private:
    // The order matters: members are destroyed from the last to the first, so the scope goes
    // before the factory it was made from, and the factory before the server database it reads.
    std::unique_ptr<QmxTest::DemoArea> m_area;
    QmxTest::ServerDatabase m_server;
    std::unique_ptr<ComponentFactory> m_serverFactory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
};
