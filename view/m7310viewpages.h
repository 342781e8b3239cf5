#pragma once

#include "pages/m7310page.h"

#include <QFont>

#include <array>
#include <functional>
#include <vector>

class CFocusDirector;
class CInitCfgManager;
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

// Builds one page; the page is also the widget (its parent is args.parent).
IM7310Page *CreatePage(int key, const PageArgs &args);

// A page built when it is first needed: its widget asked for (shown, walked through by the
// focus director), a record shown or gathered, or an input committed. Until then the calls that
// only set state are kept and given to the page in their order once it is built, so the page
// ends as if it had been built at start. Owns the page.
class LazyPage final : public IM7310Page
{
public:
    using Build = std::function<IM7310Page *()>;
    using Adopt = std::function<void(QWidget *page)>; // places the new page before the calls

    LazyPage(Build build, Adopt adopt);
    ~LazyPage() override;
    LazyPage(const LazyPage &) = delete;
    LazyPage &operator=(const LazyPage &) = delete;

    IM7310Page *Built() const { return m_page; }
    QWidget *BuiltWidget() const { return m_page ? m_page->PageWidget() : nullptr; }
    // The page, built now if need be; null only while it is being built.
    IM7310Page *Ensure();

    QWidget *PageWidget() override;
    void ShowRecord(const CDisplayInfo &record) override;
    void GatherRecord(CDisplayInfo &record) override;
    bool CommitPendingInput() override;
    void ClearForNew() override;
    void RedisplayLookups() override;
    void OpenReferenceForFocus() override;
    void SetScreenMode(int mode) override;
    void ApplyInputFormats(bool firstTime, qint32 date) override;
    void SetNamesEditable(bool editable) override;
    void SetEditable(bool editable) override;
    void RefreshPictures() override;
    bool takeMnemonic(int key) override;

private:
    using Call = std::function<void(IM7310Page &)>;
    void later(Call call);

    Build m_build;
    Adopt m_adopt;
    IM7310Page *m_page = nullptr;
    bool m_building = false;
    std::vector<Call> m_calls;
};

// The pages by key, each a LazyPage; the basic-information page is built at once (it is the one
// shown at start), the others when first needed.
using PageSet = std::array<IM7310Page *, PageCount>;

PageSet CreatePages(const PageArgs &args, const std::function<void(int, QWidget *)> &adopt);

} // namespace M7310ViewPages
