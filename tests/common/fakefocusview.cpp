/*
 * Builds a window with the view's controls and four stacked pages, so that a focus director can
 * work on real widgets. The director finds pages and controls through the IFocusView methods, and
 * its page and scroll requests are kept in shownPages and scrolls for the test to read. In the
 * other direction routeKeysTo installs a KeyRouter, which turns keys into MoveFocus calls. The
 * router covers the widgets that exist at that moment, so a page swapped in with setPage has to be
 * there first.
 */
#include "tests/common/fakefocusview.h"

#include "controls/tables.h"
#include "module/screenids.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"

#include "platform/windowmessage.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace QmxTest {

namespace {

template<typename T>
T *make(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

CQmxTbl2 *makeGrid(QWidget *parent, const char *name, const QString &layout)
{
    auto *grid = make<CQmxTbl2>(parent, name);
    grid->LoadTable(M7310Tables::ResourceRoot(), layout);
    grid->SetDisplayMode(1);
    grid->resize(grid->sizeHint());
    return grid;
}

void stackVertically(QWidget *page)
{
    // The layout is itself a child of the page, which is why the loop casts to QWidget. The
    // widgets already belong to the page, so adding them does not change the list being walked,
    // and they stack in the order they were made.
    auto *layout = new QVBoxLayout(page);
    for (QObject *child : page->children()) {
        if (auto *w = qobject_cast<QWidget *>(child))
            layout->addWidget(w);
    }
}

} // namespace

// The view's key pre-translation and its UM_KEY_NAVIGATE handling, in a few lines.
class FakeFocusView::KeyRouter : public QObject
{
public:
    KeyRouter(FakeFocusView &view, CFocusDirector &director)
        : m_view(view)
        , m_director(director)
    {}

    // Returning true keeps the event from the widget; a key press for which MoveFocus answers
    // false still reaches it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *message = Platform::asWindowMessage(event)) {
            if (message->msg != M7310::UM_KEY_NAVIGATE)
                return false;
            // The key is in the high part and the shift state in bit 0: an lParam of 0x00090001 is
            // key 9 with shift, so backward. Keys 37 and 38 go backward whatever the shift state.
            const int key = int(message->lParam >> 16);
            const bool shift = message->lParam & 1;
            const bool backward = key == 37 || key == 38 || ((key == 9 || key == 13) && shift);
            auto *field = reinterpret_cast<QWidget *>(message->wParam);
            // The message is consumed either way; the sender learns from the result whether the
            // focus moved (-1) or not (0).
            message->result = m_director.MoveFocus(field, backward) ? -1 : 0;
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        QWidget *focus = QApplication::focusWidget();
        // An unaccepted key press is offered to the parent widgets too, and they carry this filter
        // as well. Handling it only at the focus widget keeps one key from moving the focus twice.
        if ((!tab && !enter) || watched != focus || !focus
            || (key->modifiers() & Qt::ControlModifier))
            return false;
        QWidget *parent = focus->parentWidget();
        // Only direct children of the window or the shown page count, so an editor nested inside a
        // grid keeps its keys.
        if (parent != m_view.window() && parent != m_view.FocusPage(m_view.currentPage()))
            return false;
        const bool backward = key->key() == Qt::Key_Backtab
                              || (key->modifiers() & Qt::ShiftModifier);
        return m_director.MoveFocus(focus, backward);
    }

private:
    FakeFocusView &m_view;
    CFocusDirector &m_director;
};

void FakeFocusView::routeKeysTo(CFocusDirector *director)
{
    // Deleting the old router also removes its event filters and the grid connections that have it
    // as context, so a second call does not handle keys twice. The director must outlive the
    // router.
    delete m_router;
    m_router = new KeyRouter(*this, *director);
    m_window->installEventFilter(m_router);
    for (QWidget *w : m_window->findChildren<QWidget *>())
        w->installEventFilter(m_router);
    for (const char *name : {"IDC_ADDRESS", "IDC_CONTACT"}) {
        CQmxTbl2 *g = grid(QString::fromLatin1(name));
        QObject::connect(g,
                         &CQmxTbl2::focusExit,
                         m_router,
                         [g, director](int, int, int key, bool *cancel) {
                             // The signal carries the key but no shift state, so that is asked of
                             // the application.
                             const bool shift = QGuiApplication::keyboardModifiers()
                                                & Qt::ShiftModifier;
                             const bool backward = key == 37 || key == 38
                                                   || ((key == 9 || key == 13) && shift);
                             if (director->MoveFocus(g, backward))
                                 *cancel = true;
                         });
    }
}

