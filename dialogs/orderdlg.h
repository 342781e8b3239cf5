#pragma once

#include "suite/dialogs/qmx88dlg.h"

class QComboBox;

// Controls of the sort-order dialog (template 19010).
namespace OrderDlgIds {
enum : int {
    IDD = 19010,
    IDOK = 19028,
    IDCANCEL = 19029,
    IDC_LEVEL1 = 19030,
    IDC_EMPORDER = 19031,
};
} // namespace OrderDlgIds

// The order the previous and next commands step in, as the settings keep it.
struct SortOrder
{
    qint16 level1 = -1;  // L1ORDER: grouping level 1, 2, 3 or -1
    qint16 employee = 1; // EMPORDER: 1 employee code, 2 employee kana
};

// "並び順の設定": the grouping level and the employee order. Value in, value out: the order
// handed in is shown, OK takes the choice into Order(); Cancel leaves it as it came. The
// caller keeps it (the settings manager makes it permanent when the screen closes).
class COrderDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    // reducedItemSet: the document's flag; it offers no post grouping and no kana order.
    COrderDlg(const SortOrder &order, bool reducedItemSet, QWidget *parent = nullptr);

    // IDOK (1) or IDCANCEL (2).
    int DoModal();
    // The order as OK took it (as handed in until then).
    SortOrder Order() const { return m_order; }

    QComboBox *GroupingList() const { return m_level1; }
    QComboBox *EmployeeOrderList() const { return m_employeeOrder; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    SortOrder m_order;
    bool m_reduced;
    QComboBox *m_level1 = nullptr;
    QComboBox *m_employeeOrder = nullptr;
};
