#pragma once

#include "suite/dialogs/qmx88dlg.h"

#include <QHash>

class CInitCfgManager;
class CQmxEdit;
class QGroupBox;
class QListWidget;

// Controls of the two pages of the initial-settings sheet.
namespace InitCfgIds {
enum : int {
    IDD_INPUT = 19006,
    IDD_INIT = 19137,
    IDC_LIST_BASIC = 19005,
    IDC_LIST_CONTACT = 19006,
    IDC_LIST_FUYO = 19007,
    IDC_LIST_PAY = 19135,
    IDC_GROUP_FUYO = 19140,
    IDC_GROUP_CONTACT = 19141,
    IDC_GROUP_PAY = 19142,
    IDC_INITVALUE = 19136,
};
} // namespace InitCfgIds

// "入力項目": check lists of the screen's input items; a checked item is an input stop.
class CInputPage : public CQMX88Page
{
    Q_OBJECT

public:
    CInputPage(CInitCfgManager *manager, bool fuyoAvailable, QWidget *parent = nullptr);

    QListWidget *List(int id) const { return m_lists.value(id); }
    QGroupBox *Group(int id) const { return m_groups.value(id); }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    QListWidget *addList(int id, const char *name, QGroupBox *group);
    static void fitRows(QListWidget *list, int id);

    CInitCfgManager *m_manager;
    bool m_fuyoAvailable;
    QHash<int, QListWidget *> m_lists;
    QHash<int, QGroupBox *> m_groups;
};

// "初期値": the initial values of new records (the payment closing-day code).
class CInitPage : public CQMX88Page
{
    Q_OBJECT

public:
    explicit CInitPage(CInitCfgManager *manager, QWidget *parent = nullptr);

    CQmxEdit *InitValueEdit() const { return m_edit; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    CInitCfgManager *m_manager;
    CQmxEdit *m_edit = nullptr;
};

// "初期設定": the two pages over the settings manager. OK writes every opened page into the
// manager (in memory; the manager writes its file when the screen closes), Cancel nothing.
class CInitCfgSheet : public CQMX88Sheet
{
    Q_OBJECT

public:
    // fuyoAvailable: the payroll-side dependents functions are loaded.
    CInitCfgSheet(CInitCfgManager *manager, bool fuyoAvailable, QWidget *parent = nullptr);

    // IDOK (1) or IDCANCEL (2).
    int DoModal();

    CInputPage *InputPage() const { return m_input; }
    CInitPage *InitPage() const { return m_init; }

private:
    CInputPage *m_input;
    CInitPage *m_init;
};

// The basic-information component's reduced item set (1 means reduced); a component failure
// is shown and counts as not reduced.
bool QueryReducedItemSet(QWidget *owner);
