/*
 * Works out which entry of one ordered item table the focused widget stands at, steps through the
 * table past entries that may not take input, and focuses the one it lands on. MoveFocus finds the
 * place through ItemOf, then MoveFrom steps with IsEligible as its filter and focusItem as the
 * last act; MoveToPage enters at MoveFrom directly. Past either end the focus goes to the view's
 * own controls, and a move starting there enters the table again or follows the view's tab order.
 * No position is stored. The table index also selects the TabStop setting, so the order of both
 * must agree.
 */
#include "pages/focusdirector.h"

#include "module/commonservices.h"
#include "module/screenids.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2flags.h"

#include <QApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <array>

using namespace M7310;

namespace {

using Kind = CFocusDirector::Kind;
using Item = CFocusDirector::Item;

// clang-format off
constexpr std::array<Item, CFocusDirector::ItemCount> Items = {{
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"NAME0",       Kind::Cell,   u"姓"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"KANA0",       Kind::Cell,   u"姓（ふりがな）"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"NAME1",       Kind::Cell,   u"名"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"KANA1",       Kind::Cell,   u"名（ふりがな）"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"NAME2",       Kind::Cell,   u"略称"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"KANA2",       Kind::Cell,   u"略称（ふりがな）"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"NAME3",       Kind::Cell,   u"旧姓"},
    {0, MainPageIds::IDC_NAMES,    "IDC_NAMES",    u"KANA3",       Kind::Cell,   u"旧姓（ふりがな）"},
    {0, MainPageIds::IDC_PERSONAL, "IDC_PERSONAL", u"GENDER",      Kind::Cell,   u"性別"},
    {0, MainPageIds::IDC_PERSONAL, "IDC_PERSONAL", u"GENGO",       Kind::Cell,   u"生年月日（元号）"},
    {0, MainPageIds::IDC_PERSONAL, "IDC_PERSONAL", u"YEAR",        Kind::Cell,   u"生年月日（年）"},
    {0, MainPageIds::IDC_PERSONAL, "IDC_PERSONAL", u"MONTH",       Kind::Cell,   u"生年月日（月）"},
    {0, MainPageIds::IDC_PERSONAL, "IDC_PERSONAL", u"DAY",         Kind::Cell,   u"生年月日（日）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"COND",        Kind::Cell,   u"就労状況"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"ENTERGENGO",  Kind::Cell,   u"入社年月日（元号）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"ENTERYEAR",   Kind::Cell,   u"入社年月日（年）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"ENTERMONTH",  Kind::Cell,   u"入社年月日（月）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"ENTERDAY",    Kind::Cell,   u"入社年月日（日）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"RETIREGENGO", Kind::Cell,   u"退職年月日（元号）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"RETIREYEAR",  Kind::Cell,   u"退職年月日（年）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"RETIREMONTH", Kind::Cell,   u"退職年月日（月）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"RETIREDAY",   Kind::Cell,   u"退職年月日（日）"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"SOSHIKI",     Kind::Cell,   u"所属"},
    {0, MainPageIds::IDC_CAREER,   "IDC_CAREER",   u"POST",        Kind::Cell,   u"役職"},
    {1, ContactPageIds::IDC_ZIPCODE, "IDC_ZIPCODE", u"",           Kind::Edit,   u"郵便番号"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"NAME0",      Kind::Cell,   u"都道府県"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"KANA0",      Kind::Cell,   u"都道府県（ふりがな）"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"NAME1",      Kind::Cell,   u"市区町村"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"KANA1",      Kind::Cell,   u"市区町村（ふりがな）"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"NAME2",      Kind::Cell,   u"番地"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"NAME3",      Kind::Cell,   u"ビル名"},
    {1, ContactPageIds::IDC_ADDRESS, "IDC_ADDRESS", u"KANA3",      Kind::Cell,   u"ビル名（ふりがな）"},
    {1, ContactPageIds::IDC_CONTACT, "IDC_CONTACT", u"NAME0",      Kind::Cell,   u"電話番号"},
    {1, ContactPageIds::IDC_CONTACT, "IDC_CONTACT", u"NAME1",      Kind::Cell,   u"FAX"},
    {1, ContactPageIds::IDC_CONTACT, "IDC_CONTACT", u"NAME2",      Kind::Cell,   u"携帯番号"},
    {1, ContactPageIds::IDC_CONTACT, "IDC_CONTACT", u"NAME3",      Kind::Cell,   u"E-Mail"},
    {2, FuyoPageIds::IDC_FUYOLIST, "IDC_FUYOLIST", u"",            Kind::List,   u"扶養情報"},
    {3, PayPageIds::IDC_SMB,       "IDC_SMB",      u"",            Kind::Edit,   u"支払締日"},
    {3, PayPageIds::IDC_ACCOUNT,   "IDC_ACCOUNT",  u"",            Kind::Edit,   u"取扱銀行／支店"},
    {3, PayPageIds::IDC_TRANSFER_SET,   "IDC_TRANSFER_SET",   u"", Kind::Button, u"振込設定(&X)..."},
    {3, PayPageIds::IDC_TRANSFER_CLEAR, "IDC_TRANSFER_CLEAR", u"", Kind::Button, u"クリア"},
}};
// clang-format on

