#pragma once

#include "dialogs/searchdlgids.h"
#include "suite/dialogs/qmx88dlg.h"
#include "suite/tools/qmxtools.h"

#include <QHash>

#include <memory>

class CQMX88Master2;
class CQmxButton;
class CQmxEdit;
class ILookup;
class QComboBox;
class QGridLayout;
struct CSearchCondition;

namespace Platform {
class WindowMessage;
}

// "検索条件の入力": the conditions of one employee search. Value in, value out: the condition
// set handed in is shown, and OK takes the controls into the dialog's copy (Conditions());
// Cancel leaves the copy as it came.
// The reference buttons (and the reference key of "QMX88.CFG" [KEYASSIGN] ID_OPEN_REF in a
// code edit) open the reference lists at the set's reference date.
class CSearchDlg : public CQMX88Dialog
{
    Q_OBJECT

public:
    // reducedItemSet: the document's flag; it hides every condition but name, kana, employee
    // code and organisation.
    CSearchDlg(const CSearchCondition &conditions, bool reducedItemSet, QWidget *parent = nullptr);
    ~CSearchDlg() override;

    // The conditions as OK took them (as handed in until then).
    const CSearchCondition &Conditions() const { return *m_conditions; }

    // IDOK (1) or IDCANCEL (2).
    int DoModal();

    CQmxEdit *Edit(int id) const;
    QWidget *Control(int id) const { return m_controls.value(id); }
    QmxTools::KeyAssign ReferenceKey() const { return m_referenceKey; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool event(QEvent *event) override;

private:
    static constexpr char IdProperty[] = "qmxControlId";
    // The seven code edits, each with its reference button.
    static constexpr int kCodeEdits[] = {SearchDlgIds::IDC_CODE_FROM,
                                         SearchDlgIds::IDC_CODE_TO,
                                         SearchDlgIds::IDC_SOSHIKI_ROOT,
                                         SearchDlgIds::IDC_SOSHIKI_FROM,
                                         SearchDlgIds::IDC_SOSHIKI_TO,
                                         SearchDlgIds::IDC_POST_FROM,
                                         SearchDlgIds::IDC_POST_TO};

    void buildControls();
    void makeControls();
    void layoutRows(QGridLayout *grid);
    void connectRanges();
    void addCodeRow(QGridLayout *grid, int row, int from, int fromRef, int to, int toRef);
    CQmxEdit *makeEdit(int id, const char *name);
    CQmxButton *makeReferenceButton(int id, const char *name);
    void setUpEdits();
    void showConditions();
    void hideReducedItems();
    void setUpHelp();

    void rangeCommitted(int editId);
    bool focusInPair(int editId) const;
    void rangeLeft(QWidget *old, QWidget *now);
    void completeRange(int fromId);
    void orderRange(int anyEndId);
    bool referenceKeyPressed(QWidget *edit, int key, Qt::KeyboardModifiers modifiers);
    void openReference(int buttonId);
    qint32 openReferenceList(int buttonId, const QString &text);
    void referenceSelected(Platform::WindowMessage &message);
    void referenceFocusBack(Platform::WindowMessage &message);
    int idOf(const QObject *control) const;
    int buttonOfWindow(quintptr window) const;

    std::unique_ptr<CSearchCondition> m_conditions;
    bool m_reduced;
    QHash<int, QWidget *> m_controls;
    QComboBox *m_gender = nullptr;
    QComboBox *m_condition = nullptr;
    QmxTools::KeyAssign m_referenceKey;
    std::unique_ptr<CQMX88Master2> m_master;
    std::unique_ptr<ILookup> m_soshiki;
    std::unique_ptr<ILookup> m_post;
};
