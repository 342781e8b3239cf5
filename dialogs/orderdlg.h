#pragma once

#include "suite/dialogs/qmx88dlg.h"

class CInitCfgManager;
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

// "並び順の設定": the grouping level (L1ORDER) and the employee order (EMPORDER) that the
// previous and next commands step in. OK writes them into the settings manager, Cancel
// changes nothing; the manager makes them permanent when the screen closes.
class COrderDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    // reducedItemSet: the document's flag; it offers no post grouping and no kana order.
    COrderDlg(CInitCfgManager *manager, bool reducedItemSet, QWidget *parent = nullptr);

    // IDOK (1) or IDCANCEL (2).
    int DoModal();

    QComboBox *GroupingList() const { return m_level1; }
    QComboBox *EmployeeOrderList() const { return m_employeeOrder; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CInitCfgManager *m_manager;
    bool m_reduced;
    QComboBox *m_level1 = nullptr;
    QComboBox *m_employeeOrder = nullptr;
};
