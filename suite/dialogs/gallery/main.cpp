// Writes a PNG of each dialog of the suite's dialog kit and of reference windows
// filled from the demo company into the folder given (default: the current one).
//
//   qmxdialoggallery [folder]
#include "platform/programinfo.h"
#include "suite/admin/demopicturehome.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/qmx88dlg.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

namespace {

QString g_folder;

void save(QWidget &widget, const char *name, bool fit = true)
{
    widget.show();
    QCoreApplication::processEvents();
    if (fit)
        widget.adjustSize();
    QCoreApplication::processEvents();
    const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (widget.grab().save(path))
        std::printf("%s\n", qPrintable(path));
    widget.hide();
}

void dateDialogs()
{
    tagDATECTRLINFO registration;
    registration.initialDate = 20260401;
    registration.lowerBound = 20240401;
    registration.upperBound = 40001230;
    registration.dateForm = 1;
    registration.kind = 0;
    CQMXDCDlg history(&registration);
    save(history, "date_registration_era");

    tagDATECTRLINFO deletion = registration;
    deletion.kind = 1;
    deletion.dateForm = 2;
    deletion.initialDate = 20260331;
    CQMXDCDlg remove(&deletion);
    save(remove, "date_deletion_western");

    tagDATECTRLINFO reference = registration;
    reference.kind = 2;
    CQMXDCDlg stdDate(&reference);
    save(stdDate, "date_reference");
}

void codeDialogs()
{
    tagCODEINFO code;
    code.digits = 6;
    code.codeKind = 1;
    code.inputKind = 2048;
    CQMXCIDlg input(code);
    input.findChild<QLineEdit *>(QStringLiteral("IDC_CODE"))->setText(QStringLiteral("000301"));
    save(input, "code_input");

    tagDATECTRLINFO date;
    date.initialDate = 20260401;
    date.lowerBound = 20230401;
    date.upperBound = 40001230;
    date.dateForm = 1;
    CQMXCCExDlg change(code, &date);
    change.findChild<QLineEdit *>(QStringLiteral("IDC_CODE"))->setText(QStringLiteral("000777"));
    save(change, "code_change");
}

class SamplePage : public CQMX88Page
{
public:
    SamplePage()
        : CQMX88Page(19006, QStringLiteral("入力項目"))
    {
        SetHintText(QStringLiteral("入力・訂正する項目にチェックマークを付けます。"));
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("基本情報(&A):"), this));
        auto *list = new QListWidget(this);
        for (const char *item :
             {"姓", "姓（ふりがな）", "名", "名（ふりがな）", "略称", "略称（ふりがな）"}) {
            auto *it = new QListWidgetItem(QString::fromUtf8(item), list);
            it->setCheckState(Qt::Checked);
        }
        layout->addWidget(list);
    }
};

void sheet()
{
    CQMX88Sheet sheet(QStringLiteral("初期設定"));
    sheet.AddPage(new SamplePage);
    auto *second = new CQMX88Page(19137, QStringLiteral("初期値"));
    second->SetHintText(QStringLiteral("新規に登録するマスターの初期値を設定します。"));
    sheet.AddPage(second);
    save(sheet, "sheet");
}

void referenceWindows()
{
    QWidget host;
    host.resize(200, 100);
    host.show();
    auto *opener = new QWidget(&host);
    CQMX88Master2 employees(QStringLiteral("M7310"));
    employees.ClearRefWndFilter();
    employees.LoadMaster(74, QmxTools::Today(), QmxTools::Today());
    employees.AddRefWndFilter(QStringLiteral("EmployeeGroupCode"),
                              0,
                              Variant(QStringLiteral("130")));
    employees.OpenRefWnd(2, Variant(QStringLiteral("000012")), QmxTools::Today(), &host, opener);
    if (auto *w = opener->findChild<CReferenceWindow *>())
        save(*w, "reference_employees", false);

    auto *opener2 = new QWidget(&host);
    auto organisations = ComponentFactory::Current().CreateLookup();
    organisations->LoadList(88, 19890401, 40001231);
    organisations->OpenList(0, Variant(), QmxTools::Today(), &host, opener2);
    if (auto *w = opener2->findChild<CReferenceWindow *>())
        save(*w, "reference_organisations", false);
}

} // namespace

int main(int argc, char **argv)
{
    const int answered = Platform::answerGalleryHelpOrVersion(
        argc,
        argv,
        QStringLiteral("qmxdialoggallery"),
        QStringLiteral(
            "Writes a PNG of each dialog of the suite's dialog kit and of reference windows "
            "filled from the demo company into FOLDER (default: the current folder)."),
        QStringLiteral("[folder]"));
    if (answered >= 0)
        return answered;
    Platform::prepareGalleryPlatform();
    QApplication app(argc, argv);
    Platform::setUpGalleryApplication(); // QMX_PALETTE=dark: the pictures in a dark theme
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);

    const DemoPictureHome home;
    SqliteComponentFactory factory(SuiteHomeSetup::DatabasePath());
    ScopedComponentFactory scope(factory);
    QmxDialogs::InstallReferenceWindow();

    dateDialogs();
    codeDialogs();
    sheet();
    referenceWindows();
    QmxDialogs::UninstallReferenceWindow();
    return 0;
}
