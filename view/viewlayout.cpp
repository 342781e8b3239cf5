/*
 * Builds the header controls and the tab strip, wires their signals to the view's handlers and
 * sizes everything from one unit width and height. createControls has to run before setUpFirstTime
 * and layoutControls, which dereference the widgets it creates. m_pageAreas is the shared state: a
 * slot per page key holding either the built page or an empty widget in its place. createPageTabs
 * fills it, placePages sizes what it holds, and adoptPage swaps in a page that is built later.
 */
#include "view/m7310view.h"

#include "controls/bevelline.h"
#include "controls/tabctrlex.h"
#include "controls/tables.h"
#include "module/buttonicon.h"
#include "module/commandids.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "record/m7310doc.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/statestatic.h"
#include "view/viewrules.h"

#include <QComboBox>
#include <QLabel>
#include <QStyle>

using namespace M7310;
using namespace M7310::ViewIds;

namespace {

// T needs a constructor that takes just the parent. The parent owns the control through Qt's
// object tree, so nothing here deletes it, and the object name is what findChild lookups match.
template<typename T>
T *make(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    return control;
}

QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = make<QLabel>(parent, name);
    l->setText(text);
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

struct ButtonSpec
{
    const char *name;
    const char16_t *caption;
    quint16 icon;
    int statusId;
};

} // namespace

void CM7310View::createControls()
{
    QWidget *form = Form();
    m_classLabel = label(form, "IDC_CLASS_LABEL", QStringLiteral("分類(&B):"));
    m_class = make<CQmxEdit>(form, "IDC_CLASS");
    m_classRef = make<CQmxButton>(form, "IDC_CLASS_REF");
    const ButtonSpec specs[] = {
        {"IDC_REGIST", u"登録(&S)", 151, 4585},
        {"IDC_REGIST_AS", u"履歴登録(&T)...", 151, 5773},
        {"IDC_DELETE", u"削除(&D)...", 146, 5777},
        {"IDC_RESET", u"リセット(&R)", 149, 4587},
        {"IDC_SEARCH_END", u"検索終了(&Z)", 185, 4587},
    };
    // Runs parallel to specs: entry i of one describes entry i of the other. Pointers to the
    // member pointers let the loop store the new widgets in the view.
    CQmxButtonEx **buttons[] = {&m_regist, &m_registAs, &m_delete, &m_reset, &m_searchEnd};
    for (int i = 0; i < 5; ++i) {
        CQmxButtonEx *b = make<CQmxButtonEx>(form, specs[i].name);
        b->SetText(QString::fromUtf16(specs[i].caption));
        // Space presses a focused header button; Enter reaches it only where the key routing
        // finds no field to move on to.
        b->setAutoDefault(true);
        *buttons[i] = b;
    }
    m_stateDisplay = make<CStateStatic>(form, "IDC_STATE");
    m_codeLabel = label(form, "IDC_CODE_LABEL", QStringLiteral("コード(&C):"));
    m_code = make<CQmxEdit>(form, "IDC_CODE");
    m_codeRef = make<CQmxButton>(form, "IDC_CODE_REF");
    m_headName = make<CQmxTbl2>(form, "IDC_HEADNAME");
    m_headName->setFocusPolicy(Qt::NoFocus);
    m_line1 = make<CBevelLine>(form, "IDC_LINE1");
    m_historyLabel = label(form, "IDC_HISTORY_LABEL", QStringLiteral("使用期間(&K):"));
    m_history = make<QComboBox>(form, "IDC_HISTORY");
    m_stdDate = label(form, "IDC_STDDATE", QString());
    m_noHistory = label(form, "IDC_NO_HISTORY", QStringLiteral("履歴管理しない"));
    m_line2 = make<CBevelLine>(form, "IDC_LINE2");
    m_tab = make<CTabCtrlEx>(form, "IDC_TAB");
    m_tab->setDrawBase(true);
    // The buddy makes a label's mnemonic work: Alt+C from "コード(&C):" moves the focus to m_code.
    m_classLabel->setBuddy(m_class);
    m_codeLabel->setBuddy(m_code);
    m_historyLabel->setBuddy(m_history);

    BindCommandButton(m_regist, ID_FILE_REGIST);
    BindCommandButton(m_registAs, ID_FILE_REGIST_AS);
    BindCommandButton(m_delete, ID_EDIT_DEL);
    // Reset and search end send the same command. They also share one rectangle in LayoutFor, and
    // HeaderForMode(3) hides the one when it shows the other.
    connect(m_reset, &QAbstractButton::clicked, this, [this] { OnCmdMsg(ID_EDIT_DEFAULT); });
    connect(m_searchEnd, &QAbstractButton::clicked, this, [this] { OnCmdMsg(ID_EDIT_DEFAULT); });
    connect(m_code, &CQmxEdit::committed, this, [this] { OnCodeEntered(); });
    connect(m_code, &CQmxEdit::focusGained, this, [this] {
        SetStatusText(2786, QString());
        ScrollIntoView(m_code);
    });
    connect(m_class, &CQmxEdit::committed, this, [this] { OnClassificationEntered(); });
    connect(m_codeRef, &QAbstractButton::clicked, this, [this] {
        Guarded([this] { onCodeLookup(); });
    });
    connect(m_classRef, &QAbstractButton::clicked, this, [this] {
        Guarded([this] { onClassificationLookup(); });
    });
    // A combo box also emits this for changes made in code, such as index 0 when the first entry
    // goes into an empty list. m_inPeriodFill keeps such changes from being taken as a choice by
    // the user.
    connect(m_history, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_inPeriodFill)
            Guarded([&] { onPeriodSelected(index); });
    });
    // The bar reports a position, which stops matching the page key once a tab is removed: without
    // the tab of key 2, position 2 is page 3. Position -1 means that no tab is current.
    connect(m_tab, &QTabBar::currentChanged, this, [this](int position) {
        if (m_tab && position >= 0)
            SelectPage(m_tab->KeyAt(position));
    });
}

