/*
 * Shows the worker register for one workplace or all, with the list of missing items below, and
 * lets the user fill in an entry's supplement. refresh() reads the source afresh and fills the
 * table and the gap list in one pass; each keeps the employee keys beside its texts, and the keys
 * lead from a row or a gap to the employee. The outputs do not use the table's rows: they read the
 * source again with the workplace chosen in the box, so the limit on shown rows does not cut them.
 * Storing a supplement reads everything again and returns to the same employee.
 */
#include "lists/widgets/registertab.h"

#include "lists/output/registerreport.h"
#include "lists/widgets/outputrunner.h"
#include "lists/widgets/rowsmodel.h"
#include "lists/widgets/supplementdialog.h"
#include "platform/waitcursor.h"
#include "suite/components/componentfactory.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The table leaves out the columns before WorkplaceName. refresh() cuts its rows at the same
// place, and the two must stay alike or the texts stand under the wrong titles.
RegisterTab::RegisterTab(QWidget *parent)
    : ListsTab(QStringLiteral("労働者名簿"), parent)
    , m_workplace(new QComboBox(this))
    , m_retention(new QComboBox(this))
    , m_show(new QPushButton(QStringLiteral("表示(&S)"), this))
    , m_supplement(new QPushButton(QStringLiteral("補足(&E)..."), this))
    , m_table(new QTableView(this))
    , m_model(new RowsModel(RegisterRules::columnTitles().mid(RegisterRules::WorkplaceName), this))
    , m_count(new QLabel(this))
    , m_gaps(new QListWidget(this))
{
    setObjectName(QStringLiteral("registerTab"));
    m_workplace->setObjectName(QStringLiteral("registerWorkplace"));
    m_workplace->setMinimumContentsLength(16);
    m_retention->setObjectName(QStringLiteral("registerRetention"));
    m_retention->addItem(QStringLiteral("5年"), RegisterRules::RetentionYears);
    m_retention->addItem(QStringLiteral("3年（経過措置）"), RegisterRules::ShortRetentionYears);
    m_show->setObjectName(QStringLiteral("registerShow"));
    m_supplement->setObjectName(QStringLiteral("registerSupplement"));
    m_count->setObjectName(QStringLiteral("registerCount"));
    setUpRowsTable(m_table, m_model, QStringLiteral("registerTable"));
    // With one row selected at a time, the current row that editSupplement() uses is the one the
    // user sees marked.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gaps->setObjectName(QStringLiteral("registerGaps"));
    // About six lines of text, so that a long gap list scrolls instead of taking room from the
    // table.
    m_gaps->setMaximumHeight(m_gaps->fontMetrics().height() * 6);

    auto *bar = new QHBoxLayout;
    bar->addWidget(buddyLabel(QStringLiteral("事業場(&W):"), m_workplace));
    bar->addWidget(m_workplace);
    bar->addSpacing(12);
    bar->addWidget(buddyLabel(QStringLiteral("保存期間(&K):"), m_retention));
    bar->addWidget(m_retention);
    bar->addSpacing(12);
    bar->addWidget(m_show);
    bar->addStretch();
    bar->addWidget(m_count);
    bar->addWidget(m_supplement);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_table, 1);
    layout->addWidget(buddyLabel(QStringLiteral("記載漏れ(&G):"), m_gaps));
    layout->addWidget(m_gaps);

    connect(m_show, &QPushButton::clicked, this, [this] { refresh(); });
    connect(m_supplement, &QPushButton::clicked, this, &RegisterTab::editSupplement);
    // activated comes only from the user's choice, not from setCurrentIndex, so refresh() can set
    // the box without sending the signal again. The tab does not read here; it only passes the
    // years on.
    connect(m_retention, &QComboBox::activated, this, [this] {
        Q_EMIT retentionChosen(m_retention->currentData().toInt());
    });
    connect(m_table, &QTableView::activated, this, [this] { editSupplement(); });
    // A gap goes to its entry, so that Enter there corrects it.
    connect(m_gaps, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        selectEmployee(m_gapKeys.value(m_gaps->row(item)));
        editSupplement();
    });
}

// Empty stands for all workplaces: the first entry carries an empty code, and a box not yet filled
// gives one too.
QString RegisterTab::workplaceCode() const
{
    return m_workplace->currentData().toString();
}

void RegisterTab::fillWorkplaces(const ListsContext &context)
{
    // Taken before clear(), which would lose the choice.
    const QString chosen = workplaceCode();
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    m_workplace->clear();
    m_workplace->addItem(QStringLiteral("すべての事業場"), QString());
    for (const RegisterWorkplace &w : source->Workplaces(context.date)) {
        if (w.key != RegisterWorkplace::Unassigned)
            m_workplace->addItem(RegisterRules::workplaceText(w), w.code);
    }
    // A workplace that does not exist at the new date is not found (-1), and the box falls back to
    // entry 0, all workplaces.
    m_workplace->setCurrentIndex(qMax(0, m_workplace->findData(chosen)));
}

