/*
 * Lets the user pick a grouping level and an employee order from two combo boxes. The constructor
 * copies the order handed in and fills both boxes with the full lists; OnInitDialog cuts them down
 * for the reduced set and selects the stored values; OnOK turns the positions back into values.
 * The caller reads the result through Order() once DoModal has returned.
 */
#include "dialogs/orderdlg.h"

#include "dialogs/orderdlgrules.h"
#include "suite/controls/qmxbutton.h"
#include "suite/dialogs/dialogsupport.h"
#include "suite/resources/q88resource.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace OrderDlgIds;

COrderDlg::COrderDlg(const SortOrder &initial, bool reducedItemSet, QWidget *parent)
    : CQMX88Dialog(parent, IDD)
    , m_order(initial)
    , m_reduced(reducedItemSet)
{
    setObjectName(QStringLiteral("COrderDlg"));
    setWindowTitle(QStringLiteral("並び順の設定"));
    auto *outer = new QVBoxLayout(Body());
    outer->setContentsMargins(14, 12, 14, 8);
    auto *group = new QGroupBox(QStringLiteral("並び順"), Body());
    group->setObjectName(QStringLiteral("IDC_ORDER_GROUP"));
    auto *row = new QHBoxLayout(group);
    row->setSpacing(6);
    m_level1 = new QComboBox(group);
    m_level1->setObjectName(QStringLiteral("IDC_LEVEL1"));
    // Both boxes start with the full lists whatever m_reduced says; OnInitDialog removes the
    // surplus entries.
    m_level1->addItems(OrderDlgRules::groupingItems(false));
    auto *by = new QLabel(QStringLiteral("別"), group);
    by->setObjectName(QStringLiteral("IDC_LEVEL1_SUFFIX"));
    m_employeeOrder = new QComboBox(group);
    m_employeeOrder->setObjectName(QStringLiteral("IDC_EMPORDER"));
    m_employeeOrder->addItems(OrderDlgRules::employeeOrderItems(false));
    auto *order = new QLabel(QStringLiteral("順"), group);
    order->setObjectName(QStringLiteral("IDC_EMPORDER_SUFFIX"));
    row->addWidget(m_level1);
    row->addWidget(by);
    row->addSpacing(UnitWidth());
    row->addWidget(m_employeeOrder);
    row->addWidget(order);
    row->addStretch(1);
    outer->addWidget(group);
    outer->addSpacing(10);

    CQmxButton *ok = nullptr;
    CQmxButton *cancel = nullptr;
    // The two buttons are created by this call and returned through the pointers, so their help
    // can only be set after it.
    addOkCancelRow(outer, &ok, &cancel);

    SetContextHelp(ok, 3136);
    SetContextHelp(cancel, 3465);
    SetContextHelp(m_level1, 3675);
    SetContextHelp(m_employeeOrder, 3676);
    SetControlHint(m_level1, Q88Resource::Text(3675));
    SetControlHint(m_employeeOrder, Q88Resource::Text(3676));
}

int COrderDlg::DoModal()
{
    return runWithHintLine();
}

bool COrderDlg::OnInitDialog()
{
    if (m_reduced) {
        // The reduced item set has no post grouping and no kana order.
        m_level1->removeItem(m_level1->findText(QStringLiteral("役職コード")));
        m_employeeOrder->removeItem(m_employeeOrder->findText(QStringLiteral("従業員カナ")));
    }
    // The position must be asked for after the removal and with the same flag. "※無指定" is at
    // position 3 in the full list but at 2 once "役職コード" is gone.
    m_level1->setCurrentIndex(OrderDlgRules::groupingPosition(m_order.level1, m_reduced));
    m_employeeOrder->setCurrentIndex(
        OrderDlgRules::employeeOrderPosition(m_order.employee, m_reduced));
    m_level1->setFocus(Qt::OtherFocusReason);
    return false;
}

void COrderDlg::OnOK()
{
    // m_reduced must match the list on display: position 2 means "役職コード" in the full list and
    // "※無指定" in the reduced one. The present value is passed along as the answer for an empty
    // selection.
    m_order.level1 = OrderDlgRules::groupingValue(m_level1->currentIndex(),
                                                  m_reduced,
                                                  m_order.level1);
    m_order.employee = OrderDlgRules::employeeOrderValue(m_employeeOrder->currentIndex(),
                                                         m_reduced,
                                                         m_order.employee);
    // Closing comes last, so Order() already holds the new choice when DoModal returns.
    EndDialog(1); // IDOK
}
