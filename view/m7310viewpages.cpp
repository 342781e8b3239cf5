/*
 * Creates the four record pages of the employee view and puts off building a page until it is
 * needed. CreatePages wraps each key in a LazyPage that holds a build and an adopt function. Calls
 * that only set state go through later(), which passes them to a built page or queues them. Calls
 * that need the page now go through Ensure(), which builds it, has it adopted and then replays the
 * queue. Queued calls therefore take effect before the record or commit that caused the building.
 */
#include "view/m7310viewpages.h"

#include "pages/pagehost.h"

// One include per page:
#include "pages/contactdlg.h"
#include "pages/fuyodlg.h"
#include "pages/maindlg.h"
#include "pages/paydlg.h"

#include <utility>

namespace M7310ViewPages {

namespace {

// A page left unbuilt through many state changes is built rather than kept waiting.
constexpr std::size_t MaxKeptCalls = 64;

} // namespace

// An unknown key gives null. The caller gets a raw pointer; in this file LazyPage takes it over.
IM7310Page *CreatePage(int key, const PageArgs &args)
{
    switch (key) {
    case MainPage:
        return new CMainDlg(args.director, args.font, args.host, args.parent);
    case ContactPage:
        return new CContactDlg(args.director, args.font, args.host, args.parent);
    case FuyoPage:
        return new CFuyoDlg(args.director, args.font, args.host, args.parent);
    case PayPage:
        return new CPayDlg(args.director, args.settings, args.font, args.host, args.parent);
    default:
        return nullptr;
    }
}

// Returns raw pointers made with new, which the caller has to delete.
PageSet CreatePages(const PageArgs &args, const std::function<void(int, QWidget *)> &adopt)
{
    PageSet pages{};
    for (int key = 0; key < PageCount; ++key) {
        // args is captured by copy, but its references and the parent pointer still lead to the
        // caller's objects. The director, the settings, the host and the parent must therefore
        // live until the last page has been built.
        auto *page = new LazyPage([args, key] { return CreatePage(key, args); },
                                  [adopt, key](QWidget *widget) {
                                      if (adopt)
                                          adopt(key, widget);
                                  });
        pages[key] = page;
    }
    // The page shown at start.
    static_cast<LazyPage *>(pages[MainPage])->Ensure();
    return pages;
}

LazyPage::LazyPage(Build build, Adopt adopt)
    : m_build(std::move(build))
    , m_adopt(std::move(adopt))
{}

// The page is its own widget, so deleting the widget ends the page. It is also a child of
// args.parent, which deletes its children, so the LazyPage must end before that parent does.
LazyPage::~LazyPage()
{
    if (m_page)
        delete m_page->PageWidget();
}

IM7310Page *LazyPage::Ensure()
{
    // While m_build runs, a call that comes back here gets null instead of starting a second page.
    if (m_page || m_building)
        return m_page;
    m_building = true;
    m_page = m_build();
    m_building = false;
    Q_ASSERT(m_page);
    if (!m_page)
        return nullptr;
    if (m_adopt)
        m_adopt(m_page->PageWidget());
    // Given in their order, as the page would have had them.
    const std::vector<Call> calls = std::exchange(m_calls, {});
    // The queue was emptied before the replay, so a call that reaches this object again cannot
    // change the list being walked; m_page is set by now, and such a call goes straight to the
    // page.
    for (const Call &call : calls)
        call(*m_page);
    return m_page;
}

QWidget *LazyPage::PageWidget()
{
    IM7310Page *page = Ensure();
    return page ? page->PageWidget() : nullptr;
}

// The record is a reference that may not outlive the call, so it is not queued; the page is built
// at once.
void LazyPage::ShowRecord(const CDisplayInfo &record)
{
    if (IM7310Page *page = Ensure())
        page->ShowRecord(record);
}

void LazyPage::GatherRecord(CDisplayInfo &record)
{
    if (IM7310Page *page = Ensure())
        page->GatherRecord(record);
}

bool LazyPage::CommitPendingInput()
{
    IM7310Page *page = Ensure();
    return page ? page->CommitPendingInput() : true;
}

void LazyPage::later(Call call)
{
    if (m_page) {
        call(*m_page);
        return;
    }
    m_calls.push_back(std::move(call));
    // With a limit of 64, the 64th call still waits and the 65th builds the page, which then
    // receives all 65. During a build Ensure does nothing here, and the queue is replayed when the
    // build ends.
    if (m_calls.size() > MaxKeptCalls)
        Ensure();
}

void LazyPage::ClearForNew()
{
    later([](IM7310Page &page) { page.ClearForNew(); });
}

void LazyPage::RedisplayLookups()
{
    later([](IM7310Page &page) { page.RedisplayLookups(); });
}

void LazyPage::OpenReferenceForFocus()
{
    // A page not built holds no focus, so it has no field to open a list for.
    if (m_page)
        m_page->OpenReferenceForFocus();
}

bool LazyPage::takeMnemonic(int key)
{
    return m_page && m_page->takeMnemonic(key); // a page not built is not shown
}

// The setters capture their arguments by value, because the call may run long after the caller has
// returned.
void LazyPage::SetScreenMode(int mode)
{
    later([mode](IM7310Page &page) { page.SetScreenMode(mode); });
}

void LazyPage::ApplyInputFormats(bool firstTime, qint32 date)
{
    later([firstTime, date](IM7310Page &page) { page.ApplyInputFormats(firstTime, date); });
}

void LazyPage::SetNamesEditable(bool editable)
{
    later([editable](IM7310Page &page) { page.SetNamesEditable(editable); });
}

void LazyPage::SetEditable(bool editable)
{
    later([editable](IM7310Page &page) { page.SetEditable(editable); });
}

void LazyPage::RefreshPictures()
{
    later([](IM7310Page &page) { page.RefreshPictures(); });
}

} // namespace M7310ViewPages