// Reads the register at context() and replaces rows, keys, gaps and counts together. After a
// cancel it still shows what was read so far and says so in the count.
void RegisterTab::refresh()
{
    Platform::WaitCursor wait;
    // The local hides the method of the same name, hence the this->.
    const ListsContext &context = this->context();
    // Years that are not in the box show as its first entry; the read below still uses the
    // context's value.
    m_retention->setCurrentIndex(qMax(0, m_retention->findData(context.retentionYears)));
    // Has to come before the request, since refilling the box may change the code that
    // workplaceCode() returns.
    fillWorkplaces(context);
    RegisterReport::Request request{context.date, context.retentionYears, workplaceCode()};
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    QList<QStringList> rows;
    QList<qint32> keys;
    m_gaps->clear();
    m_gapKeys.clear();
    // Made once and used for all the rows of this read.
    const RegisterRules::DateTexts dates(context.dateForm);
    // A register of many workplaces takes a while: the bar shows it and can stop it.
    const auto progress = progressDialog(this, QStringLiteral("労働者名簿を読み込んでいます..."));
    // The callback runs once for each entry and handles its gaps and its row together.
    const RegisterReport::Summary summary = RegisterReport::read(
        *source,
        request,
        [&](const RegisterWorkplace &w, const RegisterEntry &e) {
            // Gaps are collected before the row limit is tested, so those of entries beyond the
            // limit are listed too. An entry with three gaps adds its key three times, which keeps
            // m_gapKeys in step with the list's rows.
            for (const RegisterRules::Gap &gap : RegisterRules::gapsOf(e, w)) {
                m_gaps->addItem(RegisterRules::gapText(gap));
                m_gapKeys.append(e.employeeKey);
            }
            // Only the table stops growing here; the read goes on, so that the summary counts
            // every entry.
            if (rows.size() >= ShownLimit)
                return;
            // Row and key are appended as a pair, so that keyAt() and rowAt() speak of the same
            // employee.
            rows.append(RegisterRules::rowTexts(e, w, dates, context.retentionYears)
                            .mid(RegisterRules::WorkplaceName));
            keys.append(e.employeeKey);
        },
        progressOf(*progress));
    m_model->setRows(std::move(rows), std::move(keys));
    m_table->resizeColumnsToContents();
    QString count = QStringLiteral("%1名（%2事業場）").arg(summary.entries).arg(summary.workplaces);
    // With 50,001 entries the count says 50,001 while the table holds 50,000, so the note explains
    // the difference. Exactly 50,000 needs none.
    if (summary.entries > ShownLimit)
        count += QStringLiteral("　先頭の%1名を表示、出力にはすべて含みます").arg(ShownLimit);
    if (summary.cancelled)
        count += QStringLiteral("　読み込みを中断しました");
    m_count->setText(count);
    if (summary.gaps.isEmpty())
        m_gaps->addItem(QStringLiteral("記載漏れはありません。"));
    setStatusLine(
        QStringLiteral("労働者名簿 %1　記載漏れ %2件").arg(count).arg(summary.gaps.size()));
}

std::optional<TableDocument> RegisterTab::document(const ListsContext &context,
                                                   const Progress &progress)
{
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    RegisterReport::Summary summary;
    TableDocument doc = RegisterReport::document(*source,
                                                 {context.date,
                                                  context.retentionYears,
                                                  workplaceCode()},
                                                 summary,
                                                 progress);
    // A cancelled read has filled only part of the document, so nothing is returned rather than an
    // incomplete register.
    if (summary.cancelled)
        return std::nullopt;
    return doc;
}

bool RegisterTab::writeCsv(const ListsContext &context, CsvTarget &target)
{
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    const RegisterReport::Summary summary = RegisterReport::writeCsv(*source,
                                                                     {context.date,
                                                                      context.retentionYears,
                                                                      workplaceCode()},
                                                                     target.device,
                                                                     target.encoding,
                                                                     target.progress);
    // Set whatever the outcome; OutputRunner::csv uses it only when this method returns true.
    target.report = QStringLiteral("%1名を書き出しました（記載漏れ %2件）")
                        .arg(summary.entries)
                        .arg(summary.gaps.size())
                    + lossyCellsNote(summary.lossyCells);
    // A cancel and a failed write both give false; the caller tells them apart by its progress
    // dialog.
    return !summary.cancelled && !summary.writeFailed;
}

QString RegisterTab::fileBaseName(const ListsContext &context) const
{
    // The code becomes part of the name only when one workplace is chosen: code 12 ends the name
    // in _12, all workplaces add nothing.
    const QString code = workplaceCode();
    return QStringLiteral("労働者名簿_%1%2")
        .arg(context.date)
        .arg(code.isEmpty() ? QString() : u'_' + code);
}

bool RegisterTab::canEditSupplement() const
{
    return m_table->currentIndex().isValid();
}

// Looks the employee up by key, since row numbers do not survive a new read. The current index is
// set as well because editSupplement() works on it.
void RegisterTab::selectEmployee(qint32 key)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->keyAt(row) == key) {
            m_table->selectRow(row);
            m_table->setCurrentIndex(m_model->index(row, 0));
            return;
        }
    }
}

void RegisterTab::editSupplement()
{
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // Copied now, because refresh() replaces the model's keys and the row may have moved by then.
    const qint32 key = m_model->keyAt(current.row());
    const QStringList &row = m_model->rowAt(current.row());
    const auto source = ComponentFactory::Current().CreateWorkerRegister();
    // Positions 1 and 2 count from the workplace column, where the rows were cut.
    SupplementDialog dialog(QStringLiteral("%1 %2").arg(row.value(1), row.value(2)),
                            source->ReadSupplement(key),
                            context().dateForm,
                            this);
    // 1 is what the dialog's OnOK passes to EndDialog; any other result leaves the stored
    // supplement as it was.
    if (dialog.DoModal() != 1)
        return;
    // Stored before the refresh, so that the new texts and the remaining gaps come from the
    // source.
    source->StoreSupplement(key, dialog.Supplement());
    refresh();
    // The model reset has dropped the current row, so it is found again by key.
    selectEmployee(key);
    m_table->setFocus();
}
