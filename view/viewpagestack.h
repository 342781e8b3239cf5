#pragma once

#include "view/m7310viewpages.h"

#include <QObject>

class CTabCtrlEx;
class QRect;

// The tab control and the four record pages behind it: each page's area (the page, or an
// empty area for a page not built yet), which page is shown, which tabs exist.
class ViewPageStack : public QObject
{
    Q_OBJECT

public:
    explicit ViewPageStack(QWidget *form);
    ~ViewPageStack() override;

    // The pages as objects; the basic-information page is built at once.
    void CreatePages(const M7310ViewPages::PageArgs &args);
    // The page objects go, with the widgets of the pages that were built.
    void DeletePages();
    // The tab control on the form (after the header's controls), then a tab per page.
    void CreateTabControl();
    void CreateTabs();
    // Removes the tabs of the pages the company does not use; their pages stay, disabled.
    void RemoveUnavailableTabs(bool fuyoAvailable, bool reduced);
    void PlaceTabControl(const QRect &tab);
    // Every page onto the tab control's display area.
    void PlacePages(const QRect &tabArea);

    IM7310Page *Page(int key) const;
    const M7310ViewPages::PageSet &Pages() const { return m_pages; }
    // The page's widget, built now when it is not built yet.
    QWidget *PageWidget(int key) const;
    QWidget *BuiltPageWidget(int key) const;
    CTabCtrlEx *Tab() const { return m_tab; }
    int SelectedKey() const;

    // Selects the page's tab (quietly) and shows the page.
    void ShowPage(int key);
    // As ShowPage, touching the tab only when another one is selected.
    void SelectPage(int key);

Q_SIGNALS:
    // The user chose the tab of the page with this key.
    void pageChosen(int key);

private:
    void showArea(int key);
    void disableUnavailablePage(int key, QWidget *page);
    void adoptPage(int key, QWidget *page);

    QWidget *m_form;
    CTabCtrlEx *m_tab = nullptr;
    M7310ViewPages::PageSet m_pages{};
    std::array<QWidget *, M7310ViewPages::PageCount> m_areas{};
    QFont m_font;
    bool m_fuyoAvailable = true;
    bool m_reduced = false;
};
