// Writes PNGs of the bank-transfer sheet and of the two postal-code dictionary
// windows, filled from the demo company, into the folder given (default: current).
//
//   qmxzipbankgallery [folder [suite home]]
#include "platform/gallery.h"
#include "suite/admin/demopicturehome.h"
#include "suite/dialogs/furisheet.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/zipdict/add2zipdlg.h"
#include "suite/zipdict/zip2adddlg.h"
#include "suite/zipdict/zipdictstate.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <optional>

namespace {

// Sends the text as one key click per character instead of calling setText, so that event filters
// and textChanged handlers run as they do for a user. The key is Key_unknown because kana have no
// key code of their own; the field goes by the text carried in the event.
void type(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Saves two pictures of one sheet: the first while a branch is being typed, the second with the
// other tab in front.
void sheet(const Platform::Gallery &out, QWidget *parent)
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
    // Focus only takes effect in the active window, so this comes before setFocus.
    QApplication::setActiveWindow(&furi);
    auto *branch = furi.findChild<QLineEdit *>(QStringLiteral("IDC_FURI_BRANCH"));
    branch->setFocus();
    // With everything selected, the first typed character replaces the old branch text instead of
    // adding to it.
    branch->selectAll();
    type(branch, QStringLiteral("まるの"));
    out.save(furi, QStringLiteral("furisheet"));
    furi.findChild<QTabWidget *>(QStringLiteral("IDC_TAB"))->setCurrentIndex(1);
    out.save(furi, QStringLiteral("furisheet_extra"));
    furi.hide();
}

void dictionary(const Platform::Gallery &out, QWidget *parent)
{
    // Both settings must be made before the windows are built: the footer reads the icon flag once
    // during construction, and readings are converted as the rows are filled in.
    ZipDictState::Instance().SetButtonIcons(true);
    ZipDictState::Instance().SetReadMode(2);
    Zip2AddDlg byCode(parent, QStringLiteral("10"), 10);
    byCode.show();
    out.save(byCode, QStringLiteral("zad_zip2add"));
    byCode.hide();
    // An empty address opens at level 0, so this picture lists prefectures.
    Add2ZipDlg prefectures(parent, QString(), 10);
    prefectures.show();
    out.save(prefectures, QStringLiteral("zad_add2zip_prefectures"));
    prefectures.hide();
    // A prefecture with nothing after it opens at level 1, which is why the typing goes into
    // Field(1).
    Add2ZipDlg byAddress(parent, QStringLiteral("東京都"), 10);
    byAddress.show();
    type(byAddress.Field(1), QStringLiteral("ちよだ"));
    out.save(byAddress, QStringLiteral("zad_add2zip"));
    // Enter takes the highlighted first municipality and moves on to its towns, giving the next
    // picture.
    QTest::keyClick(byAddress.Field(1), Qt::Key_Return);
    out.save(byAddress, QStringLiteral("zad_add2zip_towns"));
    byAddress.hide();
}

} // namespace

int main(int argc, char **argv)
{
    const Platform::Gallery
        out(argc,
            argv,
            QStringLiteral("qmxzipbankgallery"),
            QStringLiteral(
                "Writes PNGs of the bank-transfer sheet and of the two postal-code dictionary "
                "windows, filled from the demo company (or from the suite home HOME), into "
                "FOLDER (default: the current folder)."),
            QStringLiteral("[folder [home]]"));
    // A non-negative answer is already the exit status, so nothing is drawn.
    if (out.answered() >= 0)
        return out.answered();

    // A throw-away suite home with the demo company (its built-in bank and postal
    // sample), or the home given after the folder (e.g. one with the full masters).
    std::optional<DemoPictureHome> home;
    // The optional stays empty when a home is given, so no demo home is built. Otherwise it lives
    // until main returns, and being declared before page it is destroyed after it.
    if (argc > 2)
        qputenv("QMX_HOME", QFile::encodeName(QString::fromLocal8Bit(argv[2])));
    else
        home.emplace();
    QApplication::setFont(QMX88Profile::GetDialogFont());
    QWidget page;
    sheet(out, &page);
    dictionary(out, &page);
    return 0;
}
