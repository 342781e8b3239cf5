#include "view/viewpagestack.h"

#include "controls/tabctrlex.h"
#include "platform/accessiblenames.h"

#include <QSignalBlocker>

using namespace M7310ViewPages;

ViewPageStack::ViewPageStack(QWidget *form)
    : m_form(form)
{}

ViewPageStack::~ViewPageStack()
{
    DeletePages();
}

void ViewPageStack::CreatePages(const PageArgs &args)
{
    m_font = args.font;
    m_pages = M7310ViewPages::CreatePages(args,
                                          [this](int key, QWidget *page) { adoptPage(key, page); });
}

void ViewPageStack::DeletePages()
{
    for (IM7310Page *&page : m_pages) {
        delete page; // and the page's widget, when it was built
        page = nullptr;
    }
}

void ViewPageStack::CreateTabControl()
{
    m_tab = new CTabCtrlEx(m_form);
    m_tab->setObjectName(QStringLiteral("IDC_TAB"));
    m_tab->setDrawBase(true);
    connect(m_tab, &QTabBar::currentChanged, this, [this](int position) {
        if (m_tab && position >= 0)
            Q_EMIT pageChosen(m_tab->KeyAt(position));
    });
}

// A tab per page, and the page's area: the page, or an empty area for a page not built yet.
void ViewPageStack::CreateTabs()
{
    static const char16_t *const captions[] = {u"基本情報",
                                               u"コンタクト情報",
                                               u"扶養情報",
                                               u"支払情報"};
    // The first tab becomes current as it is added. Nothing is shown yet, so there is no page to
    // select nor a field to focus (ShowPage follows the layout); a focus walk now would only
    // build the pages that are left for later.
    const QSignalBlocker quiet(m_tab);
    for (int key = 0; key < PageCount; ++key) {
        m_tab->AddItem(QString::fromUtf16(captions[key]));
        if (QWidget *page = BuiltPageWidget(key)) {
            page->setParent(m_form);
            m_areas[key] = page;
            continue;
        }
        // Keeps the page's place until it is built.
        auto *placeholder = new QWidget(m_form);
        placeholder->setObjectName(QStringLiteral("page%1").arg(key));
        m_areas[key] = placeholder;
    }
}

void ViewPageStack::RemoveUnavailableTabs(bool fuyoAvailable, bool reduced)
{
    m_fuyoAvailable = fuyoAvailable;
    m_reduced = reduced;
    if (!fuyoAvailable)
        m_tab->DeleteByKey(2);
    if (reduced) {
        m_tab->DeleteByKey(2);
        m_tab->DeleteByKey(1);
    }
    for (int key : {ContactPage, FuyoPage}) {
        if (QWidget *page = BuiltPageWidget(key))
            disableUnavailablePage(key, page);
    }
}

// The page of a removed tab stays, disabled (a page built later gets the same).
void ViewPageStack::disableUnavailablePage(int key, QWidget *page)
{
    if (key == FuyoPage && (m_reduced || !m_fuyoAvailable)) {
        if (QWidget *list = page->findChild<QWidget *>(QStringLiteral("IDC_FUYOLIST")))
            list->setEnabled(false);
        page->setEnabled(false);
    }
    if (key == ContactPage && m_reduced)
        page->setEnabled(false);
}

// A page built after start takes the place of its empty area as if it had been there from the
// start: the availability rules, the screen font, the area's geometry and visibility.
void ViewPageStack::adoptPage(int key, QWidget *page)
{
    QWidget *area = key >= 0 && key < PageCount ? m_areas[key] : nullptr;
    if (!area || area == page)
        return; // built in the initial update: placed with the others
    disableUnavailablePage(key, page);
    page->setFont(m_font);
    for (QWidget *child : page->findChildren<QWidget *>())
        child->setFont(m_font);
    page->setGeometry(area->geometry());
    // Below the header's controls, as the pages built at start are.
    if (QWidget *main = BuiltPageWidget(MainPage); main && main != page)
        page->stackUnder(main);
    page->setVisible(!area->isHidden());
    m_areas[key] = page;
    delete area;
}

void ViewPageStack::PlaceTabControl(const QRect &tab)
{
    m_tab->setGeometry(QRect(tab.topLeft(), QSize(tab.width(), m_tab->sizeHint().height())));
    m_tab->lower();
}

void ViewPageStack::PlacePages(const QRect &tabArea)
{
    const int bar = m_tab->sizeHint().height();
    // The display area: below the tabs, inside the tab control's frame.
    const QRect area(tabArea.left() + 2,
                     tabArea.top() + bar + 2,
                     tabArea.width() - 4,
                     tabArea.height() - bar - 4);
    for (QWidget *page : m_areas) {
        if (page)
            page->setGeometry(area);
    }
}

IM7310Page *ViewPageStack::Page(int key) const
{
    return key >= 0 && key < PageCount ? m_pages[key] : nullptr;
}

QWidget *ViewPageStack::PageWidget(int key) const
{
    IM7310Page *page = Page(key);
    return page ? page->PageWidget() : nullptr;
}

QWidget *ViewPageStack::BuiltPageWidget(int key) const
{
    const auto *page = static_cast<const LazyPage *>(Page(key));
    return page ? page->BuiltWidget() : nullptr;
}

int ViewPageStack::SelectedKey() const
{
    return m_tab ? m_tab->GetSelectedKey() : -1;
}

void ViewPageStack::showArea(int key)
{
    PageWidget(key); // a page shown for the first time is built now
    for (int k = 0; k < PageCount; ++k) {
        if (QWidget *area = m_areas[k])
            area->setVisible(k == key);
    }
    if (key >= 0 && key < PageCount)
        Platform::nameUnnamedControls(m_areas[key]); // for screen readers, as the dialogs do
}

void ViewPageStack::ShowPage(int key)
{
    if (m_tab && m_tab->PositionOfKey(key) >= 0) {
        const QSignalBlocker block(m_tab);
        m_tab->SelectByKey(key);
    }
    showArea(key);
}

void ViewPageStack::SelectPage(int key)
{
    if (m_tab->PositionOfKey(key) >= 0 && m_tab->GetSelectedKey() != key) {
        const QSignalBlocker block(m_tab);
        m_tab->SelectByKey(key);
    }
    showArea(key);
}
