#pragma once

#include "lists/widgets/liststab.h"
#include "suite/components/changehistory.h"

#include <memory>

class CQMX88Master2;
class QComboBox;
class QLineEdit;
class QPushButton;

// The change history of one employee: picked by code (typed, or from the reference
// window with F4 or 参照), bounded by the days of the change, newest first, one row per
// changed field, filtered by field; printed, PDF and CSV as the other tabs.
class HistoryTab : public ListsTab
{
    Q_OBJECT

public:
    explicit HistoryTab(QWidget *parent = nullptr);
    ~HistoryTab() override;

    std::optional<TableDocument> document(const ListsContext &context,
                                          const Progress &progress) override;
    bool writeCsv(const ListsContext &context, CsvTarget &target) override;
    QString fileBaseName(const ListsContext &context) const override;

    // Shows the history of the code (the employee screen's key opens the tab so).
    void showCode(const QString &code);

protected:
    void refresh() override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QString guide(); // the line before any employee is shown
    void layOut();
    void read();
    void fillRows();
    void openReference();
    qint32 dateOf(QLineEdit *edit, bool *ok) const;

    QList<ChangeEntry> m_entries;
    QLineEdit *m_code;
    QPushButton *m_lookup;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QComboBox *m_field;
    QPushButton *m_show;
    QLabel *m_count;
    QTableView *m_table;
    RowsModel *m_model;
    std::unique_ptr<CQMX88Master2> m_employees;
};
