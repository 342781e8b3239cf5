#pragma once

#include "lists/widgets/liststab.h"
#include "suite/components/workerregister.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Employees at the reference date under search conditions (organisation and post ranges,
// work status, reading), in a chosen order, with their count.
class EmployeeListTab : public ListsTab
{
    Q_OBJECT

public:
    static constexpr int ShownLimit = 50000;

    explicit EmployeeListTab(QWidget *parent = nullptr);

    std::optional<TableDocument> document(const ListsContext &context,
                                          const Progress &progress) override;
    bool writeCsv(const ListsContext &context, CsvTarget &target) override;
    QString fileBaseName(const ListsContext &context) const override;

    EmployeeListConditions conditions() const;

protected:
    void refresh() override;

private:
    void layOut();
    QLineEdit *m_organisationFrom;
    QLineEdit *m_organisationTo;
    QLineEdit *m_postFrom;
    QLineEdit *m_postTo;
    QComboBox *m_status;
    QLineEdit *m_kana;
    QComboBox *m_order;
    QPushButton *m_show;
    QLabel *m_count;
    QTableView *m_table;
    RowsModel *m_model;
};
