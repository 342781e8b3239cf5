#pragma once

#include <QFont>

#include <array>

class CFocusDirector;
class CInitCfgManager;
class IM7310Page;
class IPageHost;
class QWidget;

// Where the employee view creates its record pages.
namespace M7310ViewPages {

enum PageKey : int { MainPage = 0, ContactPage = 1, FuyoPage = 2, PayPage = 3 };
constexpr int PageCount = 4;

struct PageArgs
{
    CFocusDirector &director;
    CInitCfgManager &settings;
    QFont font;
    IPageHost &host;
    QWidget *parent; // the view's form: the pages' parent window
};

// The pages by key; a page not built yet stays null and its tab shows an empty area.
using PageSet = std::array<IM7310Page *, PageCount>;

PageSet CreatePages(const PageArgs &args);

} // namespace M7310ViewPages
