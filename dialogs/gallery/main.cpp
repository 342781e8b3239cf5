// Writes PNGs of the search-conditions dialog, the sort-order dialog and both pages of the
// initial-settings sheet, over the demo company, into the folder given (default: current).
//
//   qmxauxgallery [folder]
#include "dialogs/initcfgsheet.h"
#include "dialogs/orderdlg.h"
#include "dialogs/searchdlg.h"
#include "platform/gallery.h"
#include "record/searchcondition.h"
#include "settings/initcfgmanager.h"
#include "suite/admin/demopicturehome.h"
#include "suite/dialogs/referencewindow.h"

#include <QCoreApplication>
#include <QTabWidget>

namespace {

// The dialog is shown without a modal loop, so the run never waits for a user. Events are
// processed once so that pending show and layout work is done before the size is fitted, and the
// picture is taken while the dialog is still visible.
void save(const Platform::Gallery &out, CQMX88Dialog &dialog, const char *name)
{
    dialog.show();
    QCoreApplication::processEvents();
    dialog.adjustSize();
    out.save(dialog, QString::fromLatin1(name));
    dialog.hide();
}

void searchDialog(const Platform::Gallery &out, bool reduced, const char *name)
{
    // Only some conditions are filled; the others keep the defaults of CSearchCondition, so the
    // picture shows both filled and untouched fields.
    CSearchCondition conditions(20250401);
    conditions.familyKana = QStringLiteral("タカ");
    conditions.employeeCodeFrom = QStringLiteral("000005");
    conditions.employeeCodeTo = QStringLiteral("000020");
    conditions.soshikiCodeRoot = QStringLiteral("200");
    conditions.postCodeFrom = QStringLiteral("06");
    conditions.postCodeTo = QStringLiteral("08");
    conditions.condition = 1;
    CSearchDlg dialog(conditions, reduced);
    save(out, dialog, name);
}

void orderDialog(const Platform::Gallery &out, CInitCfgManager &manager)
{
    // COrderDlg takes a copy of the pair, so both values must be set before it is built.
    manager.L1Order = 2;
    manager.EmpOrder = 2;
    COrderDlg dialog({manager.L1Order, manager.EmpOrder}, false);
    save(out, dialog, "order");
}

void initialSettings(const Platform::Gallery &out, CInitCfgManager &manager)
{
    // The pages read the manager when they are initialised, so these changes come before the sheet
    // is used. InitValue[0] = 25 appears as "25" on the second page.
    manager.TabStop[7] = false;
    manager.TabStop[31] = false;
    manager.InitValue[0] = 25;
    CInitCfgSheet sheet(&manager, true);
    sheet.SetActivePage(0);
    save(out, sheet, "initcfg_input");
    // The first save() left the sheet hidden. It is shown again before index 1, the second page
    // added, is chosen.
    sheet.show();
    sheet.TabControl()->setCurrentIndex(1);
    save(out, sheet, "initcfg_initvalue");
}

} // namespace

int main(int argc, char **argv)
{
    const Platform::Gallery
        out(argc,
            argv,
            QStringLiteral("qmxauxgallery"),
            QStringLiteral(
                "Writes PNGs of the search-conditions dialog, the sort-order dialog and both "
                "pages of the initial-settings sheet, over the demo company, into FOLDER "
                "(default: the current folder)."));
    // Zero or more is an exit code and ends the run here; a negative value lets it go on.
    if (out.answered() >= 0)
        return out.answered();

    const DemoPictureCompany company;
    QmxDialogs::InstallReferenceWindow();

    searchDialog(out, false, "search");
    searchDialog(out, true, "search_reduced");
    {
        CInitCfgManager manager(QStringLiteral("M7310"));
        orderDialog(out, manager);
        initialSettings(out, manager);
    }
    QmxDialogs::UninstallReferenceWindow();
    return 0;
}
