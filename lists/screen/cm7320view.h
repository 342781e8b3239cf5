#pragma once

#include "lists/widgets/liststab.h"
#include "platform/view.h"

class CM7320Doc;
class HistoryTab;
class QLabel;
class QPushButton;
class QTabWidget;

// The lists screen: the reference date above a tab widget whose tabs are parts of their own
// (employee lists, the worker register; later ones slot in). The screen's commands act on
// the current tab; every component error ends at one catch point here.
class CM7320View : public Platform::View
{
    Q_OBJECT

public:
    CM7320View();

    bool OnCreate() override;
    void OnInitialUpdate() override;
    void OnUpdate(Platform::View *sender, int hint, void *payload) override;

    CM7320Doc *Document() const;
    ListsTab *CurrentTab() const;
    QTabWidget *Tabs() const { return m_tabs; }
    ListsContext Context() const;

    void ChooseReferenceDate();
    // The change-history tab with the history of the code.
    void ShowChangeHistory(const QString &code);

protected:
    bool OnWindowMessage(Platform::WindowMessage &message) override;

private:
    void layOut();
    void addTabs();
    void addCommands();
    void addKeys();
    void addTab(ListsTab *tab);
    void showCurrent();
    void refreshHeader();
    // What an output of the tab did becomes its line.
    void noteOutcome(ListsTab &tab, const QString &text);
    void refreshCommands();
    // Runs the work; a component error is shown in the error box and the work ends.
    template<typename Work>
    void guarded(Work work);

    QLabel *m_date = nullptr;
    QPushButton *m_dateButton = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_status = nullptr;
    QList<ListsTab *> m_shown; // tabs read at the current date
    HistoryTab *m_history = nullptr;
};
