#pragma once

#include "lists/output/csvwriter.h"
#include "lists/output/tabledocument.h"
#include "lists/rules/registerrules.h"
#include "suite/components/workerregister.h"

#include <functional>

class QIODevice;

// The worker register at a reference date as the outputs need it: read workplace by workplace
// (one query each), written as CSV while it streams, or gathered into a printable document.
namespace RegisterReport {

struct Request
{
    qint32 date = 0;
    int retentionYears = RegisterRules::RetentionYears;
    QString workplaceCode; // empty: every workplace
};

struct Summary
{
    int entries = 0;
    int workplaces = 0; // with at least one entry
    QList<RegisterRules::Gap> gaps;
    bool cancelled = false;
    int lossyCells = 0; // CSV cells with characters the encoding lacks
    bool writeFailed = false;
};

// progress(done, total): entries read against the employees at the date; false stops.
using Progress = std::function<bool(int, int)>;
using Sink = std::function<void(const RegisterWorkplace &, const RegisterEntry &)>;

// The workplaces of the request (one code, or all) in code order.
QList<RegisterWorkplace> workplacesOf(IWorkerRegister &source, const Request &request);
Summary read(IWorkerRegister &source,
             const Request &request,
             const Sink &sink,
             const Progress &progress = {});

QStringList csvTitles(); // the statutory items, then the gaps of the entry
Summary writeCsv(IWorkerRegister &source,
                 const Request &request,
                 QIODevice &device,
                 CsvWriter::Encoding encoding,
                 const Progress &progress = {});

// The register as pages: one section per workplace, the gap list at the end.
TableDocument document(IWorkerRegister &source,
                       const Request &request,
                       Summary &summary,
                       const Progress &progress = {});
// The printed cells of one entry (code and name, birth and sex, ... in the page's columns).
QStringList printedRow(const RegisterEntry &entry,
                       const RegisterRules::DateTexts &dates,
                       int retentionYears);
QList<TableDocument::Column> printedColumns();

// Printed in place of a statutory item the entry lacks.
QString missingMark();

QString dateLine(qint16 dateForm, qint32 date);
QString retentionText(int years); // "保存期間 5年"

} // namespace RegisterReport
