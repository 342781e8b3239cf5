/*
 * Exports employees to a CSV file and imports them back, each with an optional second file for
 * their dependents. Run parses the options and calls one of the two inside guarded, so the helpers
 * report a bad option or an unreadable file by throwing Failure. Export opens its targets in one
 * SaveFileSet and commits them at the end. Import builds a plan with DryRun, prints it and lets
 * applyPlan write it unless --dry-run is given; the refusals counted in the plan decide the
 * reports and the exit status.
 */
#include "admin/exchangecommands.h"

#include "admin/commandargs.h"

#include "lists/exchange/dependentsfile.h"
#include "lists/exchange/employeeexport.h"
#include "lists/exchange/employeeimport.h"
#include "lists/output/csvwriter.h"
#include "lists/output/savefileset.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/tools/qmxtools.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstring>
#include <memory>

namespace ExchangeCommands {

namespace {

using CommandArgs::dateOf;
using CommandArgs::err;
using CommandArgs::Failure;
using CommandArgs::out;

using CommandArgs::factoryOf;
using CommandArgs::guarded;

// Serves both directions, hence the plain int: export passes a CsvWriter value as fallback, import
// passes CsvReader::Auto. The fallback also decides whether "auto" is a valid answer.
int encodingOf(const QCommandLineParser &args, int fallback)
{
    if (!args.isSet(QStringLiteral("encoding")))
        return fallback;
    const QString e = args.value(QStringLiteral("encoding")).toLower();
    if (e == u"utf-8" || e == u"utf8")
        return CsvReader::Utf8;
    if (e == u"cp932" || e == u"shift_jis" || e == u"sjis")
        return CsvReader::Cp932;
    // Only a reader can find out an encoding from the data, so "auto" is refused for export, and
    // the message below offers it to import alone.
    if (e == u"auto" && fallback == CsvReader::Auto)
        return CsvReader::Auto;
    throw Failure{QStringLiteral("--encoding takes utf-8 or cp932%1: %2")
                      .arg(fallback == CsvReader::Auto ? QStringLiteral(" or auto") : QString(), e)};
}

// The dependents file: named, else beside the employees' (import: only when it is there).
QString dependentsOf(const QCommandLineParser &args, const QString &path, bool mustExist = false)
{
    // --no-dependents wins over --dependents. The empty string means "no dependents file" to both
    // callers.
    if (args.isSet(QStringLiteral("no-dependents")))
        return {};
    // A named file is returned without a look at the disk. On import a missing one therefore fails
    // in readCsv, while a missing default file is just left out.
    if (args.isSet(QStringLiteral("dependents")))
        return args.value(QStringLiteral("dependents"));
    const QString beside = DependentsFile::PathBeside(path);
    return !mustExist || QFileInfo::exists(beside) ? beside : QString();
}

CsvReader::Result readCsv(const QString &path, CsvReader::Encoding encoding)
{
    // Takes the whole file into memory. A file that cannot be opened ends the command with 1, not
    // with the usage code 2.
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        throw Failure{QStringLiteral("cannot read %1: %2").arg(path, input.errorString()), 1};
    return CsvReader::read(input.readAll(), encoding);
}

int runExport(const QCommandLineParser &args)
{
    const QString path = args.value(QStringLiteral("csv"));
    if (path.isEmpty())
        throw Failure{QStringLiteral("export wants --csv FILE")};
    EmployeeExport::Request request;
    request.date = dateOf(args);
    request.everyPeriod = args.isSet(QStringLiteral("every-period"));
    request.encoding = encodingOf(args, CsvWriter::Utf8WithBom);
    const auto factory = factoryOf(args);
    const QString dependentsPath = dependentsOf(args, path);
    // The two replace an earlier export's together or not at all.
    SaveFileSet files;
    // Holds the set by reference, so the path and the error text are those at the moment of the
    // throw, not those at this line.
    const auto cannotWrite = [&files] {
        return Failure{QStringLiteral("cannot write %1: %2")
                           .arg(files.failedPath(), files.errorString()),
                       1};
    };
    // Both targets are looked at before either is opened, so a bad second path is found while
    // nothing has been started. A path that does not exist yet passes; an existing directory or
    // other non-file is refused. With --no-dependents the second entry is empty and skipped.
    for (const QString &f : {path, dependentsPath}) {
        if (f.isEmpty())
            continue;
        if (QFileInfo(f).exists() && !QFileInfo(f).isFile())
            throw Failure{QStringLiteral("not a file, not replaced: %1").arg(f), 1};
    }
    // A null device means that the file could not be added. The second file is not tried after a
    // failed first one, so the error reported is still that of the first.
    QIODevice *file = files.add(path);
    if (file && !dependentsPath.isEmpty())
        request.dependents = files.add(dependentsPath);
    if (!file || (!dependentsPath.isEmpty() && !request.dependents))
        throw cannotWrite();
    const EmployeeExport::Result result = EmployeeExport::Write(*file, *factory, request);
    if (result.writeFailed) {
        files.cancel();
        throw cannotWrite();
    }
    // The new files take their places only here, so the counts are printed after it and never for
    // an export that failed.
    if (!files.commit())
        throw cannotWrite();
    out() << "exported " << result.rows << " rows at " << request.date << " to "
          << QDir::toNativeSeparators(path) << Qt::endl;
    if (!dependentsPath.isEmpty())
        out() << "exported " << result.dependents << " dependents to "
              << QDir::toNativeSeparators(dependentsPath) << Qt::endl;
    // Lost characters are a warning on stderr; the exit status stays 0.
    if (result.lossyCells > 0)
        err() << result.lossyCells
              << " cells hold characters CP932 lacks; they are written as \"?\"" << Qt::endl;
    return 0;
}

// Prints one line for a refused row, with its reason, and one line per changed field for the
// others. A row that is accepted but changes nothing therefore prints nothing, though it counts in
// the total that runImport prints.
void printPlan(const EmployeeImport::Plan &plan)
{
    for (const EmployeeImport::RowPlan &row : plan.rows) {
        const QString head = QStringLiteral("%1\t%2\t%3 %4")
                                 .arg(row.line)
                                 .arg(row.code, EmployeeImport::ActionText(row.action))
                                 .arg(row.date);
        if (row.refused()) {
            // errorColumn is empty when the refusal names no column; the reason then stands
            // without a prefix.
            out() << head << "\trefused\t"
                  << (row.errorColumn.isEmpty() ? QString() : row.errorColumn + QStringLiteral(": "))
                  << row.error << Qt::endl;
            continue;
        }
        for (const EmployeeImport::FieldChange &c : row.changes)
            out() << head << '\t' << c.label << ": " << c.before << " → " << c.after << Qt::endl;
    }
}

// The refused rows beside the input, their dependents beside that; false when not written.
bool writeReports(const EmployeeImport::Plan &plan,
                  const QString &path,
                  bool dependents,
                  CsvReader::Encoding encoding)
{
    // WriteReports fills either the paths it wrote or the error text. The dependents' path can
    // stay empty after a success, and is then not announced.
    DependentsFile::Reports written;
    QString error;
    if (!DependentsFile::WriteReports(plan, path, dependents, encoding, written, error)) {
        err() << error << Qt::endl;
        return false;
    }
    out() << "refused rows: " << QDir::toNativeSeparators(written.rows) << Qt::endl;
    if (!written.dependents.isEmpty())
        out() << "their dependents: " << QDir::toNativeSeparators(written.dependents) << Qt::endl;
    return true;
}

// Writes the checked plan, row by row or (--mode file) as one transaction when no row is
// refused; the rows refused after it.
int applyPlan(EmployeeImport::Plan &plan,
              ComponentFactory &factory,
              const EmployeeImport::Options &options,
              const QString &mode)
{
    // Counted before anything is written. In file mode one refused row is enough to stop here, and
    // the count goes back so that the caller still writes the reports and ends with 3.
    const int refused = plan.refusedCount();
    if (mode == u"file" && refused > 0) {
        err() << "whole-file mode: " << refused << " rows are refused, nothing was imported"
              << Qt::endl;
        return refused;
    }
    const EmployeeImport::ApplyResult applied = mode == u"file"
                                                    ? EmployeeImport::ApplyWhole(plan,
                                                                                 factory,
                                                                                 options)
                                                    : EmployeeImport::Apply(plan, factory, options);
    out() << "applied " << applied.applied << ", unchanged " << applied.unchanged
          << ", refused now " << applied.refused << Qt::endl;
    // Counted again because writing can refuse rows that the check had let through. The return
    // value covers the whole plan, while applied.refused tells only of this step.
    const int refusedAfter = plan.refusedCount();
    // The plan is printed a second time so that the reasons of the new refusals are seen; the rows
    // from the first printing appear again with them.
    if (applied.refused > 0)
        printPlan(plan);
    return refusedAfter;
}

int runImport(const QCommandLineParser &args)
{
    // The command word is itself the first positional argument, so "import FILE" gives two and the
    // file is at index 1.
    const QStringList positional = args.positionalArguments();
    if (positional.size() != 2)
        throw Failure{QStringLiteral("import wants one FILE")};
    const QString path = positional.at(1);
    const QString mode = args.value(QStringLiteral("mode"));
    // An empty mode is allowed and means row, because applyPlan tests only for "file".
    if (!mode.isEmpty() && mode != u"row" && mode != u"file")
        throw Failure{QStringLiteral("--mode takes row or file: %1").arg(mode)};
    // The one choice holds for both files. With auto, each file is read by its own call and gets
    // its own result.
    const auto encoding = CsvReader::Encoding(encodingOf(args, CsvReader::Auto));
    const CsvReader::Result file = readCsv(path, encoding);
    const QString dependentsPath = dependentsOf(args, path, true);
    const CsvReader::Result dependents = dependentsPath.isEmpty()
                                             ? CsvReader::Result{}
                                             : readCsv(dependentsPath, encoding);
    const auto factory = factoryOf(args);
    EmployeeImport::Options options;
    options.referenceDate = dateOf(args);
    // options keeps a pointer to the local dependents, which must therefore live until applyPlan
    // is done. It is set only when a file was read, so that an empty result is not taken for a
    // file without rows.
    if (!dependentsPath.isEmpty()) {
        options.dependents = &dependents;
        out() << "dependents: " << QDir::toNativeSeparators(dependentsPath) << Qt::endl;
    }
    EmployeeImport::Plan plan = EmployeeImport::DryRun(file, *factory, options);
    // An error of the plan concerns the file as a whole: it ends here with 1, before any row is
    // printed, applied or reported as refused.
    if (!plan.error.isEmpty()) {
        err() << QDir::toNativeSeparators(path) << ": " << plan.error << Qt::endl;
        err() << "nothing was imported" << Qt::endl;
        return 1;
    }
    printPlan(plan);
    const int refused = plan.refusedCount();
    out() << plan.rows.size() << " rows: " << plan.changeCount() << " change, " << refused
          << " refused" << Qt::endl;
    // A dry run goes on with the count of the check; otherwise the count after the write decides,
    // which can be higher when rows were refused while writing.
    const int refusedAfter = args.isSet(QStringLiteral("dry-run"))
                                 ? refused
                                 : applyPlan(plan, *factory, options, mode);
    // The reports use the encoding recorded in the result of reading the file, not the option,
    // which may have been auto. When they cannot be written, status 1 takes the place of 3.
    if (refusedAfter > 0 && !writeReports(plan, path, !dependentsPath.isEmpty(), file.encoding))
        return 1;
    return refusedAfter > 0 ? 3 : 0;
}

// The exit statuses in this text are produced in several places: 2 is the default code of Failure,
// 3 comes from runImport alone, and 1 from both commands and from guarded. A change there has to
// be repeated here.
void describe(QCommandLineParser &args)
{
    args.setApplicationDescription(QStringLiteral(
        "Employees to and from the exchange CSV file.\n"
        "  export --csv FILE [--date D] [--every-period] [--encoding utf-8|cp932]\n"
        "         [--dependents FILE2 | --no-dependents]\n"
        "  import FILE [--dry-run] [--mode row|file] [--date D] [--encoding auto|utf-8|cp932]\n"
        "         [--dependents FILE2 | --no-dependents]\n"
        "The dependents go to (come from) FILE2, by default FILE's name + -扶養.csv beside it\n"
        "(import: when it is there); a period with rows there gets exactly those dependents.\n"
        "Import checks every row first and prints what it would change (line, code, 区分 and\n"
        "基準日, field: old → new) or why a row is refused; --dry-run stops there. Each row is\n"
        "then its own transaction (--mode row, the default), or the whole file one (--mode\n"
        "file, only when no row is refused). Refused rows go to FILE's name + .refused.csv.\n"
        "Exit status: 0 done, 1 file refused or not written, 2 usage, 3 rows refused."));
    args.addHelpOption();
    args.addVersionOption();
    args.addPositionalArgument(QStringLiteral("command"), QStringLiteral("export or import"));
}

// No option gets a default value from the parser. The code that reads them supplies it, by asking
// isSet or by treating an empty value as not given, as for --mode.
void addOptions(QCommandLineParser &args)
{
    args.addOptions({
        {QStringLiteral("csv"),
         QStringLiteral("export: the CSV file to write"),
         QStringLiteral("FILE")},
        {QStringLiteral("date"),
         QStringLiteral(
             "reference date yyyymmdd (default today); import: 基準日 of rows without one"),
         QStringLiteral("D")},
        {QStringLiteral("every-period"), QStringLiteral("export: one row per usage period")},
        {QStringLiteral("encoding"),
         QStringLiteral("utf-8 (with BOM), cp932; import also auto"),
         QStringLiteral("E")},
        {QStringLiteral("dependents"),
         QStringLiteral("the dependents file (default: FILE's name + -扶養.csv)"),
         QStringLiteral("FILE2")},
        {QStringLiteral("no-dependents"),
         QStringLiteral("export: write no dependents file; import: read none")},
        {QStringLiteral("dry-run"),
         QStringLiteral("import: check and show the changes, write nothing")},
        {QStringLiteral("mode"),
         QStringLiteral("import: row (each row its own transaction) or file"),
         QStringLiteral("M")},
        {QStringLiteral("home"),
         QStringLiteral("the suite home (default $QMX_HOME)"),
         QStringLiteral("DIR")},
        {QStringLiteral("database"),
         QStringLiteral("a data area's database file instead"),
         QStringLiteral("FILE")},
    });
}

} // namespace

// Looks at the raw arguments, as no application object exists yet. Only the first argument counts:
// with an option in front of the command word the answer is false.
bool Handles(int argc, char **argv)
{
    return argc > 1 && (std::strcmp(argv[1], "export") == 0 || std::strcmp(argv[1], "import") == 0);
}

// The options must be declared before process, which ends the program itself on an unknown one.
// Parsing is outside guarded; only the command's own work runs inside it.
int Run(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    describe(args);
    addOptions(args);
    CommandArgs::process(app, args);
    // Whatever is not "export" is run as an import. That holds because Handles accepts just the
    // two words, and the word it accepted is the first positional argument.
    return guarded([&] {
        return args.positionalArguments().value(0) == u"export" ? runExport(args) : runImport(args);
    });
}

} // namespace ExchangeCommands
