#pragma once

#include "lists/exchange/employeeimport.h"
#include "lists/widgets/liststab.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// Data exchange: the employees at the screen's date to CSV (the screen's CSV command on
// this tab), and a CSV of changes checked first (確認: the dry run's table, nothing written)
// and then taken in (取込), with a progress bar whose cancel keeps the rows taken so far.
class ExchangeTab : public ListsTab
{
    Q_OBJECT

public:
    explicit ExchangeTab(QWidget *parent = nullptr);

    std::optional<TableDocument> document(const ListsContext &context,
                                          const Progress &progress) override;
    bool writeCsv(const ListsContext &context, CsvTarget &target) override;
    QString fileBaseName(const ListsContext &context) const override;

    const EmployeeImport::Plan &plan() const { return m_plan; }

private:
    void layOut();
    void connectControls();
    void chooseFile(QLineEdit *field, const QString &caption, const QString &from);
    // The dependents file the field names, or the one found beside the employees' file.
    QString dependentsPath(const QString &employeesPath);
    // The CSV the field names; when it cannot be read, says so and gives the field the focus.
    bool readCsv(QLineEdit *field,
                 const QString &path,
                 CsvReader::Encoding encoding,
                 CsvReader::Result &file);
    void dryRun();
    void apply();
    // What the apply did, for its message (a whole file refused or cancelled: nothing).
    static QString appliedText(const EmployeeImport::ApplyResult &result, bool whole);
    // The refused rows' reports beside the planned file: where they went, or why not.
    QString writeReports() const;
    void showPlan();
    bool step(int done, int total);
    void setBusy(bool busy);

    EmployeeImport::Plan m_plan;
    QString m_planned; // the file the plan was made of
    QString m_plannedDependents;
    CsvReader::Encoding m_plannedEncoding = CsvReader::Utf8; // as the file was read
    bool m_dependentsTyped = false; // else the field follows the employees' file
    bool m_cancel = false;
    QLineEdit *m_file;
    QPushButton *m_browse;
    QLineEdit *m_dependents;
    QPushButton *m_dependentsBrowse;
    QComboBox *m_encoding;
    QComboBox *m_mode;
    QPushButton *m_check;
    QPushButton *m_apply;
    QProgressBar *m_progress;
    QPushButton *m_cancelButton;
    QLabel *m_summary;
    QTableView *m_table;
    RowsModel *m_model;
};
