/*
 * Writes the worker register and the employee list as CSV, as PDF or as both. Run starts a Qt
 * application that needs no screen, parses the options and calls one of the two commands inside
 * guarded, so bad options and failed writes are thrown as Failure. Each command opens the data
 * through openRegister, then sends its output through writeFile, which replaces the target only
 * when the writing succeeded. Handles decides from the raw arguments whether a call belongs here
 * at all.
 */
#include "admin/listcommands.h"

#include "admin/commandargs.h"

#include "lists/output/listreport.h"
#include "lists/output/registerreport.h"
#include "lists/rules/listsettings.h"
#include "suite/components/componentfactory.h"
#include "suite/tools/qmxtools.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextStream>

#include <cstring>
#include <memory>
#include <unistd.h>

namespace ListCommands {

namespace {

using CommandArgs::dateOf;
using CommandArgs::err;
using CommandArgs::Failure;
using CommandArgs::guarded;
using CommandArgs::out;

// The factory is a temporary and is gone when this returns, so the register it creates must be
// able to work without it.
std::unique_ptr<IWorkerRegister> openRegister(const QCommandLineParser &args)
{
    return CommandArgs::factoryOf(args)->CreateWorkerRegister();
}

// Without the option the stored setting decides. Both commands call this after openRegister, when
// --home is already in QMX_HOME.
CsvWriter::Encoding encodingOf(const QCommandLineParser &args)
{
    if (!args.isSet(QStringLiteral("encoding")))
        return CsvWriter::Encoding(ListSettings::csvEncoding());
    const QString e = args.value(QStringLiteral("encoding")).toLower();
    if (e == u"utf-8" || e == u"utf8")
        return CsvWriter::Utf8WithBom;
    if (e == u"cp932" || e == u"shift_jis" || e == u"sjis")
        return CsvWriter::Cp932;
    throw Failure{QStringLiteral("--encoding takes utf-8 or cp932: %1").arg(e)};
}

// Progress on stderr, redrawn in place on a terminal.
auto progressLine(const char *what)
{
    // Asked once for the whole run, as the answer shapes every line: redrawn in place on a
    // terminal, one line each in a file or pipe.
    const bool tty = isatty(fileno(stderr));
    // The returned lambda outlives this function and may be copied; the shared pointer lets all
    // copies measure from the same start. what is kept as a bare pointer, so it has to be a
    // literal or live as long.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [=](int done, int total) {
        // Speaks only at multiples of 65536 and at the end, so that printing does not slow the
        // work: of 100000 rows, 65536 and 100000 are shown, and 0 if it is reported.
        if (done % 65536 != 0 && done != total)
            return true;
        err() << (tty ? "\r" : "") << what << ' ' << done << " / " << total << ", "
              << QString::number(timer->elapsed() / 1000.0, 'f', 1) << " s" << (tty ? "   " : "\n");
        // Moves off the redrawn line once the last count is shown, so that the next message does
        // not overwrite it.
        if (tty && done == total)
            err() << '\n';
        err().flush();
        return true;
    };
}

// The file appears whole or not at all.
template<typename Write>
void writeFile(const QString &path, Write write)
{
    // QSaveFile writes to a temporary file and puts it in place of the target at commit. When this
    // function is left by an exception before that, the temporary file is dropped and an earlier
    // target stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Failure{QStringLiteral("cannot write %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()),
                      1};
    // The order matters: when write returns false, commit is not called at all. The callers use
    // that to turn their own failures into a refused file.
    if (!write(file) || !file.commit())
        throw Failure{QStringLiteral("cannot write %1: %2")
                          .arg(QDir::toNativeSeparators(path), file.errorString()),
                      1};
}

// Paints the document into a file by way of writeFile. The PDF writer is local to the lambda, so
// it is destroyed before writeFile commits the file it writes to.
void writePdf(const QString &path, const TableDocument &doc)
{
    writeFile(path, [&](QSaveFile &file) {
        QPdfWriter pdf(&file);
        pdf.setResolution(300);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("qmxadmin"));
        // Zero pages or fewer counts as a failure: the lambda returns false and the target is not
        // replaced.
        const int pages = TablePages::paint(pdf, doc);
        if (pages > 0)
            out() << "PDF: " << pages << " pages: " << QDir::toNativeSeparators(path) << Qt::endl;
        return pages > 0;
    });
}

void reportCells(int lossy)
{
    if (lossy > 0)
        err() << lossy
              << " cells hold characters CP932 lacks; they are written as \"?\" "
                 "(UTF-8 keeps them)"
              << Qt::endl;
}

