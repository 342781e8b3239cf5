/*
 * Builds the two-page settings sheet and moves values between its controls and one CInitCfgManager
 * that both pages share. Constructors only create the widgets; OnInitDialog fills them from the
 * manager, and OnOK writes them back, so nothing changes in the manager while the user edits. The
 * input page keeps its lists and groups in hashes by control id, and each list item carries the
 * index of the TabStop flag it switches. Both pages accept a null manager: they then show
 * unchecked items or a zero value and store nothing.
 */
#include "dialogs/initcfgsheet.h"

#include "controls/inputrules.h"
#include "dialogs/initcfgrules.h"
#include "module/commonservices.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxedit.h"
#include "suite/schema/comerror.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace InitCfgIds;

bool QueryReducedItemSet(QWidget *owner)
{
    // Only the value 1 means reduced. A ComError is shown and answered with false, so a failed
    // query leaves the full set of items on the page; other exception types pass through to the
    // caller.
    try {
        return ComponentFactory::Current().CreateBasicInfo()->GetReducedItemSet() == 1;
    } catch (const ComError &error) {
        M7310::ComErrorBox(owner, error);
        return false;
    }
}

// ---- 入力項目 -------------------------------------------------------------------------------

CInputPage::CInputPage(CInitCfgManager *manager, bool fuyoAvailable, QWidget *parent)
    : CQMX88Page(IDD_INPUT, QStringLiteral("入力項目"), parent)
    , m_manager(manager)
    , m_fuyoAvailable(fuyoAvailable)
{
    setObjectName(QStringLiteral("CInputPage"));
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(10, 10, 10, 10);
    columns->setSpacing(10);
    // Registers each group under its id so that OnInitDialog can later hide or disable it. The
    // page is the parent and owns the group.
    auto makeGroup = [this](int id, const char *name, const QString &title) {
        auto *group = new QGroupBox(title, this);
        group->setObjectName(QString::fromLatin1(name));
        m_groups.insert(id, group);
        return group;
    };
    // The basic group has no id in InitCfgIds, so it is stored under 0 and Group(0) returns it.
    QGroupBox *basic = makeGroup(0, "IDC_GROUP_BASIC", QStringLiteral("基本情報(&A):"));
    QGroupBox *contact = makeGroup(IDC_GROUP_CONTACT,
                                   "IDC_GROUP_CONTACT",
                                   QStringLiteral("コンタクト情報(&B):"));
    QGroupBox *fuyo = makeGroup(IDC_GROUP_FUYO, "IDC_GROUP_FUYO", QStringLiteral("扶養情報(&C):"));
    QGroupBox *pay = makeGroup(IDC_GROUP_PAY, "IDC_GROUP_PAY", QStringLiteral("支払情報(&D):"));
    addList(IDC_LIST_BASIC, "IDC_LIST_BASIC", basic);
    addList(IDC_LIST_CONTACT, "IDC_LIST_CONTACT", contact);
    addList(IDC_LIST_FUYO, "IDC_LIST_FUYO", fuyo);
    addList(IDC_LIST_PAY, "IDC_LIST_PAY", pay);
    columns->addWidget(basic, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(8);
    right->addWidget(contact);
    right->addWidget(fuyo);
    right->addWidget(pay);
    // The stretch takes the free height, so the groups that remain visible stay at the top of the
    // column when others are hidden.
    right->addStretch(1);
    columns->addLayout(right, 1);
    SetHintText(QStringLiteral("入力・訂正する項目にチェックマークを付けます。"));
}

QListWidget *CInputPage::addList(int id, const char *name, QGroupBox *group)
{
    auto *list = new QListWidget(group);
    list->setObjectName(QString::fromLatin1(name));
    auto *layout = new QVBoxLayout(group);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->addWidget(list);
    // Focus given to the group box passes on to its list.
    group->setFocusProxy(list);
    m_lists.insert(id, list);
    SetContextHelp(list, 1907);
    return list;
}

// Short lists show all their items; the long basic list scrolls beside the others.
void CInputPage::fitRows(QListWidget *list, int id)
{
    if (id == IDC_LIST_BASIC || list->count() == 0)
        return;
    // The height is fixed to the rows, the frame on both edges and 2 spare pixels. Five rows of 18
    // pixels with a frame of 1 give 18 * 5 + 2 * 1 + 2 = 94. The row height is taken from row 0,
    // so the list must be filled first, and the scroll bar can then be switched off.
    const int rows = list->count();
    const int height = list->sizeHintForRow(0) * rows + 2 * list->frameWidth() + 2;
    list->setFixedHeight(height);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool CInputPage::OnInitDialog()
{
    CQMX88Page::OnInitDialog();
    const bool reduced = QueryReducedItemSet(this);
    const QList<int> shown = InitCfgRules::shownLists(reduced);
    // QHash iterates in no fixed order, which does no harm here because each list is filled
    // independently. Clearing first keeps a repeated initialisation from adding the items twice.
    for (auto it = m_lists.constBegin(); it != m_lists.constEnd(); ++it) {
        QListWidget *list = it.value();
        list->clear();
        for (const InitCfgRules::InputItem &entry : InitCfgRules::inputItems(it.key(), reduced)) {
            // Passing the list to the constructor appends the item and makes the list its owner.
            auto *item = new QListWidgetItem(entry.label, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            const bool on = m_manager && m_manager->TabStop[entry.stop];
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
            // The stop index travels with the item because a row number says nothing about the
            // flag: the rows depend on the list and on the reduced set. OnOK reads it back from
            // the same role.
            item->setData(Qt::UserRole, entry.stop);
        }
        // NoUpdate makes row 0 current without selecting it, so the keyboard has a starting point
        // but no row is highlighted.
        if (list->count() > 0)
            list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        fitRows(list, it.key());
    }
    // The reduced set has no contact and no dependents list; the payment group moves up.
    for (int id : {IDC_GROUP_CONTACT, IDC_GROUP_FUYO})
        m_groups.value(id)->setVisible(
            shown.contains(id == IDC_GROUP_CONTACT ? IDC_LIST_CONTACT : IDC_LIST_FUYO));
    // The payroll side keeps the dependents: without it the list cannot be changed.
    m_groups.value(IDC_GROUP_FUYO)->setEnabled(m_fuyoAvailable);
    m_lists.value(IDC_LIST_BASIC)->setFocus(Qt::OtherFocusReason);
    return true;
}

void CInputPage::OnOK()
{
    // Only the call matters: a component failure brings up its message box, and the result is
    // dropped.
    QueryReducedItemSet(this); // asked again as the page is confirmed; the lists hold the items
    if (m_manager) {
        for (QListWidget *list : std::as_const(m_lists)) {
            // A list in a disabled or hidden group is skipped, so its flags keep the values the
            // manager already had. isVisibleTo(this) asks whether the list would show if the page
            // did; plain isVisible() would also be false for every list while the other tab is in
            // front, and their changes would be lost.
            if (!list->isEnabled() || !list->isVisibleTo(this))
                continue;
            for (int row = 0; row < list->count(); ++row) {
                const QListWidgetItem *item = list->item(row);
                const int stop = item->data(Qt::UserRole).toInt();
                // An index outside the array is passed over rather than written.
                if (stop >= 0 && stop < CInitCfgManager::TabStopCount)
                    m_manager->TabStop[stop] = item->checkState() == Qt::Checked;
            }
        }
    }
    CQMX88Page::OnOK();
}

// ---- 初期値 ---------------------------------------------------------------------------------

CInitPage::CInitPage(CInitCfgManager *manager, QWidget *parent)
    : CQMX88Page(IDD_INIT, QStringLiteral("初期値"), parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("CInitPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    auto *group = new QGroupBox(QStringLiteral("支払情報"), this);
    group->setObjectName(QStringLiteral("IDC_GROUP_INIT_PAY"));
    auto *row = new QHBoxLayout(group);
    auto *label = new QLabel(QStringLiteral("支払締日(&C):"), group);
    label->setObjectName(QStringLiteral("IDC_INITVALUE_LABEL"));
    m_edit = new CQmxEdit(group);
    m_edit->setObjectName(QStringLiteral("IDC_INITVALUE"));
    // The edit may be seven to nine digits wide, which leaves room around the four-digit code.
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7);
    m_edit->setMaximumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9);
    label->setBuddy(m_edit);
    row->addWidget(label);
    row->addWidget(m_edit);
    row->addStretch(1);
    outer->addWidget(group);
    outer->addStretch(1);
    SetContextHelp(m_edit, 1908);
    SetHintText(QStringLiteral("新規に登録するマスターの初期値を設定します。"));
}

bool CInitPage::OnInitDialog()
{
    CQMX88Page::OnInitDialog();
    // Four digits whatever the payment page's closing-day digits are.
    InputRules::SetCodeInput(*m_edit, 4, true, true, false);
    // Without a manager the value shown is 0. A one-digit code is padded, so 5 appears as "05".
    m_edit->SetText(InitCfgRules::initValueText(m_manager ? m_manager->InitValue[0] : 0));
    return true;
}

void CInitPage::OnOK()
{
    // The padding is display only: the text goes back to a number, and an emptied edit stores 0.
    if (m_manager)
        m_manager->InitValue[0] = InitCfgRules::initValueOf(m_edit->Text());
    CQMX88Page::OnOK();
}

// ---- 初期設定 -------------------------------------------------------------------------------

CInitCfgSheet::CInitCfgSheet(CInitCfgManager *manager, bool fuyoAvailable, QWidget *parent)
    : CQMX88Sheet(QStringLiteral("初期設定"), parent)
    , m_input(new CInputPage(manager, fuyoAvailable))
    , m_init(new CInitPage(manager))
{
    setObjectName(QStringLiteral("CInitCfgSheet"));
    // The order of these calls fixes the page indexes: 0 is the input page and 1 the initial
    // values. SetActivePage(0) in DoModal relies on it.
    AddPage(m_input);
    AddPage(m_init);
    SetContextHelp(OkButton(), 1905);
    SetContextHelp(CancelButton(), 1906);
}

int CInitCfgSheet::DoModal()
{
    // The font information is handed over and the first page chosen before the base class runs the
    // dialog, so each call starts on the input page whichever tab was last in front.
    CDlgFontInfo info;
    info.templateId = 0;
    info.applyFont = 1;
    info.hintLineId = HintLineId;
    info.reserved = 0;
    info.contextHelp = 1;
    SetFontInfo(info);
    SetActivePage(0);
    return CQMX88Sheet::DoModal();
}
