#pragma once

#include <QList>
#include <QRect>
#include <QString>

class CInitCfgManager;
class CQmxTbl2;
class QWidget;

// What the focus director needs of the employee view. The director finds a page's
// controls among the page widget's children by objectName (the id's name, "IDC_NAMES");
// the view's own controls it asks for by id (M7310::ViewIds). The view implements this;
// tests use fakes.
class IFocusView
{
public:
    virtual ~IFocusView() = default;

    // The page widget 0..3 (basic, contact, dependents, payment); null when there is none.
    virtual QWidget *FocusPage(int page) const = 0;
    // Selects the page's tab and shows the page.
    virtual void ShowFocusPage(int page) = 0;
    // The view's own control with the id (IDC_CODE, IDC_HISTORY, IDC_REGIST, IDC_DELETE,
    // IDC_RESET, ...), null when there is none.
    virtual QWidget *ViewControl(int id) const = 0;
    // The view's own controls in their tab order.
    virtual QList<QWidget *> ViewTabOrder() const = 0;
    // Scrolls a part of the control into sight: rect in the control's coordinates, a null
    // rect for the whole control.
    virtual void ScrollIntoView(QWidget *control, const QRect &rect) = 0;
};

// Tab, Enter and the arrows on the employee screen follow a fixed list of 41 numbered
// input items across the four pages, skipping locked items, items whose input stop is
// switched off in the initial settings and the era cells in Western display.
class CFocusDirector
{
public:
    static constexpr int ItemCount = 41;

    enum class Kind { Cell, Edit, List, Button };

    struct Item
    {
        int page;
        int controlId;
        const char *controlName; // objectName of the control on its page
        const char16_t *cell;    // cell id for a cell item, else empty
        Kind kind;
        const char16_t *name; // as the initial settings list it
    };

    // The 41 items in their order.
    static const Item &item(int index);
    // First and last item of a page (0..3).
    static int firstItemOfPage(int page);
    static int lastItemOfPage(int page);

    // Reads the date form from the basic-information component.
    CFocusDirector(CInitCfgManager &settings, IFocusView &view);
    CFocusDirector(CInitCfgManager &settings, IFocusView &view, int dateForm);

    CFocusDirector(const CFocusDirector &) = delete;
    CFocusDirector &operator=(const CFocusDirector &) = delete;

    int DateForm() const { return m_dateForm; }

    // Carries the focus on from the window (a page control or one of the view's own);
    // true when the director moved it (the caller then skips its own movement).
    bool MoveFocus(QWidget *window, bool backward);
    // Ctrl+Tab: the first eligible item of the next (previous) page, wrapping 3 <-> 0.
    bool MoveToPage(int page, bool backward);

    // The control that carries the item, null when its page does not have it.
    QWidget *ItemControl(int index) const;
    // The item the window (or the control it belongs to) stands at, -1 when none.
    int ItemOf(QWidget *window) const;
    bool IsEnabled(int index) const;
    bool IsEligible(int index) const;
    // Moves from a position: -1 is before item 0, ItemCount after item 40.
    bool MoveFrom(int position, bool backward);

private:
    void focusItem(int index);
    bool focusViewStart();
    bool focusViewButtons();
    bool moveInViewTabOrder(QWidget *control, bool backward);
    static bool canTakeFocus(const QWidget *control);

    CInitCfgManager &m_settings;
    IFocusView &m_view;
    int m_dateForm = 1;
};
