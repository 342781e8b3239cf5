/*
 * Shows the dependents in a list backed by a collection the page owns, and runs the add, change,
 * delete and move commands on it. ShowRecord fills that collection from a record and GatherRecord
 * writes it back, so edits in between stay with the page. After a command has altered the
 * collection, the list is refilled from it, a row is selected again and updateButtons recomputes
 * the buttons from mode and selection. The event filter on the list adds the keyboard route to the
 * same commands and reports focus to the host. Indexes, button states and positions come from
 * FuyoPageRules.
 */
#include "pages/fuyodlg.h"

#include "module/buttonicon.h"
#include "module/commonservices.h"
#include "module/payrollbinding.h"
#include "pages/fuyorules.h"
#include "pages/pagecontrols.h"
#include "pages/pagehost.h"
#include "platform/messagebox.h"
#include "platform/unitsize.h"
#include "record/displayinfo.h"
#include "suite/controls/qmxbutton.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>

using namespace FuyoPageRules;

namespace {

// Icons of the suite's resources on the command buttons.
constexpr quint16 IconAdd = 152;
constexpr quint16 IconChange = 222;
constexpr quint16 IconDelete = 146;

} // namespace

CFuyoDlg::CFuyoDlg(CFocusDirector &director, const QFont &font, IPageHost &host, QWidget *parent)
    : QWidget(parent)
    , m_director(director)
    , m_host(host)
    , m_font(font)
{
    setObjectName(QStringLiteral("CFuyoDlg"));
    setFont(font);
    m_collection.Renew();
    initialise();
}

CFuyoDlg::~CFuyoDlg()
{
    m_rows.reset();
    m_collection.Release();
}

void CFuyoDlg::initialise()
{
    // The units depend on the font and must be known before placeControls runs, which measures
    // every control in them.
    const QSize unit = Platform::unitSize(m_font);
    m_unitWidth = unit.width();
    m_unitHeight = unit.height();

    m_caption = new QLabel(QStringLiteral("扶養情報(&A):"), this);
    m_caption->setObjectName(QStringLiteral("IDC_FUYO_CAPTION"));
    m_list = new QTreeWidget(this);
    // The focus director looks up its dependents item by this objectName, so the name must match
    // the one in its table.
    m_list->setObjectName(QStringLiteral("IDC_FUYOLIST"));
    m_caption->setBuddy(m_list);
    m_up = pageButton(this, "IDC_UP", QStringLiteral("↑"));
    m_down = pageButton(this, "IDC_DOWN", QStringLiteral("↓"));
    m_add = pageButton(this, "IDC_ADD", QStringLiteral("追加(&B)"));
    m_change = pageButton(this, "IDC_CHANGE", QStringLiteral("変更(&G)"));
    m_delete = pageButton(this, "IDC_DELETE", QStringLiteral("削除(&I)"));
    SetButtonIcon(m_add, IconAdd, false);
    SetButtonIcon(m_change, IconChange, false);
    SetButtonIcon(m_delete, IconDelete, false);

    M7310::InitializeFuyoList(m_list);
    placeControls();

    m_list->installEventFilter(this);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CFuyoDlg::updateButtons);
    // A double click or Enter changes only where 変更 could (not in a read-only mode).
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_change->isEnabled())
            Change();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { Add(); });
    connect(m_change, &QPushButton::clicked, this, [this] { Change(); });
    connect(m_delete, &QPushButton::clicked, this, &CFuyoDlg::Delete);
    connect(m_up, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveDown(); });
}

void CFuyoDlg::placeControls()
{
    const Geometry g = FuyoPageRules::geometry(m_unitWidth, m_unitHeight);
    m_caption->setGeometry(g.caption);
    m_list->setGeometry(g.list);
    m_up->setGeometry(g.up);
    m_down->setGeometry(g.down);
    m_add->setGeometry(g.add);
    m_change->setGeometry(g.change);
    m_delete->setGeometry(g.remove);
    setMinimumSize(g.remove.right() + m_unitWidth, g.remove.bottom() + m_unitHeight);
}

// ---- Page interface ------------------------------------------------------------------------

void CFuyoDlg::ShowRecord(const CDisplayInfo &record)
{
    if (record.FuyoCollection && m_collection) {
        m_collection->CopyFrom(record.FuyoCollection.get());
        refill(-1);
    }
    m_rows = record.FuyoRecordset;
    updateButtons();
}

void CFuyoDlg::GatherRecord(CDisplayInfo &record)
{
    if (m_collection) {
        // The record may come without a collection; one is then made for it, and the second test
        // covers a Renew that yields none.
        if (!record.FuyoCollection)
            record.FuyoCollection.Renew();
        if (record.FuyoCollection)
            record.FuyoCollection->CopyFrom(m_collection.get());
    }
    // Handed back as ShowRecord received them, or null after ClearForNew: edits on the page go to
    // the collection, not to these rows.
    record.FuyoRecordset = m_rows;
}

void CFuyoDlg::ClearForNew()
{
    if (m_collection)
        m_collection->Clear();
    m_rows.reset();
    m_list->clear();
    updateButtons();
}

void CFuyoDlg::SetScreenMode(int mode)
{
    // Larger modes are dropped before they are stored, so m_mode stays at most 4 and the buttons
    // keep following the last accepted mode.
    if (mode > 4)
        return;
    m_mode = mode;
    updateButtons();
}