// The era cells, which Western display does not have.
constexpr int EraItems[] = {9, 14, 18};

// Bounds of the four pages in Items, both ends inclusive: 0 to 23, 24 to 35, item 36 alone, and 37
// to 40. An item added or removed shifts the later bounds and era indexes and changes ItemCount,
// so all of them must be adjusted together.
constexpr int PageFirst[] = {0, 24, 36, 37};
constexpr int PageLast[] = {23, 35, 36, 40};

} // namespace

const Item &CFocusDirector::item(int index)
{
    // A bad index throws std::out_of_range; a negative one becomes a huge size_t and throws as
    // well.
    return Items.at(size_t(index));
}

int CFocusDirector::firstItemOfPage(int page)
{
    return PageFirst[qBound(0, page, 3)];
}

int CFocusDirector::lastItemOfPage(int page)
{
    return PageLast[qBound(0, page, 3)];
}

// The date form is read once here and kept for the director's lifetime. Settings and view are held
// by reference and must outlive the director.
CFocusDirector::CFocusDirector(CInitCfgManager &settings, IFocusView &view)
    : CFocusDirector(settings, view, ComponentFactory::Current().CreateBasicInfo()->GetDateForm())
{}

CFocusDirector::CFocusDirector(CInitCfgManager &settings, IFocusView &view, int dateForm)
    : m_settings(settings)
    , m_view(view)
    , m_dateForm(dateForm)
{}

QWidget *CFocusDirector::ItemControl(int index) const
{
    if (index < 0 || index >= ItemCount)
        return nullptr;
    const Item &it = item(index);
    QWidget *page = m_view.FocusPage(it.page);
    if (!page)
        return nullptr;
    // Matches by objectName at any depth below the page. A control renamed there drops out of the
    // focus order without an error, because the null result makes its items ineligible.
    return page->findChild<QWidget *>(QString::fromLatin1(it.controlName));
}

bool CFocusDirector::canTakeFocus(const QWidget *control)
{
    // Tests isHidden() rather than !isVisible(): a control on a page that is not showing is
    // invisible without being hidden itself, and it has to stay reachable because focusItem shows
    // its page first.
    return control && control->isEnabled() && !control->isHidden();
}

bool CFocusDirector::IsEnabled(int index) const
{
    QWidget *control = ItemControl(index);
    if (!canTakeFocus(control))
        return false;
    const Item &it = item(index);
    if (it.kind != Kind::Cell)
        return true;
    auto *grid = qobject_cast<CQmxTbl2 *>(control);
    if (!grid)
        return false;
    // An enabled grid is not enough for a cell item: the cell itself must report a style with
    // CS_EDITABLE. A cell without a valid style counts as locked.
    const QVariant style = grid->CellAttribute(0, QString::fromUtf16(it.cell), CQmxTbl2::AttrStyle);
    return style.isValid() && (style.toUInt() & Tbl2::CS_EDITABLE);
}

