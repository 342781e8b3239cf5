/*
 * Produces the employee list as a CSV file or as a printable table. Both go through walk, which
 * reads the register once, hands each entry to a sink and keeps the row count and the cancelled
 * flag. ListRules supplies titles and row texts to both outputs, so they share one column order. A
 * cancelled run keeps the rows taken so far, and the Summary tells the caller about it.
 */
#include "lists/output/listreport.h"

#include "lists/output/registerreport.h"
#include "lists/rules/listrules.h"
#include "lists/rules/registerrules.h"
#include "suite/tools/qmxtools.h"

namespace ListReport {

namespace {

// The count query is made only when there is a progress callback to show it.
Summary walk(IWorkerRegister &source,
             const EmployeeListConditions &conditions,
             qint32 date,
             const std::function<void(const RegisterEntry &)> &sink,
             const Progress &progress)
{
    Summary summary;
    const int total = progress ? source.CountList(conditions, date) : 0;
    source.ReadList(conditions, date, [&](const RegisterEntry &entry) {
        sink(entry);
        ++summary.rows;
        // Asks on every 256th row, after that row has gone to the sink: a cancel at the first
        // question leaves 256 rows in the output. If more rows arrive than were counted, the total
        // follows: 512 rows against a count of 300 reports 512 of 512.
        if (progress && (summary.rows & 0xFF) == 0
            && !progress(summary.rows, qMax(total, summary.rows))) {
            summary.cancelled = true;
            return false;
        }
        return true;
    });
    // Brings the display to its end whatever the last multiple of 256 was; the answer no longer
    // matters.
    if (progress && !summary.cancelled)
        progress(summary.rows, summary.rows);
    return summary;
}

// An open end stays blank: from "10" alone gives "10〜", to "20" alone gives "〜20".
QString range(const QString &from, const QString &to)
{
    if (from.isEmpty() && to.isEmpty())
        return QString();
    return QStringLiteral("%1〜%2").arg(from, to);
}

} // namespace

Summary writeCsv(IWorkerRegister &source,
                 const EmployeeListConditions &conditions,
                 qint32 date,
                 QIODevice &device,
                 CsvWriter::Encoding encoding,
                 const Progress &progress)
{
    const RegisterRules::DateTexts dates(source.DateForm());
    CsvWriter csv(device, encoding);
    csv.writeRow(ListRules::columnTitles());
    Summary summary = walk(
        source,
        conditions,
        date,
        [&](const RegisterEntry &entry) { csv.writeRow(ListRules::rowTexts(entry, dates)); },
        progress);
    // The last rows may still be in the buffer, so failed() is final only after this flush. The
    // writer's figures are set after walk because its result replaces the whole summary.
    csv.flush();
    summary.lossyCells = csv.lossyCells();
    summary.writeFailed = csv.failed();
    return summary;
}

QString conditionLine(const EmployeeListConditions &c)
{
    QStringList parts;
    if (const QString r = range(c.organisationFrom, c.organisationTo); !r.isEmpty())
        parts.append(QStringLiteral("組織 ") + r);
    if (const QString r = range(c.postFrom, c.postTo); !r.isEmpty())
        parts.append(QStringLiteral("役職 ") + r);
    if (c.condition > 0)
        parts.append(RegisterRules::conditionText(c.condition));
    if (!c.kanaPrefix.isEmpty())
        parts.append(QStringLiteral("フリガナ %1…").arg(c.kanaPrefix));
    // The order is added without a condition, so an unfiltered list still gets a line saying how
    // it is sorted.
    parts.append(ListRules::orderTitles().value(int(c.order)));
    return parts.join(QStringLiteral("　"));
}

TableDocument document(IWorkerRegister &source,
                       const EmployeeListConditions &conditions,
                       qint32 date,
                       Summary &summary,
                       const Progress &progress)
{
    const qint16 dateForm = source.DateForm();
    const RegisterRules::DateTexts dates(dateForm);
    TableDocument doc;
    doc.title = QStringLiteral("従業員一覧");
    doc.company = source.CompanyName();
    doc.dateLine = RegisterReport::dateLine(dateForm, date);
    doc.printedLine = QStringLiteral("作成 %1").arg(
        RegisterRules::dateText(dateForm, QmxTools::Today()));
    using L = ListRules::Column;
    // The full title list, indexed by ListRules::Column just as each row's texts are below.
    // Headings and cells both follow the order of shown, so moving an entry there moves both.
    const QStringList titles = ListRules::columnTitles();
    // The printed list leaves out the code columns of organisation and post. A date column
    // holds the widest date, "平成 30年12月28日", on one line.
    const QList<std::pair<int, double>> shown = {{L::Code, 0.9},
                                                 {L::Name, 1.1},
                                                 {L::Kana, 1.3},
                                                 {L::Gender, 0.45},
                                                 {L::Birthday, 1.3},
                                                 {L::Condition, 0.6},
                                                 {L::EnterDate, 1.3},
                                                 {L::RetireDate, 1.3},
                                                 {L::Organisation, 1.3},
                                                 {L::Post, 0.7},
                                                 {L::ZipCode, 0.8},
                                                 {L::Address, 2.4}};
    for (const auto &[column, width] : shown)
        doc.columns.append(
            {titles.at(column), width, column == L::Gender || column == L::Condition});
    doc.sections.append({conditionLine(conditions), {}});
    // This reference points into the last section, so no section may be added while the walk is
    // filling it.
    QList<QStringList> &rows = doc.sections.last().rows;
    summary = walk(
        source,
        conditions,
        date,
        [&](const RegisterEntry &entry) {
            const QStringList all = ListRules::rowTexts(entry, dates);
            QStringList row;
            for (const auto &[column, width] : shown)
                row.append(all.at(column));
            rows.append(row);
        },
        progress);
    // The head count is known only after the walk, so it is joined to the date line here; after a
    // cancel it is the number of rows actually taken.
    doc.dateLine += QStringLiteral("　%1名").arg(summary.rows);
    return doc;
}

} // namespace ListReport
