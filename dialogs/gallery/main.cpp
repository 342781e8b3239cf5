// Writes PNGs of the search-conditions dialog, the sort-order dialog and both pages of the
// initial-settings sheet, over the demo company, into the folder given (default: current).
//
//   qmxauxgallery [folder]
#include "dialogs/initcfgsheet.h"
#include "dialogs/orderdlg.h"
#include "dialogs/searchdlg.h"
#include "platform/programinfo.h"
#include "record/searchcondition.h"
#include "settings/initcfgmanager.h"
#include "suite/admin/demopicturehome.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/referencewindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QString g_folder;

void save(CQMX88Dialog &dialog, const char *name)
{
    dialog.show();
    QCoreApplication::processEvents();
    dialog.adjustSize();
    QCoreApplication::processEvents();
    const QString path = QDir(g_folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (dialog.grab().save(path))
        std::printf("%s\n", qPrintable(path));
    dialog.hide();
}

void searchDialog(bool reduced, const char *name)
{
    CSearchCondition conditions(20250401);
    conditions.familyKana = QStringLiteral("タカ");
    conditions.employeeCodeFrom = QStringLiteral("000005");
    conditions.employeeCodeTo = QStringLiteral("000020");
    conditions.soshikiCodeRoot = QStringLiteral("200");
    conditions.postCodeFrom = QStringLiteral("06");
    conditions.postCodeTo = QStringLiteral("08");
    conditions.condition = 1;
    CSearchDlg dialog(conditions, reduced);
    save(dialog, name);
}

void orderDialog(CInitCfgManager &manager)
{
    manager.L1Order = 2;
    manager.EmpOrder = 2;
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, false);
    save(dialog, "order");
}

void initialSettings(CInitCfgManager &manager)
{
    manager.TabStop[7] = false;
    manager.TabStop[31] = false;
    manager.InitValue[0] = 25;
    CInitCfgSheet sheet(&manager, true);
    sheet.SetActivePage(0);
    save(sheet, "initcfg_input");
    sheet.show();
    sheet.TabControl()->setCurrentIndex(1);
    save(sheet, "initcfg_initvalue");
}

} // namespace

int main(int argc, char **argv)
{
    const int answered = Platform::answerGalleryHelpOrVersion(
        argc,
        argv,
        QStringLiteral("qmxauxgallery"),
        QStringLiteral("Writes PNGs of the search-conditions dialog, the sort-order dialog and both "
                       "pages of the initial-settings sheet, over the demo company, into FOLDER "
                       "(default: the current folder)."),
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

    searchDialog(false, "search");
    searchDialog(true, "search_reduced");
    {
        CInitCfgManager manager(QStringLiteral("M7310"));
        orderDialog(manager);
        initialSettings(manager);
    }
    QmxDialogs::UninstallReferenceWindow();
    return 0;
}