bool CFocusDirector::IsEligible(int index) const
{
    if (index < 0 || index >= ItemCount)
        return false;
    // Date form 0 is the Western display: a forward move from item 8 then passes over item 9 and
    // tries item 10 next.
    if (m_dateForm == 0
        && std::find(std::begin(EraItems), std::end(EraItems), index) != std::end(EraItems))
        return false;
    if (!m_settings.TabStop[index])
        return false;
    return IsEnabled(index);
}

// Walks from the window outwards, since the focus may sit in a child of the item's control. At
// each level the whole table is searched, because several cell items share one grid and only the
// grid's current cell tells which of them is meant.
int CFocusDirector::ItemOf(QWidget *window) const
{
    for (QWidget *w = window; w; w = w->parentWidget()) {
        int firstOfControl = -1;
        for (int i = 0; i < ItemCount; ++i) {
            if (ItemControl(i) != w)
                continue;
            if (firstOfControl < 0)
                firstOfControl = i;
            if (item(i).kind != Kind::Cell)
                return i;
            auto *grid = qobject_cast<CQmxTbl2 *>(w);
            if (grid && grid->CurrentCell() == QString::fromUtf16(item(i).cell))
                return i;
        }
        if (firstOfControl >= 0)
            return -1; // a grid whose current cell is no item
    }
    return -1;
}

