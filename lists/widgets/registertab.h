#pragma once

#include "lists/rules/registerrules.h"
#include "lists/widgets/liststab.h"

class QComboBox;
class QListWidget;
class QPushButton;

// The worker register (労働者名簿) at the reference date: one workplace or all, the
// entries with their statutory items, and the gap list under them.
class RegisterTab : public ListsTab
{
    Q_OBJECT

public:
    // The screen shows at most this many entries; the outputs hold every one.
    static constexpr int ShownLimit = 50000;

    explicit RegisterTab(QWidget *parent = nullptr);

    std::optional<TableDocument> document(const ListsContext &context,
                                          const Progress &progress) override;
    bool writeCsv(const ListsContext &context, CsvTarget &target) override;
    QString fileBaseName(const ListsContext &context) const override;
    bool canEditSupplement() const override;
    void editSupplement() override;

Q_SIGNALS:
    void retentionChosen(int years);

protected:
    void refresh() override;

private:
    QString workplaceCode() const;
    void fillWorkplaces(const ListsContext &context);
    void selectEmployee(qint32 key);

    QComboBox *m_workplace;
    QComboBox *m_retention;
    QPushButton *m_show;
    QPushButton *m_supplement;
    QTableView *m_table;
    RowsModel *m_model;
    QLabel *m_count;
    QListWidget *m_gaps;
    QList<qint32> m_gapKeys;
};
