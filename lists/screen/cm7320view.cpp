/*
 * Runs the lists screen: it builds the tabs, sends commands and shortcuts to the front tab and
 * hands it the document's conditions as a ListsContext. m_shown holds the tabs already read under
 * the present conditions, so switching reads a tab only when it is not in there. When the document
 * reports a change, m_shown is emptied and the front tab read again; the others follow when next
 * opened. layOut() has to run first, because the other steps work through the widgets it creates.
 */
#include "lists/screen/cm7320view.h"

#include "lists/module/commandids.h"
#include "lists/module/m7320module.h"
#include "lists/rules/registerrules.h"
#include "lists/screen/cm7320doc.h"
#include "lists/widgets/employeelisttab.h"
#include "lists/widgets/exchangetab.h"
#include "lists/widgets/historytab.h"
#include "lists/widgets/outputrunner.h"
#include "lists/widgets/registertab.h"
#include "platform/childframe.h"
#include "platform/hostcontract.h"
#include "platform/mainframe.h"
#include "platform/messagebox.h"
#include "platform/windowmessage.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/schema/comerror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace M7320;

namespace {

// The suite's date dialog for the reference date, without the employee screen's history
// option.
class ReferenceDateDialog : public CQMXDCDlg
{
public:
    using CQMXDCDlg::CQMXDCDlg;

protected:
    bool OnInitDialog() override
    {
        const bool keep = CQMXDCDlg::OnInitDialog();
        // Looked up only after the base has initialised the dialog, and by object name; a dialog
        // without this control is left as it is.
        if (QWidget *option = findChild<QWidget *>(QStringLiteral("IDC_OPTION")))
            option->hide();
        return keep;
    }
};

} // namespace

CM7320View::CM7320View()
{
    setObjectName(QStringLiteral("CM7320View"));
}

CM7320Doc *CM7320View::Document() const
{
    return qobject_cast<CM7320Doc *>(GetDocument());
}

ListsTab *CM7320View::CurrentTab() const
{
    // Null when the tab widget has no current page, which is why callers test the result.
    return qobject_cast<ListsTab *>(m_tabs->currentWidget());
}

ListsContext CM7320View::Context() const
{
    const CM7320Doc *doc = Document();
    return doc ? ListsContext{doc->ReferenceDate(), doc->DateForm(), doc->RetentionYears()}
               : ListsContext{};
}

template<typename Work>
void CM7320View::guarded(Work work)
{
    // Only ComError is caught; other exceptions pass through. A step that may happen only on
    // success belongs inside the work, after the call that can throw.
    try {
        work();
    } catch (const ComError &e) {
        Platform::messageBox(this, e.description(), QStringLiteral("従業員名簿"), 48);
    }
}

bool CM7320View::OnCreate()
{
    layOut();
    addTabs();
    addCommands();
    addKeys();
    connect(m_dateButton, &QPushButton::clicked, this, &CM7320View::ChooseReferenceDate);
    return true;
}

void CM7320View::layOut()
{
    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("基準日:"), this);
    m_date = new QLabel(this);
    m_date->setObjectName(QStringLiteral("referenceDate"));
    QFont bold = m_date->font();
    bold.setBold(true);
    m_date->setFont(bold);
    m_dateButton = new QPushButton(QStringLiteral("基準日(&D)..."), this);
    m_dateButton->setObjectName(QStringLiteral("referenceDateButton"));
    top->addWidget(label);
    top->addWidget(m_date);
    top->addWidget(m_dateButton);
    top->addStretch();
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("listsTabs"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("listsStatus"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_status);
}

void CM7320View::addTabs()
{
    addTab(new EmployeeListTab(m_tabs));
    auto *registerTab = new RegisterTab(m_tabs);
    addTab(registerTab);
    m_history = new HistoryTab(m_tabs);
    addTab(m_history);
    addTab(new ExchangeTab(m_tabs));
    connect(registerTab, &RegisterTab::retentionChosen, this, [this](int years) {
        guarded([&] { Document()->SetRetentionYears(years); });
    });
    // Connected after the tabs are added, because adding the first one already changes the current
    // index. Earlier, that signal would start a read during creation; the first read belongs to
    // OnInitialUpdate().
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        ListsTab *tab = CurrentTab();
        if (tab && !m_shown.contains(tab))
            showCurrent();
        // Its own line at once, never the line of the tab before.
        m_status->setText(tab ? tab->statusLine() : QString());
        // Needed even when the tab was read before, since command states depend on which tab is in
        // front.
        refreshCommands();
    });
}