void CFocusDirector::focusItem(int index)
{
    const Item &it = item(index);
    QWidget *control = ItemControl(index);
    m_view.ShowFocusPage(it.page);
    switch (it.kind) {
    case Kind::Cell: {
        // The cast is unchecked because MoveFrom calls IsEligible first, which has already shown
        // that the control exists and, for a cell item, that it is a CQmxTbl2.
        auto *grid = static_cast<CQmxTbl2 *>(control);
        const QString cell = QString::fromUtf16(it.cell);
        // Coming back from elsewhere to the cell still current is an entry too, so that the
        // page asks to begin the edit there (a read-only record must not take input).
        if (grid->CurrentCell() == cell && !grid->hasFocus()
            && !grid->isAncestorOf(QApplication::focusWidget()))
            grid->SetCurrentCell(0, QString());
        // The cell first: focusing a grid without a current cell would enter its first cell.
        grid->SetCurrentCell(0, cell);
        grid->setFocus(Qt::OtherFocusReason);
        int left = 0, top = 0, right = 0, bottom = 0;
        // Right and bottom are treated as exclusive, while QRect's two-point constructor includes
        // both corners: left 10 and right 30 give corners 10 and 29, a width of 20. An empty
        // rectangle is not scrolled to.
        if (grid->CellRect(0, cell, 0, &left, &top, &right, &bottom) && right > left && bottom > top)
            m_view.ScrollIntoView(grid, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
        break;
    }
    case Kind::Edit:
    case Kind::Button:
        postSetFocus(control, Qt::TabFocusReason);
        m_view.ScrollIntoView(control, QRect());
        break;
    case Kind::List:
        control->setFocus(Qt::TabFocusReason);
        m_view.ScrollIntoView(control, QRect());
        break;
    }
}

// Fell off the front: the usage periods, else the code field.
bool CFocusDirector::focusViewStart()
{
    for (int id : {ViewIds::IDC_HISTORY, ViewIds::IDC_CODE}) {
        QWidget *control = m_view.ViewControl(id);
        if (canTakeFocus(control)) {
            control->setFocus(Qt::BacktabFocusReason);
            m_view.ScrollIntoView(control, QRect());
            break;
        }
    }
    return true;
}

// Fell off the end: the first enabled of 登録, 削除, リセット.
bool CFocusDirector::focusViewButtons()
{
    for (int id : {ViewIds::IDC_REGIST, ViewIds::IDC_DELETE, ViewIds::IDC_RESET}) {
        QWidget *control = m_view.ViewControl(id);
        if (canTakeFocus(control)) {
            postSetFocus(control, Qt::TabFocusReason);
            m_view.ScrollIntoView(control, QRect());
            return true;
        }
    }
    // False travels back through MoveFrom and MoveFocus, so that the caller goes on with its own
    // movement.
    return false;
}

// The start position itself is not tested, which is why -1 and ItemCount work as entry points:
// forward from -1 tries item 0 first, backward from 41 tries item 40. The search crosses page
// borders freely.
bool CFocusDirector::MoveFrom(int position, bool backward)
{
    const int step = backward ? -1 : 1;
    for (int i = position + step; i >= 0 && i < ItemCount; i += step) {
        if (IsEligible(i)) {
            focusItem(i);
            return true;
        }
    }
    return backward ? focusViewStart() : focusViewButtons();
}

bool CFocusDirector::moveInViewTabOrder(QWidget *control, bool backward)
{
    const QList<QWidget *> order = m_view.ViewTabOrder();
    const int at = int(order.indexOf(control));
    if (at < 0)
        return false;
    const int n = int(order.size());
    for (int k = 1; k < n; ++k) {
        // The double modulo keeps a backward index in range: at = 0, k = 1, n = 5 gives -1 % 5 =
        // -1, then 4. Since k ends at n - 1, the search makes one round without coming back to the
        // control itself.
        QWidget *next = order.at(((backward ? at - k : at + k) % n + n) % n);
        if (canTakeFocus(next) && (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            m_view.ScrollIntoView(next, QRect());
            return true;
        }
    }
    return false;
}

bool CFocusDirector::MoveFocus(QWidget *window, bool backward)
{
    if (!window)
        return false;
    const int at = ItemOf(window);
    if (at >= 0)
        return MoveFrom(at, backward);

    // A grid of the items without a current item cell: from its first or last item.
    for (QWidget *w = window; w; w = w->parentWidget()) {
        for (int i = 0; i < ItemCount; ++i) {
            if (ItemControl(i) != w)
                continue;
            // Items sharing a grid are adjacent in the table, so the run can be widened to its
            // end. For the grid with items 8 to 12, a backward move starts at position 13 and
            // tries 12 first, a forward one starts at 7 and tries 8.
            int last = i;
            while (last + 1 < ItemCount && item(last + 1).controlId == item(i).controlId
                   && item(last + 1).page == item(i).page)
                ++last;
            return backward ? MoveFrom(last + 1, true) : MoveFrom(i - 1, false);
        }
    }

    QWidget *code = m_view.ViewControl(ViewIds::IDC_CODE);
    QWidget *history = m_view.ViewControl(ViewIds::IDC_HISTORY);
    QWidget *regist = m_view.ViewControl(ViewIds::IDC_REGIST);
    auto is = [window](QWidget *control) {
        return control && (window == control || control->isAncestorOf(window));
    };
    // The code field borders on the front of the table and the 登録 button on its end: forward from
    // the first tries item 0, backward from the second tries item 40. The opposite directions
    // return false and leave the step to the caller.
    if (is(code))
        return backward ? false : MoveFrom(-1, false);
    if (is(regist))
        return backward ? MoveFrom(ItemCount, true) : false;
    // The usage periods lead into the items only while the code field is missing or disabled;
    // otherwise the move follows the view's tab order below.
    if (is(history) && !backward && !(code && code->isEnabled()))
        return MoveFrom(-1, false);
    for (QWidget *w = window; w; w = w->parentWidget()) {
        if (m_view.ViewTabOrder().contains(w))
            return moveInViewTabOrder(w, backward);
    }
    return false;
}

bool CFocusDirector::MoveToPage(int page, bool backward)
{
    // Adding 3 is a step back modulo 4 without a negative operand: page 0 goes back to 3, and page
    // 3 goes forward to 0.
    const int target = backward ? (page + 3) % 4 : (page + 1) % 4;
    // From the item before the target page's first item; a page without an eligible
    // item passes the move on to the next page or the view's buttons.
    MoveFrom(firstItemOfPage(target) - 1, false);
    return true;
}