FakeFocusView::FakeFocusView(int dateForm, bool reduced)
{
    m_window = new QWidget;
    m_window->setObjectName(QStringLiteral("FakeView"));
    auto *layout = new QVBoxLayout(m_window);
    auto *history = make<QComboBox>(m_window, "IDC_HISTORY");
    auto *code = make<CQmxEdit>(m_window, "IDC_CODE");
    m_stack = new QStackedWidget(m_window);
    auto *regist = make<QPushButton>(m_window, "IDC_REGIST");
    auto *del = make<QPushButton>(m_window, "IDC_DELETE");
    auto *reset = make<QPushButton>(m_window, "IDC_RESET");
    for (QWidget *w : {static_cast<QWidget *>(history), static_cast<QWidget *>(code)})
        layout->addWidget(w);
    layout->addWidget(m_stack);
    for (QWidget *w : {regist, del, reset})
        layout->addWidget(w);
    m_tabOrder = {history, code, regist, del, reset};
    for (int i = 0; i < 4; ++i) {
        // Made without a parent; the stack takes ownership in addWidget.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(i));
        m_pages.append(page);
        m_stack->addWidget(page);
    }
    buildPages(dateForm, reduced);
    m_window->resize(900, 700);
}

FakeFocusView::~FakeFocusView()
{
    // Takes the stack, pages and controls with it. The router has no parent and needs its own
    // delete.
    delete m_window;
    delete m_router;
}

void FakeFocusView::buildPages(int dateForm, bool reduced)
{
    const bool western = dateForm == 0;
    QWidget *p0 = m_pages.at(0);
    makeGrid(p0,
             "IDC_NAMES",
             reduced ? QStringLiteral("IDR_TBL_NAME2") : QStringLiteral("IDR_TBL_NAME"));
    auto *personal = makeGrid(p0,
                              "IDC_PERSONAL",
                              western ? QStringLiteral("IDR_TBL_PERSONALITY_SEIREKI")
                                      : QStringLiteral("IDR_TBL_PERSONALITY"));
    QString career = western ? QStringLiteral("IDR_TBL_CAREER_SEIREKI")
                             : QStringLiteral("IDR_TBL_CAREER");
    // Both date forms have a reduced layout: dateForm 0 gives IDR_TBL_CAREER_SEIREKI2, the others
    // IDR_TBL_CAREER2.
    if (reduced)
        career += u'2';
    makeGrid(p0, "IDC_CAREER", career);
    stackVertically(p0);
    // Hidden rather than left out, so control() still finds it.
    if (reduced)
        personal->hide();

    QWidget *p1 = m_pages.at(1);
    make<CQmxEdit>(p1, "IDC_ZIPCODE");
    makeGrid(p1, "IDC_ADDRESS", QStringLiteral("IDR_TBL_ADDRESS"));
    makeGrid(p1, "IDC_CONTACT", QStringLiteral("IDR_TBL_CONTACT"));
    stackVertically(p1);

    QWidget *p2 = m_pages.at(2);
    make<QListWidget>(p2, "IDC_FUYOLIST");
    stackVertically(p2);

    QWidget *p3 = m_pages.at(3);
    make<CQmxEdit>(p3, "IDC_SMB");
    make<CQmxEdit>(p3, "IDC_ACCOUNT");
    make<QPushButton>(p3, "IDC_TRANSFER_SET")->setText(QStringLiteral("振込設定(&X)..."));
    make<QPushButton>(p3, "IDC_TRANSFER_CLEAR")->setText(QStringLiteral("クリア"));
    stackVertically(p3);
}

QWidget *FakeFocusView::FocusPage(int page) const
{
    return page >= 0 && page < m_pages.size() ? m_pages.at(page) : nullptr;
}

void FakeFocusView::ShowFocusPage(int page)
{
    // Kept even when the page number is out of range and the stack stays as it is.
    shownPages.append(page);
    if (QWidget *w = FocusPage(page))
        m_stack->setCurrentWidget(w);
}

QWidget *FakeFocusView::ViewControl(int id) const
{
    using namespace M7310::ViewIds;
    switch (id) {
    case IDC_CODE:
        return control(QStringLiteral("IDC_CODE"));
    case IDC_HISTORY:
        return control(QStringLiteral("IDC_HISTORY"));
    case IDC_REGIST:
        return control(QStringLiteral("IDC_REGIST"));
    case IDC_DELETE:
        return control(QStringLiteral("IDC_DELETE"));
    case IDC_RESET:
        return control(QStringLiteral("IDC_RESET"));
    default:
        return nullptr;
    }
}

QList<QWidget *> FakeFocusView::ViewTabOrder() const
{
    return m_tabOrder;
}

void FakeFocusView::ScrollIntoView(QWidget *control, const QRect &rect)
{
    scrolls.append({control, rect});
}

int FakeFocusView::currentPage() const
{
    return int(m_pages.indexOf(m_stack->currentWidget()));
}

QWidget *FakeFocusView::control(const QString &name) const
{
    // The search goes through all levels, so controls on pages not shown are found too.
    return m_window->findChild<QWidget *>(name);
}

CQmxTbl2 *FakeFocusView::grid(const QString &name) const
{
    return qobject_cast<CQmxTbl2 *>(control(name));
}

// Takes ownership of widget and destroys the old page with its controls, so pointers to those are
// dead afterwards. The page must be one of the existing 0 to 3. removeWidget only takes the old
// page out of the stack, hence the separate delete.
void FakeFocusView::setPage(int page, QWidget *widget)
{
    QWidget *old = m_pages.at(page);
    m_stack->insertWidget(page, widget);
    m_stack->removeWidget(old);
    delete old;
    m_pages[page] = widget;
}

} // namespace QmxTest
