/*
 * Runs each modal dialog on the stack and hands its outcome back to the caller. The search and
 * sort order dialogs work on values copied back only after OK, while the date dialog and the
 * settings sheet receive the caller's object by pointer.
 */
#include "view/viewdialogs.h"

#include "dialogs/initcfgsheet.h"
#include "dialogs/orderdlg.h"
#include "dialogs/searchdlg.h"
#include "module/moduleinstance.h"
#include "pages/imagedlg.h"
#include "platform/messagebox.h"
#include "platform/resourcemodule.h"
#include "record/searchcondition.h"
#include "settings/initcfgmanager.h"
#include "suite/dialogs/qmxhcl.h"

using namespace M7310;

namespace ViewDialogs {

int RunDateDialog(tagDATECTRLINFO &request, const QFont &font, QWidget *owner)
{
    CQMXDCDlg dialog(&request, owner);
    // The font information is read, changed and written back so that its other fields keep their
    // values.
    CDlgFontInfo info = dialog.FontInfo();
    info.font = font;
    dialog.SetFontInfo(info);
    return dialog.DoModal();
}

bool RunSearchDialog(CSearchCondition &conditions, bool reduced, QWidget *owner)
{
    // Declared before the dialog, so it is destroyed after it and the module's resources stay
    // active for the dialog's whole life. The functions below rely on the same order.
    const Platform::ResourceScope resources(ModuleInstance());
    CSearchDlg dialog(conditions, reduced, owner);
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    conditions = dialog.Conditions();
    return true;
}

bool RunInitialSettingsDialog(CInitCfgManager &settings, bool fuyoAvailable, QWidget *owner)
{
    const Platform::ResourceScope resources(ModuleInstance());
    CInitCfgSheet sheet(&settings, fuyoAvailable, owner);
    return sheet.DoModal() == Platform::IDOK;
}

bool RunSortOrderDialog(CInitCfgManager &settings, bool reduced, QWidget *owner)
{
    const Platform::ResourceScope resources(ModuleInstance());
    COrderDlg dialog({settings.L1Order, settings.EmpOrder}, reduced, owner);
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    // Only the two orders are written; L1TitleId keeps its value.
    settings.L1Order = dialog.Order().level1;
    settings.EmpOrder = dialog.Order().employee;
    return true;
}

int RunImageDialog(CM7310Doc &document,
                   int kind,
                   QWidget *owner,
                   const std::function<void()> &refresh)
{
    const Platform::ResourceScope resources(ModuleInstance());
    return CImageDlg::Run(document, kind, owner, refresh);
}

} // namespace ViewDialogs
