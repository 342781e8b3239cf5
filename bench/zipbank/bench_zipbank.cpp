// The postal-code dictionary and the bank-transfer sheet over the full imported
// masters: the unique lookup as the contact page makes it (through the plug-in), one
// keystroke in the address window, one keystroke in the sheet's bank and branch
// fields. Ends with "figure <name> <value> <unit>" lines (medians; max in brackets).
//
//   bench_zipbank [--home DIR]
//
// The home (default <build>/bench-data/zipbank-home) is made once with qmxadmin:
// init, import-banks, import-postal (npm and network needed).
#include "suite/components/areadatabase.h"
#include "suite/dialogs/furisheet.h"
#include "suite/tools/qmxtools.h"
#include "suite/zipdict/add2zipdlg.h"
#include "suite/zipdict/qmxzad.h"
#include "suite/zipdict/zipdictstate.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Samples of one measurement in milliseconds. Several fields can add to the same object, which
// then gives one median over all their keystrokes.
struct Times
{
    std::vector<double> ms;
    // Nanoseconds to milliseconds: 2500000 ns is stored as 2.5.
    void add(const QElapsedTimer &t) { ms.push_back(double(t.nsecsElapsed()) / 1e6); }
    // Sorts the samples in place, so the order in which they were taken is lost. With an even
    // count the upper of the two middle values is returned: 1, 2, 3, 9 gives 3. No samples give 0.
    double median()
    {
        std::sort(ms.begin(), ms.end());
        return ms.empty() ? 0.0 : ms[ms.size() / 2];
    }
    double max() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
};

// Takes the samples as non-const because the median sorts them.
void figure(const char *name, Times &t, const char *what)
{
    const double median = t.median();
    std::printf("figure %s %.4f ms (max %.3f ms, %zu %s)\n",
                name,
                median,
                t.max(),
                t.ms.size(),
                what);
}

// True only if the program ended by itself within 15 minutes with exit code 0; one that could not
// be started also gives false. Its output is passed straight through, so the progress of a long
// import stays visible.
bool run(const QString &admin, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(admin, args);
    return p.waitForFinished(15 * 60 * 1000) && p.exitStatus() == QProcess::NormalExit
           && p.exitCode() == 0;
}

// Makes the home with the full masters unless it is there already.
bool prepareHome(const QString &home)
{
    // Set before anything is started, because child processes inherit the environment; the init
    // call below is given no --home argument.
    qputenv("QMX_HOME", QFile::encodeName(home));
    qputenv("QMX_REGISTRY", QFile::encodeName(QDir(home).filePath(QStringLiteral("registry.reg"))));
    // The marker stands for a complete import. It is written after all three steps have succeeded,
    // so after a failure the next start runs them all again.
    const QString marker = QDir(home).filePath(QStringLiteral("imported"));
    if (QFileInfo::exists(marker))
        return true;
    const QString admin = QDir(QCoreApplication::applicationDirPath())
                              .filePath(QStringLiteral("qmxadmin"));
    std::fprintf(stderr, "importing the full masters into %s (once) ...\n", qPrintable(home));
    // The steps run from left to right and the first failure skips the rest.
    if (!run(admin, {QStringLiteral("init")})
        || !run(admin, {QStringLiteral("import-banks"), QStringLiteral("--home"), home})
        || !run(admin, {QStringLiteral("import-postal"), QStringLiteral("--home"), home}))
        return false;
    // Opening for writing is enough to create the file; only its existence is ever tested.
    QFile(marker).open(QIODevice::WriteOnly);
    return true;
}

QStringList sampleCodes(const QString &database, int count)
{
    AreaDatabase db(database, QStringLiteral("bench"));
    // The multiplication and remainder scatter neighbouring IDs but give the same order on every
    // run, so results stay comparable. IDs 1, 2 and 3 map to 427799, 855598 and 283394 and so come
    // out as 3, 1, 2.
    Statement st = db.prepare("SELECT ZipCode FROM PostalCode WHERE length(ZipCode) = 7"
                              " ORDER BY (PostalID * 2654435761) % 1000003 LIMIT ?1");
    st.bind(1, count);
    QStringList codes;
    while (st.step())
        codes << st.text(0);
    return codes;
}

// Calls the lookup through the library's exported functions, loaded at run time. If the library
// cannot be loaded, the reason is printed and this figure is missing, while the other measurements
// still run.
void uniqueLookup(const QStringList &codes)
{
    QLibrary lib(QmxTools::JoinPath(QCoreApplication::applicationDirPath(),
                                    QString::fromUtf16(QmxZad::FileName)));
    if (!lib.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(lib.errorString()));
        return;
    }
    auto unique = reinterpret_cast<QmxZad::SearchZip7UniqueFn>(
        lib.resolve(QmxZad::SearchZip7Unique));
    auto ken = reinterpret_cast<QmxZad::GetKenStringFn>(lib.resolve(QmxZad::GetKenString));
    auto city = reinterpret_cast<QmxZad::GetShikuChosonStringFn>(
        lib.resolve(QmxZad::GetShikuChosonString));
    unique(u"1000001"); // opens the master once, as the first Tab of a session does
    Times t;
    int found = 0;
    for (const QString &code : codes) {
        QString pref, prefKana, muni, muniKana;
        QElapsedTimer timer;
        timer.start();
        // The names are fetched only after a lookup that did not return -1, and within the same
        // timing, since a page needs both.
        if (unique(reinterpret_cast<const char16_t *>(code.utf16())) != -1) {
            ken(-1, &pref, &prefKana);
            city(-1, -1, &muni, &muniKana);
            ++found;
        }
        // Codes without a single address are timed as well, so the median covers the whole sample
        // and not just the hits.
        t.add(timer);
        benchmark::DoNotOptimize(pref);
    }
    std::printf("unique lookups: %d of %lld codes named one address\n",
                found,
                qlonglong(codes.size()));
    figure("zip_unique_lookup", t, "codes");
}