int runRegister(const QCommandLineParser &args)
{
    // Without either output there would be nothing to do, so this is refused before the data area
    // is opened.
    if (!args.isSet(QStringLiteral("csv")) && !args.isSet(QStringLiteral("pdf")))
        throw Failure{QStringLiteral("register wants --csv FILE, --pdf FILE or both")};
    RegisterReport::Request request;
    request.date = dateOf(args);
    request.workplaceCode = args.value(QStringLiteral("workplace"));
    const std::unique_ptr<IWorkerRegister> source = openRegister(args);
    // Read after openRegister, once --home is in force. The option, when given, replaces the
    // setting for this run only.
    request.retentionYears = ListSettings::retentionYears();
    if (args.isSet(QStringLiteral("retention"))) {
        // Text that is no number becomes 0 and is refused by the same test as any other wrong
        // value.
        request.retentionYears = args.value(QStringLiteral("retention")).toInt();
        if (request.retentionYears != 3 && request.retentionYears != 5)
            throw Failure{QStringLiteral("--retention takes 5 or 3")};
    }
    // A mistyped code is refused here rather than leading to a register without workplaces. It
    // depends on the date too, so the message names both, and the status is 1 because the command
    // line itself was well formed. An empty code skips the test.
    if (!request.workplaceCode.isEmpty() && RegisterReport::workplacesOf(*source, request).isEmpty())
        throw Failure{QStringLiteral("no workplace %1 at %2")
                          .arg(request.workplaceCode)
                          .arg(request.date),
                      1};
    // Declared outside both branches because the gaps are printed after them, whichever output was
    // asked for.
    RegisterReport::Summary summary;
    if (args.isSet(QStringLiteral("csv"))) {
        // Settled before writeFile opens the target, so a wrong --encoding fails with no file
        // started.
        const CsvWriter::Encoding encoding = encodingOf(args);
        writeFile(args.value(QStringLiteral("csv")), [&](QSaveFile &file) {
            summary = RegisterReport::writeCsv(*source,
                                               request,
                                               file,
                                               encoding,
                                               progressLine("register"));
            // A failed write makes writeFile throw, so the counts below are printed only for a
            // file that is in place.
            return !summary.writeFailed;
        });
        reportCells(summary.lossyCells);
        out() << "CSV: " << summary.entries << " entries in " << summary.workplaces
              << " workplaces: " << QDir::toNativeSeparators(args.value(QStringLiteral("csv")))
              << Qt::endl;
    }
    if (args.isSet(QStringLiteral("pdf"))) {
        // Collects the whole document first; the PDF file is not opened until this has succeeded.
        const TableDocument doc = RegisterReport::document(*source,
                                                           request,
                                                           summary,
                                                           progressLine("register"));
        writePdf(args.value(QStringLiteral("pdf")), doc);
    }
    // The gaps go where the clerk sees them: the end of the output and here.
    for (const RegisterRules::Gap &gap : std::as_const(summary.gaps))
        err() << RegisterRules::gapText(gap) << Qt::endl;
    // The count goes to stdout, the gaps themselves to stderr. Missing items do not make the
    // command fail.
    out() << summary.gaps.size() << " items missing" << Qt::endl;
    return 0;
}

// Turns the list options into conditions. Options not given arrive as empty strings, and the
// condition field keeps its default without --status.
EmployeeListConditions conditionsOf(const QCommandLineParser &args)
{
    EmployeeListConditions c;
    c.organisationFrom = args.value(QStringLiteral("organisation-from"));
    c.organisationTo = args.value(QStringLiteral("organisation-to"));
    c.postFrom = args.value(QStringLiteral("post-from"));
    c.postTo = args.value(QStringLiteral("post-to"));
    c.kanaPrefix = args.value(QStringLiteral("kana"));
    if (args.isSet(QStringLiteral("status"))) {
        c.condition = qint16(args.value(QStringLiteral("status")).toInt());
        if (c.condition < 1 || c.condition > 3)
            throw Failure{QStringLiteral("--status takes 1 (在職), 2 (休職) or 3 (退職)")};
    }
    // The position in this list is cast to EmployeeListConditions::Order below, so it must follow
    // the order of that enumeration: "code" gives 0, "organisation" gives 2. A new order has to be
    // added in both.
    const QStringList orders{QStringLiteral("code"),
                             QStringLiteral("kana"),
                             QStringLiteral("organisation"),
                             QStringLiteral("organisation-kana"),
                             QStringLiteral("post")};
    const qsizetype order = orders.indexOf(args.value(QStringLiteral("order")));
    // indexOf gives -1 for an unknown word. Without --order the parser supplies "code", so leaving
    // the option out does not end up here.
    if (order < 0)
        throw Failure{
            QStringLiteral("--order takes one of: %1").arg(orders.join(QStringLiteral(", ")))};
    c.order = EmployeeListConditions::Order(order);
    return c;
}

