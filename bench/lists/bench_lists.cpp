// The worker register over the generated 1 000 000 employees: the whole register to CSV (goal
// <= 20 s at <= 200 MB), and a workplace of 10 000 workers to PDF (goal <= 15 s), each paired in
// the same round with its baseline (the same rows read and dropped), so that a loaded machine
// weighs on both alike.
#include "bench/common/benchsupport.h"
#include "bench/common/medianreport.h"
#include "lists/output/registerreport.h"
#include "suite/components/sqliteworkerregister.h"

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <optional>

namespace {

constexpr qint32 Date = 20240401;
constexpr int PdfWorkers = 10000;

// A measured series: each time(step) adds the seconds step takes.
struct Series
{
    const char *name;
    const char *unit;
    std::vector<double> values;

    template<typename Step>
    void time(Step step)
    {
        QElapsedTimer timer;
        timer.start();
        step();
        values.push_back(timer.nsecsElapsed() / 1e9);
    }
    void report() const { BenchSupport::reportMedian(name, unit, values); }
};

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The entries of the register read and dropped: what every output pays before writing.
int readAll(IWorkerRegister &source, const RegisterReport::Request &request)
{
    return RegisterReport::read(source,
                                request,
                                [](const RegisterWorkplace &, const RegisterEntry &) {})
        .entries;
}

// The first 10 000 workers of the largest workplace, as the printed register holds them.
TableDocument pdfDocument(IWorkerRegister &source, const RegisterWorkplace &workplace, bool keep)
{
    const RegisterRules::DateTexts dates(source.DateForm());
    TableDocument doc;
    doc.title = QStringLiteral("労働者名簿");
    doc.company = source.CompanyName();
    doc.dateLine = RegisterReport::dateLine(dates.form(), Date);
    doc.columns = RegisterReport::printedColumns();
    doc.sections.append(
        {QStringLiteral("事業場 %1").arg(RegisterRules::workplaceText(workplace)), {}});
    int n = 0;
    source.ReadRegister(workplace.key,
                        Date,
                        RegisterRules::RetentionYears,
                        [&](const RegisterEntry &e) {
                            if (keep)
                                doc.sections.last().rows.append(
                                    RegisterReport::printedRow(e,
                                                               dates,
                                                               RegisterRules::RetentionYears));
                            return ++n < PdfWorkers;
                        });
    return doc;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<char *> rest;
    const QString folder = BenchSupport::takeDataFolder(argc,
                                                        argv,
                                                        QStringLiteral(QMX_BENCH_DATA),
                                                        rest);
    const QString path = BenchSupport::millionDatabase(folder);
    if (path.isEmpty())
        return 1;
    const int rounds = qMax(1, qEnvironmentVariableIntValue("QMX_BENCH_ROUNDS") ?: 3);
    SqliteWorkerRegister source(path);
    QTemporaryDir out;
    RegisterReport::Request request;
    request.date = Date;

    Series read{"register_read_1m", "s", {}};
    Series csv{"register_csv_1m", "s", {}};
    int entries = 0;
    for (int round = 0; round < rounds; ++round) {
        read.time([&] { entries = readAll(source, request); });
        QFile file(out.filePath(QStringLiteral("register.csv")));
        file.open(QIODevice::WriteOnly);
        csv.time([&] {
            RegisterReport::writeCsv(source, request, file, CsvWriter::Utf8WithBom);
            file.close();
        });
        std::fprintf(stderr,
                     "round %d: read %.1f s, CSV %.1f s (%lld MB)\n",
                     round + 1,
                     read.values.back(),
                     csv.values.back(),
                     file.size() >> 20);
    }
    const double rss = peakRssMb(); // before the PDF, which keeps its pages' rows
    std::printf("register entries: %d\n", entries);
    read.report();
    csv.report();
    std::printf("figure register_csv_1m_peak_rss %.0f MB\n", rss);

    RegisterWorkplace largest;
    int most = -1;
    for (const RegisterWorkplace &w : source.Workplaces(Date)) {
        const int n = source.ReadRegister(w.key, Date, 5, [](const RegisterEntry &) {
            return true;
        });
        if (n > most) {
            most = n;
            largest = w;
        }
    }
    Series baseline{"register_read_10k", "s", {}};
    Series pdf{"register_pdf_10k", "s", {}};
    int pages = 0;
    for (int round = 0; round < rounds; ++round) {
        baseline.time([&] { pdfDocument(source, largest, false); });
        // The writer finishes its file and the rows are freed after the clock stops.
        TableDocument doc;
        std::optional<QPdfWriter> writer;
        pdf.time([&] {
            doc = pdfDocument(source, largest, true);
            writer.emplace(out.filePath(QStringLiteral("register.pdf")));
            writer->setResolution(300);
            pages = TablePages::paint(*writer, doc);
        });
        std::fprintf(stderr,
                     "round %d: read %.2f s, PDF %.1f s (%d pages)\n",
                     round + 1,
                     baseline.values.back(),
                     pdf.values.back(),
                     pages);
    }
    std::printf("workplace %s: %d workers, the first %d printed\n",
                qPrintable(largest.code),
                most,
                PdfWorkers);
    baseline.report();
    pdf.report();
    std::printf("figure register_pdf_10k_pages %d pages\n", pages);
    return 0;
}
