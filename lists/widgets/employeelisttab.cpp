/*
 * Shows the employee list with its filter fields and serves the same fields to the printed
 * document and the CSV. refresh() counts and reads the matching entries and gives the model a
 * limited number of rows, while document() and writeCsv() leave the work to ListReport. Each of
 * them takes the conditions as the fields stand at that moment, so an output can differ from the
 * table if a field was edited after the last refresh. Each also creates its own register source.
 */
#include "lists/widgets/employeelisttab.h"

#include "lists/output/listreport.h"
#include "lists/rules/listrules.h"
#include "lists/widgets/rowsmodel.h"
#include "platform/waitcursor.h"
#include "suite/components/componentfactory.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

EmployeeListTab::EmployeeListTab(QWidget *parent)
    : ListsTab(QStringLiteral("従業員一覧"), parent)
    , m_organisationFrom(new QLineEdit(this))
    , m_organisationTo(new QLineEdit(this))
    , m_postFrom(new QLineEdit(this))
    , m_postTo(new QLineEdit(this))
    , m_status(new QComboBox(this))
    , m_kana(new QLineEdit(this))
    , m_order(new QComboBox(this))
    , m_show(new QPushButton(QStringLiteral("表示(&S)"), this))
    , m_count(new QLabel(this))
    , m_table(new QTableView(this))
    , m_model(new RowsModel(ListRules::columnTitles(), this))
{
    setObjectName(QStringLiteral("employeeListTab"));
    const QList<std::pair<QLineEdit *, const char *>> edits = {{m_organisationFrom,
                                                                "listOrganisationFrom"},
                                                               {m_organisationTo,
                                                                "listOrganisationTo"},
                                                               {m_postFrom, "listPostFrom"},
                                                               {m_postTo, "listPostTo"},
                                                               {m_kana, "listKana"}};
    for (const auto &[edit, name] : edits) {
        edit->setObjectName(QString::fromLatin1(name));
        // The kana prefix may have 40 characters, the four code fields 13.
        edit->setMaxLength(edit == m_kana ? 40 : 13);
        edit->setClearButtonEnabled(true);
        // Enter in a condition shows the list.
        connect(edit, &QLineEdit::returnPressed, this, [this] { refresh(); });
    }
    m_status->setObjectName(QStringLiteral("listStatus"));
    // The position is the value: conditions() passes the index on as the condition, so the entries
    // must stay at 0 to 3, matching the codes of conditionText().
    m_status->addItems({QStringLiteral("※指定なし"),
                        QStringLiteral("1:在職"),
                        QStringLiteral("2:休職"),
                        QStringLiteral("3:退職")});
    m_order->setObjectName(QStringLiteral("listOrder"));
    m_order->addItems(ListRules::orderTitles());
    m_show->setObjectName(QStringLiteral("listShow"));
    m_count->setObjectName(QStringLiteral("listCount"));
    setUpRowsTable(m_table, m_model, QStringLiteral("listTable"));
    layOut();
    connect(m_show, &QPushButton::clicked, this, [this] { refresh(); });
}

void EmployeeListTab::layOut()
{
    auto *grid = new QGridLayout;
    // The returned row has no parent yet; addLayout() on the grid takes it over.
    const auto range = [this](QLineEdit *from, QLineEdit *to) {
        auto *row = new QHBoxLayout;
        row->addWidget(from);
        row->addWidget(new QLabel(QStringLiteral("〜"), this));
        row->addWidget(to);
        return row;
    };
    grid->addWidget(buddyLabel(QStringLiteral("組織(&O):"), m_organisationFrom), 0, 0);
    grid->addLayout(range(m_organisationFrom, m_organisationTo), 0, 1);
    grid->addWidget(buddyLabel(QStringLiteral("役職(&P):"), m_postFrom), 0, 2);
    grid->addLayout(range(m_postFrom, m_postTo), 0, 3);
    grid->addWidget(buddyLabel(QStringLiteral("在職区分(&T):"), m_status), 0, 4);
    grid->addWidget(m_status, 0, 5);
    grid->addWidget(buddyLabel(QStringLiteral("フリガナ(&K):"), m_kana), 1, 0);
    grid->addWidget(m_kana, 1, 1);
    grid->addWidget(buddyLabel(QStringLiteral("並び順(&R):"), m_order), 1, 2);
    grid->addWidget(m_order, 1, 3);
    grid->addWidget(m_show, 1, 4);
    grid->addWidget(m_count, 1, 5);
    // The empty column 6 takes the spare width, so the fields stay together on the left instead of
    // spreading out.
    grid->setColumnStretch(6, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_table, 1);
}