int runList(const QCommandLineParser &args)
{
    // Date and conditions are read first, so a usage error is reported before the data area is
    // opened.
    const qint32 date = dateOf(args);
    const EmployeeListConditions conditions = conditionsOf(args);
    const std::unique_ptr<IWorkerRegister> source = openRegister(args);
    // The two outputs are independent: each goes through the data on its own and has its own
    // summary. Unlike runRegister, nothing here insists on one of them, as Handles lets a list
    // through only with --csv or --pdf.
    if (args.isSet(QStringLiteral("csv"))) {
        ListReport::Summary summary;
        const CsvWriter::Encoding encoding = encodingOf(args);
        writeFile(args.value(QStringLiteral("csv")), [&](QSaveFile &file) {
            summary = ListReport::writeCsv(*source,
                                           conditions,
                                           date,
                                           file,
                                           encoding,
                                           progressLine("list"));
            return !summary.writeFailed;
        });
        reportCells(summary.lossyCells);
        out() << "CSV: " << summary.rows
              << " employees: " << QDir::toNativeSeparators(args.value(QStringLiteral("csv")))
              << Qt::endl;
    }
    if (args.isSet(QStringLiteral("pdf"))) {
        ListReport::Summary summary;
        // The document is an argument and thus complete before writePdf opens the file. The
        // summary is needed for the call alone; writePdf reports the pages.
        writePdf(args.value(QStringLiteral("pdf")),
                 ListReport::document(*source, conditions, date, summary, progressLine("list")));
    }
    return 0;
}

void addOptions(QCommandLineParser &args)
{
    // Shortens the table below. The help texts contain Japanese and are read as UTF-8, while names
    // are plain ASCII. A fallback is returned by value but does not make isSet true.
    const auto value = [](const char *name,
                          const char *text,
                          const char *valueName,
                          const QString &fallback = QString()) {
        return QCommandLineOption(QString::fromLatin1(name),
                                  QString::fromUtf8(text),
                                  QString::fromLatin1(valueName),
                                  fallback);
    };
    args.addOptions({
        value("date", "reference date yyyymmdd (default today)", "DATE"),
        value("csv", "write the CSV here", "FILE"),
        value("pdf", "write the PDF here (A4)", "FILE"),
        value("encoding",
              "CSV encoding: utf-8 (with byte-order mark) or cp932 (default: the screen's setting)",
              "NAME"),
        value("workplace", "register: only the workplace (organisation) with this code", "CODE"),
        value("retention", "register: years former workers stay, 5 or 3 (default: the setting)", "N"),
        value("organisation-from", "list: first organisation code", "CODE"),
        value("organisation-to", "list: last organisation code", "CODE"),
        value("post-from", "list: first post code", "CODE"),
        value("post-to", "list: last post code", "CODE"),
        value("status", "list: 1 在職, 2 休職 or 3 退職 (default every status)", "N"),
        value("kana", "list: the reading begins with this", "TEXT"),
        value("order",
              "list: code, kana, organisation, organisation-kana or post",
              "ORDER",
              QStringLiteral("code")),
        value("home", "work in this suite home", "DIR"),
        value("database", "work on this database file", "PATH"),
    });
}

} // namespace

// Works on the raw arguments before Qt is started. "register" belongs here in any case; "list"
// does only with a file to write, and HomeCommands has a List of its own for the plain form.
bool Handles(int argc, char **argv)
{
    if (argc < 2)
        return false;
    if (std::strcmp(argv[1], "register") == 0)
        return true;
    if (std::strcmp(argv[1], "list") != 0)
        return false;
    for (int i = 2; i < argc; ++i) {
        for (const char *option : {"--csv", "--pdf"}) {
            const size_t n = std::strlen(option);
            // The character after the name must end the argument or be an equals sign: "--csv" and
            // "--csv=a.csv" match, "--csvx" does not.
            if (std::strncmp(argv[i], option, n) == 0 && (argv[i][n] == 0 || argv[i][n] == '='))
                return true;
        }
    }
    return false;
}

int Run(int argc, char **argv)
{
    // Pages need fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is built, so the variable has to be set
    // before it. A value the user has set is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qmxadmin"));
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral(
        "qmxadmin register --date D [--workplace CODE] [--retention 5|3] --csv F --pdf F\n"
        "  the worker register (労働者名簿) at D: one section per workplace, the gap list at the end\n"
        "qmxadmin list [--date D] [conditions] [--order ORDER] --csv F [--pdf F]\n"
        "  the employees at D under the conditions"));
    args.addHelpOption();
    args.addPositionalArgument(QStringLiteral("command"), QStringLiteral("register | list"));
    addOptions(args);
    // Ends the program itself on --help or an unknown option, so guarded sees only options that
    // were declared.
    args.process(app);
    return guarded([&] {
        // Handles accepts no other word than "register" or "list", so whatever is not the first
        // must be the second.
        return args.positionalArguments().value(0) == u"register" ? runRegister(args)
                                                                  : runList(args);
    });
}

} // namespace ListCommands