void CM7310View::setUpFirstTime()
{
    const ButtonSpec icons[] = {{"", u"", 151, 4585},
                                {"", u"", 151, 5773},
                                {"", u"", 146, 5777},
                                {"", u"", 149, 4587},
                                {"", u"", 185, 4587}};
    // Same order as icons. The first three, register, register as history and delete, start
    // disabled as in a default HeaderState.
    CQmxButtonEx *buttons[] = {m_regist, m_registAs, m_delete, m_reset, m_searchEnd};
    for (int i = 0; i < 5; ++i) {
        SetButtonIcon(buttons[i], icons[i].icon, false);
        buttons[i]->SetStatusTextId(icons[i].statusId);
        if (i < 3)
            buttons[i]->setEnabled(false);
    }
    SetButtonIcon(m_codeRef, 143, true);
    SetButtonIcon(m_classRef, 143, true);

    m_headName->LoadTable(M7310Tables::ResourceRoot(), QStringLiteral("IDR_TBL_HEADNAME"));
    m_headName->SetDisplayMode(1);

    // The pages get their tabs first, then the unavailable ones go by key. Their slots in
    // m_pageAreas stay filled, so page keys keep indexing it.
    createPageTabs();
    removeUnavailableTabs();

    m_class->SetInputKind(1);
    m_class->SetIndexedSetting(1, 3);
    m_class->SetCharMode(1);
    m_class->SetCodeForm(true);
    m_class->setEnabled(true);
}

// A tab per page, and the page's area: the page, or an empty area for a page not built yet.
void CM7310View::createPageTabs()
{
    static const char16_t *const captions[] = {u"基本情報",
                                               u"コンタクト情報",
                                               u"扶養情報",
                                               u"支払情報"};
    // The first tab becomes current as it is added. Nothing is shown yet, so there is no page to
    // select nor a field to focus (ShowFocusPage follows the layout); a focus walk now would
    // only build the pages that are left for later.
    const QSignalBlocker quiet(m_tab);
    // captions has four entries, so PageCount must not grow past that without a new caption.
    for (int key = 0; key < M7310ViewPages::PageCount; ++key) {
        m_tab->AddItem(QString::fromUtf16(captions[key]));
        if (QWidget *page = builtPageWidget(key)) {
            page->setParent(Form());
            m_pageAreas[key] = page;
            continue;
        }
        // Keeps the page's place until it is built.
        auto *placeholder = new QWidget(Form());
        placeholder->setObjectName(QStringLiteral("page%1").arg(key));
        m_pageAreas[key] = placeholder;
    }
}

void CM7310View::removeUnavailableTabs()
{
    if (!IsFuyoAvailable())
        m_tab->DeleteByKey(2);
    if (m_document && m_document->GetReducedItemSet() == 1) {
        m_tab->DeleteByKey(2);
        m_tab->DeleteByKey(1);
    }
    // A page not built yet has no widget to disable; adoptPage applies the same rule when it
    // arrives.
    for (int key : {M7310ViewPages::ContactPage, M7310ViewPages::FuyoPage}) {
        if (QWidget *page = builtPageWidget(key))
            disableUnavailablePage(key, page);
    }
}

