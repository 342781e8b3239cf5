#include "view/m7310viewpages.h"

#include "pages/m7310page.h"
#include "pages/pagehost.h"

// One include per page:
#include "pages/contactdlg.h"
#include "pages/fuyodlg.h"
#include "pages/maindlg.h"
#include "pages/paydlg.h"

namespace M7310ViewPages {

PageSet CreatePages(const PageArgs &args)
{
    PageSet pages{};
    pages[MainPage] = new CMainDlg(args.director, args.font, args.host, args.parent);
    pages[ContactPage] = new CContactDlg(args.director, args.font, args.host, args.parent);
    pages[FuyoPage] = new CFuyoDlg(args.director, args.font, args.host, args.parent);
    pages[PayPage] = new CPayDlg(args.director, args.settings, args.font, args.host, args.parent);
    // One line per page, e.g.
    //   pages[MainPage] = new CMainDlg(args.director, args.font, args.host, args.parent);
    //   pages[PayPage] = new CPayDlg(args.director, args.settings, args.font, args.host, args.parent);
    Q_UNUSED(args);
    return pages;
}

} // namespace M7310ViewPages