// Times every key of the text typed into the field (the list is rebuilt each time).
void typeTimed(QLineEdit *field, const QString &text, Times &t)
{
    for (const QChar c : text) {
        QElapsedTimer timer;
        timer.start();
        // Kana have no key code of their own, so the event carries the character as its text and
        // an unknown key.
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        t.add(timer);
    }
}

void clearTimed(QLineEdit *field, Times &t)
{
    // Deletes one character at a time and takes a sample for each. The loop relies on every
    // Backspace shortening the text.
    while (!field->text().isEmpty()) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(field, Qt::Key_Backspace);
        t.add(timer);
    }
}

// Reading the whole postal master into the windows' index (once per process).
void indexLoad(const QString &database)
{
    Times t;
    // With three loads the median is the middle one, so a slow first read of the file shows up
    // only in the maximum.
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(PostalIndex::Load(database));
        t.add(timer);
    }
    figure("zip_index_load", t, "loads");
}

// Types into the three address fields in five fresh windows. Each round adds 4 + 5 + 3 + 5 = 17
// typed keys, and one more sample for each character deleted.
void addressKeys()
{
    QWidget parent;
    Times t;
    QElapsedTimer open;
    open.start();
    // Stays alive through all rounds. The cost of the first opening is printed on its own, so it
    // does not distort the keystrokes.
    Add2ZipDlg first(&parent, QString(), 10); // reads the master into memory once
    std::printf("address window first opened in %.1f ms\n", double(open.nsecsElapsed()) / 1e6);
    for (int round = 0; round < 5; ++round) {
        Add2ZipDlg window(&parent, QString(), 10);
        window.show();
        QLineEdit *pref = window.Field(0), *city = window.Field(1), *town = window.Field(2);
        town->setFocus();
        typeTimed(town, QStringLiteral("なかまち"), t); // every town of the country
        clearTimed(town, t);
        pref->setFocus();
        typeTimed(pref, QStringLiteral("とうきょう"), t);
        // Return is sent outside the timed helpers, here and after the city, and so adds no
        // sample.
        QTest::keyClick(pref, Qt::Key_Return);
        typeTimed(city, QStringLiteral("ちよだ"), t);
        QTest::keyClick(city, Qt::Key_Return);
        // This time the town is typed after a prefecture and a city were entered, unlike the
        // search at the start of the round.
        typeTimed(town, QStringLiteral("まるのうち"), t);
        clearTimed(town, t);
        window.hide();
    }
    figure("zip_address_key", t, "keystrokes");
}

// Does the same for the transfer sheet, searching the bank by name and by number and then the
// branch. A round types 4 + 4 + 5 + 2 = 15 keys, not counting the deletions.
void bankKeys()
{
    QWidget parent;
    Times t;
    for (int round = 0; round < 5; ++round) {
        CFuriSheet sheet(QStringLiteral("M7310"), 1, &parent);
        sheet.show();
        // Qt gives a widget the keyboard focus only in the active window, so this has to come
        // before setFocus().
        QApplication::setActiveWindow(&sheet);
        // The fields are found by object name, so renaming them in the sheet means changing these
        // strings too.
        auto *bank = sheet.findChild<QLineEdit *>(QStringLiteral("IDC_FURI_BANK"));
        auto *branch = sheet.findChild<QLineEdit *>(QStringLiteral("IDC_FURI_BRANCH"));
        bank->setFocus();
        typeTimed(bank, QStringLiteral("ゆうちょ"), t);
        clearTimed(bank, t);
        typeTimed(bank, QStringLiteral("0001"), t);
        // The bank is entered before the branch is typed; this key is not timed.
        QTest::keyClick(bank, Qt::Key_Return);
        typeTimed(branch, QStringLiteral("まるのうち"), t);
        clearTimed(branch, t);
        typeTimed(branch, QStringLiteral("00"), t);
        sheet.hide();
    }
    figure("bank_search_key", t, "keystrokes");
}

} // namespace

// The order matters: the application object must exist before its directory is asked for, and the
// home must be prepared before the database path is determined.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString home = QStringLiteral(QMX_BENCH_DATA "/zipbank-home");
    const QStringList args = app.arguments();
    // Index 0 is the program itself and -1 means the option is absent, so only a positive position
    // counts, and only with a value after it.
    const int at = int(args.indexOf(QStringLiteral("--home")));
    // Made absolute because the path is also passed on to other processes.
    if (at > 0 && at + 1 < args.size())
        home = QFileInfo(args.at(at + 1)).absoluteFilePath();
    if (!prepareHome(home)) {
        std::fprintf(stderr, "the full masters could not be imported (npm or network missing?)\n");
        return 1;
    }
    const QString database = AreaDatabase::pathForArea(AreaDatabase::currentArea());
    std::printf("masters of %s\n", qPrintable(database));
    // The lookup gets up to 2000 codes, fewer if the master has fewer of seven digits.
    uniqueLookup(sampleCodes(database, 2000));
    indexLoad(database);
    addressKeys();
    bankKeys();
    return 0;
}