// The page of a removed tab stays, disabled (a page built later gets the same).
void CM7310View::disableUnavailablePage(int key, QWidget *page)
{
    const bool reduced = m_document && m_document->GetReducedItemSet() == 1;
    if (key == M7310ViewPages::FuyoPage && (reduced || !IsFuyoAvailable())) {
        // Disabled on its own as well: Qt keeps an explicitly disabled child disabled even if its
        // page is enabled again.
        if (QWidget *list = page->findChild<QWidget *>(QStringLiteral("IDC_FUYOLIST")))
            list->setEnabled(false);
        page->setEnabled(false);
    }
    if (key == M7310ViewPages::ContactPage && reduced)
        page->setEnabled(false);
}

// A page built after start takes the place of its empty area as if it had been there from the
// start: the availability rules, the screen font, the area's geometry and visibility.
void CM7310View::adoptPage(int key, QWidget *page)
{
    QWidget *area = key >= 0 && key < M7310ViewPages::PageCount ? m_pageAreas[key] : nullptr;
    if (!area || area == page)
        return; // built in the initial update: placed with the others
    disableUnavailablePage(key, page);
    page->setFont(m_screenFont);
    for (QWidget *child : page->findChildren<QWidget *>())
        child->setFont(m_screenFont);
    page->setGeometry(area->geometry());
    // Below the header's controls, as the pages built at start are.
    if (QWidget *main = builtPageWidget(M7310ViewPages::MainPage); main && main != page)
        page->stackUnder(main);
    // isHidden tells whether the area itself was hidden. isVisible would also be false while a
    // parent is not shown yet, and the page would then stay hidden.
    page->setVisible(!area->isHidden());
    // The slot is switched before the delete so that it does not point at a destroyed widget.
    m_pageAreas[key] = page;
    delete area;
}

// With firstTime false just the state display, the code controls, the name table, the tab strip
// and the page areas are placed again; the other header controls keep their first geometry, and
// the classification fields their visibility.
void CM7310View::layoutControls(bool firstTime)
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const ViewRules::HeaderLayout l = ViewRules::LayoutFor(m_unitWidth, m_unitHeight, scrollBar);
    if (firstTime) {
        m_classLabel->setGeometry(l.classLabel);
        m_classLabel->hide();
        m_class->setGeometry(l.classField);
        m_class->hide();
        m_classRef->setGeometry(l.classRef);
        m_classRef->hide();
        m_regist->setGeometry(l.regist);
        m_registAs->setGeometry(l.registAs);
        m_delete->setGeometry(l.remove);
        m_reset->setGeometry(l.reset);
        m_searchEnd->setGeometry(l.searchEnd);
        m_searchEnd->hide();
        m_line1->setGeometry(l.line1);
        m_historyLabel->setGeometry(l.historyLabel);
        // The drop-down's list opens below; the closed box is one field high.
        m_history->setGeometry(
            QRect(l.history.topLeft(), QSize(l.history.width(), l.code.height())));
        m_history->setMaxVisibleItems(10);
        m_stdDate->setGeometry(l.stdDate);
        m_line2->setGeometry(l.line2);
    }
    m_stateDisplay->setGeometry(l.state);
    m_codeLabel->setGeometry(l.codeLabel);
    m_code->setGeometry(l.code);
    m_codeRef->setGeometry(l.codeRef);
    m_headName->setGeometry(l.headName);
    // l.tab covers the whole tab control. The bar gets its own height from the top of it, and
    // placePages gives the rest to the pages.
    m_tab->setGeometry(QRect(l.tab.topLeft(), QSize(l.tab.width(), m_tab->sizeHint().height())));
    m_tab->lower();
    m_noHistory->hide();
    sendFontToChildren();
    placePages();
}

// With w 8 and h 16, LayoutFor puts the tab rectangle at (8, 194) with size 408 by 528. A bar 24
// high then leaves the pages (10, 220) with size 404 by 500.
void CM7310View::placePages()
{
    const int w = m_unitWidth;
    const int h = m_unitHeight;
    // The scroll bar width goes into the two lookup buttons alone, so 0 does not change the tab
    // rectangle.
    const QRect tabArea = ViewRules::LayoutFor(w, h, 0).tab;
    const int bar = m_tab->sizeHint().height();
    // The display area: below the tabs, inside the tab control's frame.
    const QRect area(tabArea.left() + 2,
                     tabArea.top() + bar + 2,
                     tabArea.width() - 4,
                     tabArea.height() - bar - 4);
    for (QWidget *page : m_pageAreas) {
        if (page)
            page->setGeometry(area);
    }
}

void CM7310View::sendFontToChildren()
{
    Form()->setFont(m_screenFont);
    for (QWidget *child : Form()->findChildren<QWidget *>())
        child->setFont(m_screenFont);
    Form()->update();
}
