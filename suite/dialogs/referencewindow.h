#pragma once

#include "platform/windowmessage.h"
#include "suite/components/interfaces.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QTableView;
class CReferenceModel;

namespace QmxDialogs {

// Installs the reference window as the components' ReferenceWindowOpener (for the
// lookup component's OpenList and CQMX88Master2's OpenRefWnd). Idempotent. Call
// UninstallReferenceWindow before the library that installed it is unloaded.
void InstallReferenceWindow();
void UninstallReferenceWindow();

// The opener itself: opens or raises the window of `opener` over the list.
// Returns 1 (nothing opened) when the list has no rows, else 0.
qint32 OpenReferenceWindow(const std::shared_ptr<IReferenceList> &list,
                           qint32 openType,
                           const Variant &initialValue,
                           qint32 date,
                           QObject *notifyWindow,
                           QWidget *openerWindow);

// The chosen row of a UM_REF_SELECTED message (lParam), shared; null for another message.
RecordsetPtr ReferenceRow(const Platform::WindowMessage &message);

} // namespace QmxDialogs

// The modeless reference window: columns of the list's kind, the row of the initial
// value current, incremental search by code (digits and letters) or reading (kana)
// as the user types, keyboard first. Enter or a double click chooses; Esc or closing
// gives the focus back. One window per opener; opening again reuses it.
class CReferenceWindow : public QWidget
{
    Q_OBJECT

public:
    CReferenceWindow(QWidget *opener, QObject *notify);
    ~CReferenceWindow() override;

    void SetList(const std::shared_ptr<IReferenceList> &list);
    // Makes the row of the initial value current (field kind 2 by code, 3 by id).
    void ShowAt(qint32 openType, const Variant &initialValue);

    QTableView *Table() const { return m_table; }
    QLineEdit *SearchField() const { return m_search; }
    CReferenceModel *Model() const { return m_model; }
    QWidget *Opener() const { return m_opener; }
    void SetNotifyWindow(QObject *notify) { m_notify = notify; }

    // The current row as a one-row recordset (null when none).
    RecordsetPtr CurrentRow() const;
    void Choose();    // posts UM_REF_SELECTED with the current row and hides
    void FocusBack(); // posts UM_REF_FOCUS_BACK and hides

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setUpTable();
    bool navigate(const QKeyEvent *key);
    void moveBy(int rows);
    void moveTo(int row);
    void search(const QString &text);
    bool landedOn(int row, const QString &wanted, bool byReading) const;
    void returnToOpener();
    void showOrder();
    void placeBesideOpener();

    QPointer<QWidget> m_opener;
    QPointer<QObject> m_notify;
    std::shared_ptr<IReferenceList> m_list;
    CReferenceModel *m_model = nullptr;
    QTableView *m_table = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_status = nullptr;
    bool m_answered = false;
};
