// Writes PNGs of the bank-transfer sheet and of the two postal-code dictionary
// windows, filled from the demo company, into the folder given (default: current).
//
//   qmxzipbankgallery [folder [suite home]]
#include "platform/programinfo.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/zipdict/add2zipdlg.h"
#include "suite/zipdict/zip2adddlg.h"
#include "suite/zipdict/zipdictstate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

QString g_folder;

void type(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void save(QWidget &widget, const char *name)
{
    QCoreApplication::processEvents();
    const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (widget.grab().save(path))
        std::printf("%s\n", qPrintable(path));
}

void sheet(QWidget *parent)
{
    tagFURIACCOUNT account;
    account.FmBankCode = QStringLiteral("0001");
    account.FmBankName = QStringLiteral("みずほ");
    account.FmBankKana = QStringLiteral("ミズホ");
    account.FmBankBranchCode = QStringLiteral("004");
    account.FmBankBranchName = QStringLiteral("丸の内中央");
    account.FmBankBranchKana = QStringLiteral("マルノウチチユウオウ");
    account.FmAccountNo = QStringLiteral("1234567");
    account.FmAcceptMessage = QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ");
    CFuriSheet furi(QStringLiteral("M7310"), 1, parent);
    furi.SetInitValue(account);
    furi.show();
    QApplication::setActiveWindow(&furi);
    auto *branch = furi.findChild<QLineEdit *>(QStringLiteral("IDC_FURI_BRANCH"));
    branch->setFocus();
    branch->selectAll();
    type(branch, QStringLiteral("まるの"));
    save(furi, "furisheet");
    furi.findChild<QTabWidget *>(QStringLiteral("IDC_TAB"))->setCurrentIndex(1);
    save(furi, "furisheet_extra");
    furi.hide();
}

void dictionary(QWidget *parent)
{
    ZipDictState::Instance().SetButtonIcons(true);
    ZipDictState::Instance().SetReadMode(2);
    Zip2AddDlg byCode(parent, QStringLiteral("10"), 10);
    byCode.show();
    save(byCode, "zad_zip2add");
    byCode.hide();
    Add2ZipDlg prefectures(parent, QString(), 10);
    prefectures.show();
    save(prefectures, "zad_add2zip_prefectures");
    prefectures.hide();
    Add2ZipDlg byAddress(parent, QStringLiteral("東京都"), 10);
    byAddress.show();
    type(byAddress.Field(1), QStringLiteral("ちよだ"));
    save(byAddress, "zad_add2zip");
    QTest::keyClick(byAddress.Field(1), Qt::Key_Return);
    save(byAddress, "zad_add2zip_towns");
    byAddress.hide();
}

} // namespace

int main(int argc, char **argv)
{
    const int answered = Platform::answerGalleryHelpOrVersion(
        argc,
        argv,
        QStringLiteral("qmxzipbankgallery"),
        QStringLiteral(
            "Writes PNGs of the bank-transfer sheet and of the two postal-code dictionary "
            "windows, filled from the demo company (or from the suite home HOME), into "
            "FOLDER (default: the current folder)."),
        QStringLiteral("[folder [home]]"));
    if (answered >= 0)
        return answered;
    Platform::prepareGalleryPlatform();
    QApplication app(argc, argv);
    Platform::setUpGalleryApplication(); // QMX_PALETTE=dark: the pictures in a dark theme
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);

    // A throw-away suite home with the demo company (its built-in bank and postal
    // sample), or the home given after the folder (e.g. one with the full masters).
    QTemporaryDir home;
    if (argc > 2) {
        qputenv("QMX_HOME", QFile::encodeName(QString::fromLocal8Bit(argv[2])));
    } else {
        qputenv("QMX_HOME", QFile::encodeName(home.path()));
        qputenv("QMX_REGISTRY", QFile::encodeName(home.filePath(QStringLiteral("registry.reg"))));
        DemoCompany::Options options;
        options.photos = 0;
        SuiteHomeSetup::Init(options, [](const QString &) {});
    }
    QApplication::setFont(QMX88Profile::GetDialogFont());
    QWidget page;
    sheet(&page);
    dictionary(&page);
    return 0;
}
