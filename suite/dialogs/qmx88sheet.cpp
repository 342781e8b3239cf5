/*
 * Runs a tabbed dialog whose pages are initialised when first activated and may refuse to be left.
 * A click on a tab arrives in currentChanged and a change by code in SetActivePage; both ask the
 * old page through OnKillActive and then finish in activate. m_active is the page last accepted,
 * which can differ for a moment from the tab widget's own index. m_switching marks index changes
 * made by the sheet itself, so that currentChanged ignores them. OK and Cancel are passed on only
 * to pages that have been opened.
 */
#include "suite/dialogs/qmx88dlg.h"

#include "suite/controls/qmxbutton.h"
#include "suite/dialogs/dialogsupport.h"
#include "suite/resources/q88resource.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr char HintProperty[] = "qmxHint";
constexpr char HelpProperty[] = "qmxHelp";

} // namespace

CQMX88Sheet::CQMX88Sheet(const QString &caption, QWidget *parent)
    : CQMX88Dialog(parent, 0)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(Body());
    layout->setContentsMargins(10, 10, 10, 8);
    m_tabs = new QTabWidget(Body());
    m_tabs->setObjectName(QStringLiteral("IDC_TAB"));
    layout->addWidget(m_tabs, 1);
    setMinimumWidth(UnitWidth() * 28);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = DialogSupport::MakeButton(Body(),
                                         "IDOK",
                                         QStringLiteral("OK"),
                                         DialogSupport::IconOk);
    auto *cancel = DialogSupport::MakeButton(Body(),
                                             "IDCANCEL",
                                             QStringLiteral("キャンセル"),
                                             DialogSupport::IconCancel);
    for (QPushButton *b : {static_cast<QPushButton *>(ok), static_cast<QPushButton *>(cancel)}) {
        b->setMinimumWidth(UnitWidth() * 7);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    m_okButton = ok;
    m_cancelButton = cancel;
    SetOkButton(ok);
    SetCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &CQMX88Sheet::currentChanged);
}

void CQMX88Sheet::AddPage(CQMX88Page *page)
{
    page->m_sheet = this;
    m_pages.append(page);
    // Adding the first tab makes QTabWidget emit currentChanged. The flag holds that back, so the
    // page is not initialised until OnInitDialog or SetActivePage activates it.
    m_switching = true;
    m_tabs->addTab(page, page->Title());
    m_switching = false;
}

int CQMX88Sheet::GetPageCount() const
{
    return int(m_pages.size());
}

CQMX88Page *CQMX88Sheet::GetPage(int index) const
{
    // A negative m_active falls out here as null, which is how GetActivePage reports that no page
    // is active yet.
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

CQMX88Page *CQMX88Sheet::GetActivePage() const
{
    return GetPage(m_active);
}

int CQMX88Sheet::GetActiveIndex() const
{
    return m_active;
}

// False means that the index names no page or that the current page refused to be left. Asking for
// the page already active succeeds without calling any page method.
bool CQMX88Sheet::SetActivePage(int index)
{
    if (!GetPage(index))
        return false;
    if (index == m_active)
        return true;
    CQMX88Page *old = GetActivePage();
    if (old && !old->OnKillActive())
        return false;
    // Without the flag the tab widget's signal would ask the old page a second time and activate
    // the new one twice.
    m_switching = true;
    m_tabs->setCurrentIndex(index);
    m_switching = false;
    activate(index);
    return true;
}

void CQMX88Sheet::switchPage(bool backward)
{
    const int count = int(m_pages.size());
    const int from = m_active < 0 ? 0 : m_active;
    // Adding count - 1 steps back without a negative operand: with three pages, backward from 0
    // gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
    const int to = (from + (backward ? count - 1 : 1)) % count;
    if (!SetActivePage(to))
        return;
    // The first field of the page, as the tabs' own Ctrl+Tab would leave no focus there.
    QWidget *page = m_pages.at(to);
    QWidget *w = page;
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // page or on meeting a widget outside it. The count is a further bound on the loop.
    for (int i = 0; i < 1000; ++i) {
        w = w->nextInFocusChain();
        if (w == page || !page->isAncestorOf(w))
            break;
        if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
    // Reached when no field of the page can take the focus; the tab bar then keeps the keyboard
    // usable.
    m_tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

bool CQMX88Sheet::OnInitDialog()
{
    // AddPage held back the tab widget's signal, so the first page is opened here, unless
    // SetActivePage has already opened one.
    if (m_active < 0 && !m_pages.isEmpty())
        activate(m_tabs->currentIndex() >= 0 ? m_tabs->currentIndex() : 0);
    return true;
}

void CQMX88Sheet::OnOK()
{
    CQMX88Page *active = GetActivePage();
    // Only the active page is asked, because the others gave their consent when they were left. A
    // refusal keeps the dialog open before any page has run OnOK.
    if (active && !active->OnKillActive())
        return;
    for (CQMX88Page *page : std::as_const(m_pages)) {
        // A page never opened has not run OnInitDialog, so its fields may not hold the real values
        // and must not be stored.
        if (page->m_opened)
            page->OnOK();
    }
    EndDialog(1); // IDOK
}

void CQMX88Sheet::OnCancel()
{
    for (CQMX88Page *page : std::as_const(m_pages)) {
        if (page->m_opened)
            page->OnCancel();
    }
    EndDialog(2); // IDCANCEL
}

// The user switched tabs: the old page may refuse to be left.
void CQMX88Sheet::currentChanged(int index)
{
    if (m_switching || index == m_active)
        return;
    CQMX88Page *old = GetActivePage();
    // The tab widget has already moved by now, so a refusal has to put the old tab back, under the
    // flag to avoid coming in here again.
    if (old && !old->OnKillActive()) {
        m_switching = true;
        m_tabs->setCurrentIndex(m_active);
        m_switching = false;
        return;
    }
    activate(index);
}

void CQMX88Sheet::activate(int index)
{
    CQMX88Page *page = GetPage(index);
    if (!page)
        return;
    // Set before the page's methods run, since SetHintText reaches the sheet only when
    // GetActivePage already returns that page.
    m_active = index;
    if (!page->m_opened) {
        page->m_opened = true;
        page->OnInitDialog();
    }
    page->OnSetActive();
}

CQMX88Page::CQMX88Page(int templateId, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_templateId(templateId)
    , m_title(title)
{}

void CQMX88Page::SetHintText(const QString &text)
{
    // Kept even while another page is active; OnSetActive shows it when this page's turn comes.
    m_hint = text;
    if (m_sheet && m_sheet->GetActivePage() == this)
        m_sheet->SetHintText(text);
}

void CQMX88Page::SetControlHint(QWidget *control, const QString &text)
{
    if (control)
        control->setProperty(HintProperty, text);
}

void CQMX88Page::SetContextHelp(QWidget *control, int textId)
{
    SetContextHelp(control, Q88Resource::Text(textId));
}

void CQMX88Page::SetContextHelp(QWidget *control, const QString &text)
{
    if (!control)
        return;
    control->setProperty(HelpProperty, text);
    control->setWhatsThis(text);
}

bool CQMX88Page::OnInitDialog()
{
    return true;
}

// An override should call this one, or the sheet goes on showing the hint of the page before.
bool CQMX88Page::OnSetActive()
{
    if (m_sheet)
        m_sheet->SetHintText(m_hint);
    return true;
}

// An override that returns false holds the user on the page and also stops the sheet's OK, but not
// Cancel.
bool CQMX88Page::OnKillActive()
{
    return true;
}

void CQMX88Page::OnOK() {}

void CQMX88Page::OnCancel() {}