EmployeeListConditions EmployeeListTab::conditions() const
{
    // The texts are trimmed, so a field holding only spaces counts as empty.
    EmployeeListConditions c;
    c.organisationFrom = m_organisationFrom->text().trimmed();
    c.organisationTo = m_organisationTo->text().trimmed();
    c.postFrom = m_postFrom->text().trimmed();
    c.postTo = m_postTo->text().trimmed();
    c.condition = qint16(m_status->currentIndex());
    c.kanaPrefix = m_kana->text().trimmed();
    c.order = EmployeeListConditions::Order(m_order->currentIndex());
    return c;
}

void EmployeeListTab::refresh()
{
    Platform::WaitCursor wait;
    // Inside its own initialiser the name context already means the new reference, hence this->.
    const ListsContext &context = this->context();
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    QList<QStringList> rows;
    QList<qint32> keys;
    const EmployeeListConditions c = conditions();
    // The total is asked for separately because the reading below stops at the limit and could not
    // tell how many entries match.
    const int total = source->CountList(c, context.date);
    // One object for the whole read, so a date shared by many employees is formatted once.
    const RegisterRules::DateTexts dates(context.dateForm);
    // Rows and keys grow in step, so the same index means the same employee in both. The limit is
    // tested after appending: the row that reaches it is kept, and the false returned then asks
    // the reader to stop.
    source->ReadList(c, context.date, [&](const RegisterEntry &e) {
        rows.append(ListRules::rowTexts(e, dates));
        keys.append(e.employeeKey);
        return rows.size() < ShownLimit;
    });
    // The model is touched only after the whole read, so an error thrown while reading leaves the
    // previous rows on screen.
    m_model->setRows(std::move(rows), std::move(keys));
    m_table->resizeColumnsToContents();
    QString count = QStringLiteral("%1名").arg(total);
    // With a limit of 500, for example, 620 matches would show the total 620 and a note that the
    // first 500 are listed; exactly 500 matches need no note.
    if (total > ShownLimit)
        count += QStringLiteral("（先頭の%1名を表示）").arg(ShownLimit);
    m_count->setText(count);
    setStatusLine(QStringLiteral("従業員一覧 %1").arg(count));
}

std::optional<TableDocument> EmployeeListTab::document(const ListsContext &context,
                                                       const Progress &progress)
{
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    ListReport::Summary summary;
    TableDocument doc = ListReport::document(*source, conditions(), context.date, summary, progress);
    // A cancelled run may have gathered only part of the rows, so no document is handed out.
    if (summary.cancelled)
        return std::nullopt;
    return doc;
}

bool EmployeeListTab::writeCsv(const ListsContext &context, CsvTarget &target)
{
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    const ListReport::Summary summary = ListReport::writeCsv(*source,
                                                             conditions(),
                                                             context.date,
                                                             target.device,
                                                             target.encoding,
                                                             target.progress);
    // Set before the outcome is decided, so the target holds the number of rows written even when
    // the result is false.
    target.report = QStringLiteral("%1名を書き出しました").arg(summary.rows)
                    + lossyCellsNote(summary.lossyCells);
    return !summary.cancelled && !summary.writeFailed;
}

QString EmployeeListTab::fileBaseName(const ListsContext &context) const
{
    // The date goes in as its plain number: 20240401 gives 従業員一覧_20240401, with no file extension.
    return QStringLiteral("従業員一覧_%1").arg(context.date);
}
