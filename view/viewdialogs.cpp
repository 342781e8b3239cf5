#include "view/viewdialogs.h"

#include "dialogs/initcfgsheet.h"
#include "dialogs/orderdlg.h"
#include "dialogs/searchdlg.h"
#include "module/moduleinstance.h"
#include "pages/imagedlg.h"
#include "platform/messagebox.h"
#include "platform/resourcemodule.h"
#include "record/searchcondition.h"
#include "suite/dialogs/qmxhcl.h"

using namespace M7310;

namespace ViewDialogs {

int RunDateDialog(tagDATECTRLINFO &request, const QFont &font, QWidget *owner)
{
    CQMXDCDlg dialog(&request, owner);
    CDlgFontInfo info = dialog.FontInfo();
    info.font = font;
    dialog.SetFontInfo(info);
    return dialog.DoModal();
}

bool RunSearchDialog(CSearchCondition &conditions, bool reduced, QWidget *owner)
{
    const Platform::ResourceScope resources(ModuleInstance());
    CSearchDlg dialog(&conditions, reduced, owner);
    return dialog.DoModal() == Platform::IDOK;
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
    COrderDlg dialog(&settings, reduced, owner);
    return dialog.DoModal() == Platform::IDOK;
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