void CM7320View::addCommands()
{
    // Builds the handler for one output command from a pointer to the OutputRunner method. The
    // inner lambda copies that pointer, as it runs long after this call has returned; the tab and
    // the context are fetched when the command runs, not when it is registered.
    const auto output = [this](QString (OutputRunner::*run)(ListsTab &, const ListsContext &)) {
        return [this, run] {
            if (ListsTab *tab = CurrentTab())
                guarded([&] { noteOutcome(*tab, (OutputRunner(this).*run)(*tab, Context())); });
        };
    };
    AddCommand(ID_LIST_STDDATE, [this] { ChooseReferenceDate(); });
    AddCommand(ID_LIST_SHOW, [this] {
        // Forgets all tabs, not just the front one, so the others are read afresh as well when
        // next opened.
        m_shown.clear();
        showCurrent();
    });
    AddCommand(ID_LIST_PRINT, output(&OutputRunner::print));
    AddCommand(ID_LIST_PREVIEW, output(&OutputRunner::preview));
    AddCommand(ID_LIST_PDF, output(&OutputRunner::pdf));
    AddCommand(ID_LIST_CSV, output(&OutputRunner::csv));
    AddCommand(ID_LIST_SUPPLEMENT, [this] {
        if (ListsTab *tab = CurrentTab())
            guarded([&] { tab->editSupplement(); });
    });
    AddUpdateRule(ID_LIST_SUPPLEMENT, [this](Platform::CommandState &state) {
        state.Enable(CurrentTab() && CurrentTab()->canEditSupplement());
    });
    AddCommand(ID_LIST_CLOSE, [this] {
        QWidget *frame = Platform::MainFrame::Of(this);
        // Posted rather than called, so that closing does not begin while this handler is still
        // running. Only the pointer to the module name travels, so the name must outlive this
        // call.
        Platform::postMessage(frame ? frame : window(),
                              Platform::UM_CLOSE_MODULE,
                              reinterpret_cast<Platform::WPARAM>(ModuleName()),
                              0);
    });
}

// The keys a desktop program has for these.
void CM7320View::addKeys()
{
    const QList<std::pair<QKeySequence, uint>> keys = {
        {QKeySequence::Print, ID_LIST_PRINT},
        {QKeySequence::Refresh, ID_LIST_SHOW},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), ID_LIST_CSV},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), ID_LIST_PREVIEW},
    };
    for (const auto &[sequence, id] : keys) {
        auto *shortcut = new QShortcut(sequence, this);
        // The keys act only while the focus is in this view or its children, which leaves them
        // free for other screens.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // Goes through OnCmdMsg() so that a key takes the same route as the command. The id is
        // copied because the loop variable is gone when the key is pressed.
        connect(shortcut, &QShortcut::activated, this, [this, id = id] { OnCmdMsg(id); });
    }
}

void CM7320View::ShowChangeHistory(const QString &code)
{
    // If this changes the tab and the history has not been read yet, the currentChanged handler
    // first runs showAt(), and the code is shown after that.
    m_tabs->setCurrentWidget(m_history);
    // May add a second entry for the tab, which does no harm: the list is only searched and
    // cleared.
    m_shown.append(m_history);
    guarded([&] { m_history->showCode(code); });
}

bool CM7320View::OnWindowMessage(Platform::WindowMessage &message)
{
    if (message.msg == Platform::UM_SHOW_CHANGE_HISTORY && message.wParam) {
        // wParam is the address of a QString that must stay alive while the message is handled.
        ShowChangeHistory(*reinterpret_cast<const QString *>(message.wParam));
        message.result = 1;
        return true;
    }
    return Platform::View::OnWindowMessage(message);
}

void CM7320View::addTab(ListsTab *tab)
{
    m_tabs->addTab(tab, tab->title());
    connect(tab, &ListsTab::statusText, this, [this, tab](const QString &text) {
        // Text from a tab in the background is dropped here; the currentChanged handler fetches
        // its status line once it comes to the front.
        if (tab == CurrentTab())
            m_status->setText(text);
    });
}

void CM7320View::OnInitialUpdate()
{
    // Wide enough for a list's columns, within the host's area.
    if (Platform::ChildFrame *frame = GetParentFrame()) {
        // Each side is limited on its own: in an area of 800 by 700 the frame becomes 800 by 660.
        QSize size(1000, 660);
        if (QWidget *area = frame->parentWidget())
            size = size.boundedTo(area->size());
        frame->resize(size);
    }
    refreshHeader();
    showCurrent();
    if (ListsTab *tab = CurrentTab())
        tab->setFocus();
}

void CM7320View::OnUpdate(Platform::View *, int hint, void *)
{
    if (hint != CM7320Doc::HintConditionsChanged)
        return;
    refreshHeader();
    m_shown.clear();
    showCurrent();
}

void CM7320View::refreshHeader()
{
    const ListsContext c = Context();
    m_date->setText(RegisterRules::dateText(c.dateForm, c.date));
}

void CM7320View::showCurrent()
{
    ListsTab *tab = CurrentTab();
    if (!tab)
        return;
    guarded([&] {
        tab->showAt(Context());
        // Reached only if showAt() did not throw, so a tab whose read failed stays unmarked and is
        // tried again on the next switch to it.
        m_shown.append(tab);
    });
    refreshCommands();
}

void CM7320View::refreshCommands()
{
    if (Platform::MainFrame *frame = Platform::MainFrame::Of(this))
        frame->RefreshCommandStates();
}

void CM7320View::noteOutcome(ListsTab &tab, const QString &text)
{
    if (!text.isEmpty()) // empty: cancelled, the tab's line stays
        tab.setStatusLine(text);
}

void CM7320View::ChooseReferenceDate()
{
    tagDATECTRLINFO info;
    info.initialDate = Context().date;
    // The dialog numbers the forms differently: the document's 0 (Western) becomes 2, and other
    // values become 1.
    info.dateForm = Context().dateForm != 0 ? 1 : 2;
    info.kind = 2;
    ReferenceDateDialog dialog(&info, this);
    if (dialog.DoModal() != 1)
        return;
    // The document ignores an unchanged or invalid date; otherwise its notice leads back to
    // OnUpdate(), which redraws the header and rereads the front tab.
    guarded([&] { Document()->SetReferenceDate(info.date); });
}