void CFuyoDlg::ApplyInputFormats(bool firstTime, qint32 date)
{
    Q_UNUSED(firstTime);
    Q_UNUSED(date);
}

// ---- Commands -------------------------------------------------------------------------------

int CFuyoDlg::SelectedIndex() const
{
    // The row's place in the list doubles as its index in the collection, so both must stay in the
    // same order. A row that is not at top level gives -1.
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void CFuyoDlg::editMember(bool add)
{
    const int selected = SelectedIndex();
    if (!add && selected < 0)
        return;
    // The dialog gets raw pointers into this object, so it has to live until the call returns. The
    // temporary record may go earlier because DefaultValues holds its own strings. A change passes
    // a null list with count 0.
    std::unique_ptr<DefaultValues> defaults;
    if (add) {
        CDisplayInfo main;
        m_host.MainPageIntoRecord(main);
        defaults = std::make_unique<DefaultValues>(main.EmployeeLastName, main.EmployeeLastKana);
    } else {
        defaults = std::make_unique<DefaultValues>();
    }
    const int result = M7310::OpenFuyoMemberDialog(this,
                                                   m_list,
                                                   add,
                                                   m_collection.get(),
                                                   defaults->data(),
                                                   defaults->count());
    if (result != 1)
        return;
    M7310::WaitCursor wait;
    refill(add ? -1 : selected);
    // The row selected before the dialog is selected again, also after an add. Without an earlier
    // selection the index is -1 and this does nothing.
    selectAndFocus(selected);
    updateButtons();
}

void CFuyoDlg::Delete()
{
    const int selected = SelectedIndex();
    if (selected < 0 || !m_collection)
        return;
    const QString name = m_collection->ItemName(selected);
    if (M7310::ShowMessage(this, deleteQuestion(name), M7310::StyleConfirm) != Platform::IDYES)
        return;
    m_collection->Remove(selected);
    refill(-1);
    // The count is read after the removal: deleting index 2 of 3 entries leaves 2, so index 1 is
    // selected.
    selectAndFocus(indexAfterDelete(selected, m_collection->Count()));
    updateButtons();
}

void CFuyoDlg::move(bool up)
{
    const int selected = SelectedIndex();
    if (selected < 0 || !m_collection)
        return;
    if (up)
        m_collection->MoveUp(selected);
    else
        m_collection->MoveDown(selected);
    // This refill serves a move without a neighbour, where the old index stays; otherwise the list
    // is shown again at the new one. Of 3 entries, index 1 moved up gives 0, while index 0 moved
    // up gives -1.
    refill(selected);
    const int next = indexAfterMove(selected, up, m_collection->Count());
    if (next >= 0) {
        refill(next);
        selectAndFocus(next);
    }
    updateButtons();
}

void CFuyoDlg::refill(int selectIndex)
{
    M7310::ShowDisplayInfo(m_list, m_collection.get(), selectIndex);
}

void CFuyoDlg::selectAndFocus(int index)
{
    QTreeWidgetItem *item = index >= 0 ? m_list->topLevelItem(index) : nullptr;
    if (!item)
        return;
    // Whether setCurrentItem also selects depends on the list's selection mode, so the selection
    // is set explicitly; SelectedIndex reads the selection, not the current item.
    m_list->setCurrentItem(item);
    item->setSelected(true);
    m_list->setFocus(Qt::OtherFocusReason);
}

void CFuyoDlg::updateButtons()
{
    Selection s;
    s.index = SelectedIndex();
    if (s.index >= 0 && m_collection) {
        s.position = m_collection->ItemPosition(s.index);
        s.count = m_collection->Count();
        s.spouse = m_collection->ItemIsSpouse(s.index);
    }
    const std::optional<Buttons> b = buttonsFor(m_mode, s);
    if (!b)
        return;
    m_add->SetEnabled(b->add);
    m_change->SetEnabled(b->change);
    m_delete->SetEnabled(b->remove);
    m_up->SetEnabled(b->up);
    m_down->SetEnabled(b->down);
}

// ---- Events ---------------------------------------------------------------------------------

CQmxButton *CFuyoDlg::mnemonicButton(const QKeyEvent *key) const
{
    // Alt must be the only modifier, so Alt+Shift+B is not taken; the keypad flag is ignored.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return nullptr;
    switch (key->key()) {
    case Qt::Key_B:
        return m_add;
    case Qt::Key_G:
        return m_change;
    case Qt::Key_I:
        return m_delete;
    default:
        return nullptr;
    }
}

bool CFuyoDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_host.BeginEdit(true);
            m_host.SetStatusText(0, listGuide());
            break;
        case QEvent::FocusOut:
            updateButtons();
            break;
        case QEvent::ShortcutOverride:
            // The page's own mnemonics win over the header's (分類(&B) shares Alt+B).
            if (mnemonicButton(static_cast<QKeyEvent *>(event))) {
                // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead
                // of firing a shortcut; the KeyPress case below then clicks the button.
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if (CQmxButton *button = mnemonicButton(key)) {
                // The key is consumed even while its button is disabled, so the list does not act
                // on it either.
                if (button->isEnabled())
                    button->click();
                return true;
            }
            // Enter on the number pad carries KeypadModifier, which the mask above removes, so
            // both Enter keys count.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && modifiers == Qt::NoModifier) {
                if (m_change->isEnabled())
                    Change();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
