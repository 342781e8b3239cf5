#pragma once

#include "view/viewrules.h"

#include <QList>
#include <QObject>
#include <QString>

class CBevelLine;
class CQmxButton;
class CQmxButtonEx;
class CQmxEdit;
class CQmxTbl2;
class CStateStatic;
class QComboBox;
class QLabel;
class QWidget;

// The header of the employee screen: classification and code fields with their lookup
// buttons, the five buttons, the state display, the name grid, the usage-period list and the
// reference-date text. Setters and signals only; what they show is decided by the view.
class ViewHeader : public QObject
{
    Q_OBJECT

public:
    struct Period
    {
        QString text;
        qint32 start = 0;
    };

    explicit ViewHeader(QWidget *form);
    ~ViewHeader() override;

    // The controls on the form (their objectNames are the ids' names), then the first-time
    // set-up: icons, status texts, the name grid's layout, the classification field.
    void CreateControls();
    void SetUpFirstTime();
    // Positions for the layout of the view; only the moves marked "always" after the first.
    void Place(bool firstTime, const ViewRules::HeaderLayout &layout);

    void ApplyState(const ViewRules::HeaderState &state, int stateDisplay);
    // Leaving a search result: リセット back, 検索終了 hidden.
    void EndSearchButtons();
    void SetDeleteEnabled(bool enabled);
    // The button that follows a command's state, or null.
    CQmxButtonEx *CommandButton(uint id) const;
    bool IsResetVisible() const;
    // リセット when it is visible and enabled, else 検索終了 when it is.
    void FocusResetButton();

    QString CodeText() const;
    void SetCodeText(const QString &text);
    // Input kind 2048 with the digits; code form when the kind is not 0.
    void SetUpCodeField(int digits, int codeKind, bool enabled);
    void SetClassificationText(const QString &text);
    void SetNameCell(const QString &value);
    void ClearName();
    void SetReferenceDateText(const QString &text);

    // The usage periods; current is the index of the period holding the reference date.
    void SetPeriods(const QList<Period> &periods, int current);
    void ClearPeriods();
    int CurrentPeriodIndex() const { return m_currentPeriod; }
    bool IsCurrentPeriodSelected() const;
    bool IsLatestPeriodSelected() const;
    int PeriodCount() const;
    qint32 SelectedPeriodStart() const;
    qint32 PeriodStartAt(int index) const;
    // Selects the entry with that start (as if the user chose it); false when there is none
    // or it is selected already.
    bool SelectPeriodStarting(qint32 start);
    void SelectCurrentPeriod();
    // Focus to the list when it is enabled; false otherwise.
    bool FocusPeriods();

    CQmxEdit *CodeField() const { return m_code; }
    CQmxButton *CodeLookupButton() const { return m_codeRef; }
    CQmxEdit *ClassificationField() const { return m_class; }
    CQmxButton *ClassificationLookupButton() const { return m_classRef; }
    QComboBox *PeriodList() const { return m_history; }
    // The control with the id (M7310::ViewIds), null when the header has none.
    QWidget *Control(int id) const;
    // The header's controls in their tab order (the tab control follows them).
    QList<QWidget *> TabOrder() const;

Q_SIGNALS:
    void codeCommitted();
    void codeFocused();
    void classificationCommitted();
    void codeLookupClicked();
    void classificationLookupClicked();
    void resetClicked(); // リセット or 検索終了
    void periodChosen(int index);

private:
    void createButtons();

    QWidget *m_form;
    CQmxEdit *m_class = nullptr;
    CQmxButton *m_classRef = nullptr;
    CQmxEdit *m_code = nullptr;
    CQmxButton *m_codeRef = nullptr;
    QComboBox *m_history = nullptr;
    CQmxButtonEx *m_buttons[5] = {}; // 登録, 履歴登録, 削除, リセット, 検索終了
    CStateStatic *m_stateDisplay = nullptr;
    CQmxTbl2 *m_headName = nullptr;
    QLabel *m_labels[5] = {}; // 分類, コード, 使用期間, reference date, 履歴管理しない
    CBevelLine *m_lines[2] = {};
    int m_currentPeriod = -1;
    bool m_inPeriodFill = false;
};
