#pragma once

#include "pages/focusdirector.h"

#include <QList>
#include <QPointer>
#include <QString>

class CQmxTbl2;
class QStackedWidget;
class QWidget;

namespace QmxTest {

// A stand-in for the employee view as the focus director sees it: the view's own
// controls (code field, usage periods, 登録, 削除, リセット) and four stacked pages with
// the item controls under their ids' names, the grids loaded with the module's layouts.
class FakeFocusView : public IFocusView
{
public:
    // dateForm 0 loads the Western layouts; a page of null builds no controls there.
    explicit FakeFocusView(int dateForm = 1, bool reduced = false);
    ~FakeFocusView() override;

    QWidget *FocusPage(int page) const override;
    void ShowFocusPage(int page) override;
    QWidget *ViewControl(int id) const override;
    QList<QWidget *> ViewTabOrder() const override;
    void ScrollIntoView(QWidget *control, const QRect &rect) override;

    QWidget *window() const { return m_window; }
    int currentPage() const;
    // A control by objectName anywhere in the fake view.
    QWidget *control(const QString &name) const;
    CQmxTbl2 *grid(const QString &name) const;
    // Puts a page widget in place (the pages' own tests use their real page).
    void setPage(int page, QWidget *widget);
    // Routes keys as the view does: Tab, Shift+Tab and Enter on a control of the view or of
    // the shown page, the edits' UM_KEY_NAVIGATE and the contact grids' focus-exit requests
    // go to the director.
    void routeKeysTo(CFocusDirector *director);

    // Every ScrollIntoView request, in order.
    struct Scroll
    {
        QPointer<QWidget> control;
        QRect rect;
    };
    QList<Scroll> scrolls;
    QList<int> shownPages;

private:
    class KeyRouter;
    void buildPages(int dateForm, bool reduced);

    QWidget *m_window = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<QWidget *> m_pages;
    QList<QWidget *> m_tabOrder;
    KeyRouter *m_router = nullptr;
};

} // namespace QmxTest
