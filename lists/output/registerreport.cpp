/*
 * Walks the worker register workplace by workplace and hands every entry to a sink, which either
 * writes it at once as a CSV row or collects it as a row of a printable table. One loop, read(),
 * serves both outputs: it counts, gathers the gaps and handles cancelling, while writeCsv() and
 * document() supply the sink and complete the result for their format. The gap rules feed the
 * extra CSV column, the marks in printed cells and the closing list alike.
 */
#include "lists/output/registerreport.h"

#include "suite/tools/qmxtools.h"

namespace RegisterReport {

using namespace RegisterRules;

// An empty code returns the source's list as it is, with the unassigned group if the source lists
// one. With a code, that group is left out even if its code matches, and an unknown code gives an
// empty list, so the output then has no entries.
QList<RegisterWorkplace> workplacesOf(IWorkerRegister &source, const Request &request)
{
    QList<RegisterWorkplace> list = source.Workplaces(request.date);
    if (request.workplaceCode.isEmpty())
        return list;
    QList<RegisterWorkplace> chosen;
    for (const RegisterWorkplace &w : std::as_const(list)) {
        if (w.key != RegisterWorkplace::Unassigned && w.code == request.workplaceCode)
            chosen.append(w);
    }
    return chosen;
}

Summary read(IWorkerRegister &source,
             const Request &request,
             const Sink &sink,
             const Progress &progress)
{
    Summary summary;
    // The count serves only the progress display, so without a callback this query is skipped.
    const int total = progress ? source.CountRegister(request.date) : 0;
    for (const RegisterWorkplace &workplace : workplacesOf(source, request)) {
        const int before = summary.entries;
        source.ReadRegister(workplace.key,
                            request.date,
                            request.retentionYears,
                            [&](const RegisterEntry &entry) {
                                // The entry is handed over before it is counted, so the entry at
                                // which a cancel comes is already in the output and in the totals.
                                sink(workplace, entry);
                                summary.gaps += gapsOf(entry, workplace);
                                ++summary.entries;
                                // Asked every 256 entries: a cancel answers at once, the
                                // bar moves smoothly, and a million stay cheap.
                                if (progress && (summary.entries & 0xFF) == 0
                                    && !progress(summary.entries, qMax(total, summary.entries))) {
                                    // The return value reaches only ReadRegister; the flag is what
                                    // keeps the outer loop from going on to the next workplace.
                                    summary.cancelled = true;
                                    return false;
                                }
                                return true;
                            });
        // A workplace that gave no entry is not counted; one cut short by a cancel is, if it gave
        // at least one.
        if (summary.entries > before)
            ++summary.workplaces;
        if (summary.cancelled)
            return summary;
    }
    // Ends the display at full whatever the first count was: 300 entries report at 256 and then
    // here as 300 of 300. The answer is ignored, as nothing is left to stop.
    if (progress)
        progress(summary.entries, summary.entries);
    return summary;
}

QStringList csvTitles()
{
    // The gap title stands last because writeCsv() appends the joined gaps after the cells from
    // rowTexts().
    return columnTitles() << QStringLiteral("記載漏れ");
}

Summary writeCsv(IWorkerRegister &source,
                 const Request &request,
                 QIODevice &device,
                 CsvWriter::Encoding encoding,
                 const Progress &progress)
{
    const DateTexts dates(source.DateForm());
    CsvWriter csv(device, encoding);
    // Written before anything is read, so a register without entries still gives a title row.
    csv.writeRow(csvTitles());
    Summary summary = read(
        source,
        request,
        [&](const RegisterWorkplace &workplace, const RegisterEntry &entry) {
            QStringList row = rowTexts(entry, workplace, dates, request.retentionYears);
            QStringList missing;
            for (const Gap &gap : gapsOf(entry, workplace))
                missing.append(gap.item);
            row.append(missing.join(QStringLiteral("、")));
            csv.writeRow(row);
        },
        progress);
    // Must come before failed() is asked, so that an error showing only at the flush is reported
    // too. It also runs after a cancel.
    csv.flush();
    summary.lossyCells = csv.lossyCells();
    summary.writeFailed = csv.failed();
    return summary;
}

// The order must match the cells of printedRow(), nine in both. Widths are shares of their sum,
// 13.35 here, so the career column with 2.6 takes about 19% of the table, and changing one width
// shifts all the others.
QList<TableDocument::Column> printedColumns()
{
    return {{QStringLiteral("コード\n氏名・ふりがな"), 1.55, false},
            {QStringLiteral("生年月日\n性別"), 1.3, false},
            {QStringLiteral("住所"), 1.95, false},
            {QStringLiteral("従事する\n業務の種類"), 0.95, false},
            {QStringLiteral("雇入年月日"), 1.2, false},
            {QStringLiteral("退職等の年月日\n退職等の事由"), 1.45, false},
            {QStringLiteral("死亡の年月日\n死亡の原因"), 1.3, false},
            {QStringLiteral("履歴（異動・昇進）"), 2.6, false},
            {QStringLiteral("保存期限"), 1.05, false}};
}

QStringList printedRow(const RegisterEntry &e, const DateTexts &dates, int retentionYears)
{
    // A statutory item the entry lacks is marked, never left as a silent blank.
    QStringList missing;
    // The workplace is left empty because no printed cell shows it; it stands in the section
    // heading.
    for (const Gap &gap : gapsOf(e, {}))
        missing.append(gap.item);
    // The name is compared with the gap's item text, so it must be spelled exactly as the gap
    // rules spell it, or the mark would not appear.
    const auto item = [&](const QString &name, const QString &text) {
        return missing.contains(name) ? missingMark() : text;
    };
    // Empty parts are dropped, so a cell has no blank lines: code, name and an empty kana give two
    // lines, not three.
    const auto lines = [](std::initializer_list<QString> parts) {
        QStringList kept;
        for (const QString &p : parts) {
            if (!p.isEmpty())
                kept.append(p);
        }
        return kept.join(QLatin1Char('\n'));
    };
    return {lines({e.code, item(QStringLiteral("氏名"), e.name), e.kana}),
            lines({item(QStringLiteral("生年月日"), dates.text(e.birthday)),
                   item(QStringLiteral("性別"), genderText(e.gender))}),
            item(QStringLiteral("住所"), addressText(e)),
            workKind(e),
            item(QStringLiteral("雇入年月日"), dates.text(e.enterDate)),
            lines({item(QStringLiteral("退職等の年月日"), dates.text(e.retireDate)),
                   item(QStringLiteral("退職等の事由"), e.supplement.leaveReason)}),
            lines({dates.text(e.supplement.deathDate),
                   item(QStringLiteral("死亡の原因"), e.supplement.deathCause)}),
            careerLines(e, dates).join(QLatin1Char('\n')),
            dates.text(retentionEnd(e, retentionYears))};
}

QString missingMark()
{
    return QStringLiteral("※未記入");
}

QString dateLine(qint16 dateForm, qint32 date)
{
    return QStringLiteral("基準日 %1").arg(dateText(dateForm, date));
}

QString retentionText(int years)
{
    return QStringLiteral("保存期間 %1年").arg(years);
}

TableDocument document(IWorkerRegister &source,
                       const Request &request,
                       Summary &summary,
                       const Progress &progress)
{
    const qint16 dateForm = source.DateForm();
    const DateTexts dates(dateForm);
    TableDocument doc;
    doc.title = QStringLiteral("労働者名簿");
    doc.company = source.CompanyName();
    doc.dateLine = dateLine(dateForm, request.date) + QStringLiteral("　")
                   + retentionText(request.retentionYears);
    doc.printedLine = QStringLiteral("作成 %1").arg(dateText(dateForm, QmxTools::Today()));
    doc.columns = printedColumns();
    qint32 lastKey = 0;
    summary = read(
        source,
        request,
        [&](const RegisterWorkplace &workplace, const RegisterEntry &entry) {
            // Entries arrive grouped by workplace, so a changed key opens a section, and a
            // workplace without entries gets none. The test for no sections is needed because a
            // first workplace whose key is 0 would equal the starting lastKey.
            if (doc.sections.isEmpty() || lastKey != workplace.key) {
                doc.sections.append({QStringLiteral("事業場 %1").arg(workplaceText(workplace)), {}});
                lastKey = workplace.key;
            }
            doc.sections.last().rows.append(printedRow(entry, dates, request.retentionYears));
        },
        progress);
    doc.closingTitle = QStringLiteral("記載漏れ一覧");
    for (const Gap &gap : std::as_const(summary.gaps))
        doc.closingLines.append(gapText(gap));
    // Prepended after the list is filled, so it exists only when there are gaps. The number comes
    // from the gaps themselves: 3 gaps make 4 closing lines, and the text says 3.
    if (!doc.closingLines.isEmpty())
        doc.closingLines.prepend(QStringLiteral("次の %1 件は法定の記載事項が欠けています。"
                                                "従業員の登録または名簿の補足で修正してください。")
                                     .arg(summary.gaps.size()));
    return doc;
}

} // namespace RegisterReport
