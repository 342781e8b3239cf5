/*
 * Shows the change history of one employee, narrowed by a date range and by field. read checks the
 * dates, loads the entries into m_entries and rebuilds the field list; fillRows then filters them
 * into the table, and alone serves a change of field, with no new read. The document and the CSV
 * filter the same entries. The code is typed, set through showCode or picked in the reference
 * window, whose answer comes back to event as a window message.
 */
#include "lists/widgets/historytab.h"

#include "lists/output/csvwriter.h"
#include "lists/rules/historyrules.h"
#include "lists/widgets/rowsmodel.h"
#include "platform/waitcursor.h"
#include "platform/windowmessage.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/dialogs/referencewindow.h"
#include "suite/tools/qmxtools.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The reference window's answer (the suite's message numbers).
constexpr uint ReferenceSelected = 0x0466;
constexpr uint ReferenceFocusBack = 0x0468;

} // namespace

HistoryTab::HistoryTab(QWidget *parent)
    : ListsTab(QStringLiteral("変更履歴"), parent)
    , m_code(new QLineEdit(this))
    , m_lookup(new QPushButton(QStringLiteral("参照(&R)"), this))
    , m_from(new QLineEdit(this))
    , m_to(new QLineEdit(this))
    , m_field(new QComboBox(this))
    , m_show(new QPushButton(QStringLiteral("表示(&S)"), this))
    , m_count(new QLabel(this))
    , m_table(new QTableView(this))
    , m_model(new RowsModel(HistoryRules::columnTitles(), this))
{
    setObjectName(QStringLiteral("historyTab"));
    m_code->setObjectName(QStringLiteral("historyCode"));
    m_code->setMaxLength(13);
    m_code->setToolTip(QStringLiteral("F4 で従業員を一覧から選びます"));
    m_code->installEventFilter(this);
    m_lookup->setObjectName(QStringLiteral("historyCodeLookup"));
    // The validator accepts any run of 0 to 8 digits, so Enter still fires on a half-typed date;
    // the real check is in dateOf.
    const auto *digits = new QRegularExpressionValidator(QRegularExpression(
                                                             QStringLiteral("\\d{0,8}")),
                                                         this);
    for (QLineEdit *date : {m_from, m_to}) {
        date->setValidator(digits);
        date->setPlaceholderText(QStringLiteral("yyyymmdd"));
        date->setClearButtonEnabled(true);
        date->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) * 2);
        connect(date, &QLineEdit::returnPressed, this, [this] { read(); });
    }
    m_from->setObjectName(QStringLiteral("historyFrom"));
    m_to->setObjectName(QStringLiteral("historyTo"));
    m_field->setObjectName(QStringLiteral("historyField"));
    m_field->addItem(QStringLiteral("※すべて"));
    m_show->setObjectName(QStringLiteral("historyShow"));
    m_count->setObjectName(QStringLiteral("historyCount"));
    setUpRowsTable(m_table, m_model, QStringLiteral("historyTable"));
    setStatusLine(guide());
    layOut();
    connect(m_code, &QLineEdit::returnPressed, this, [this] { read(); });
    connect(m_show, &QPushButton::clicked, this, [this] { read(); });
    connect(m_lookup, &QPushButton::clicked, this, [this] { openReference(); });
    connect(m_field, &QComboBox::currentIndexChanged, this, [this] { fillRows(); });
    setFocusProxy(m_code);
}

void HistoryTab::layOut()
{
    auto *grid = new QGridLayout;
    auto *range = new QHBoxLayout;
    range->addWidget(m_from);
    range->addWidget(new QLabel(QStringLiteral("〜"), this));
    range->addWidget(m_to);
    grid->addWidget(buddyLabel(QStringLiteral("従業員コード(&C):"), m_code), 0, 0);
    grid->addWidget(m_code, 0, 1);
    grid->addWidget(m_lookup, 0, 2);
    grid->addWidget(buddyLabel(QStringLiteral("変更日(&D):"), m_from), 0, 3);
    grid->addLayout(range, 0, 4);
    grid->addWidget(buddyLabel(QStringLiteral("項目(&I):"), m_field), 1, 0);
    grid->addWidget(m_field, 1, 1, 1, 2);
    grid->addWidget(m_show, 1, 3);
    grid->addWidget(m_count, 1, 4);
    grid->setColumnStretch(5, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(m_table, 1);
}

// Defined here, where CQMX88Master2 is a complete type, as the unique_ptr m_employees needs in
// order to delete it.
HistoryTab::~HistoryTab() = default;

QString HistoryTab::guide()
{
    return QStringLiteral(
        "従業員コードを入力して Enter で変更履歴を表示します（F4 で一覧から選べます）。");
}

void HistoryTab::refresh()
{
    // Without a code, read would empty the table and pull the focus to the code field, so a
    // refresh then does nothing.
    if (!m_code->text().trimmed().isEmpty())
        read();
}

void HistoryTab::showCode(const QString &code)
{
    // setText does not emit returnPressed, so the read is started by hand. The date range and
    // field already chosen still apply.
    m_code->setText(code);
    read();
}

// Empty text gives 0 and leaves ok alone, so a bound may be left out. Other text is judged as a
// number: 0401 becomes 401 and goes to IsValidDate. A refusal clears ok, and nothing here sets it
// to true, so the caller must do so first.
qint32 HistoryTab::dateOf(QLineEdit *edit, bool *ok) const
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return 0;
    const qint32 date = text.toInt();
    if (!QmxTools::IsValidDate(date))
        *ok = false;
    return date;
}

void HistoryTab::read()
{
    const QString code = m_code->text().trimmed();
    bool ok = true;
    const qint32 from = dateOf(m_from, &ok);
    const qint32 to = dateOf(m_to, &ok);
    if (!ok) {
        QMessageBox::warning(this,
                             title(),
                             QStringLiteral("変更日は年月日8桁（例 20240401）で入力してください。"));
        (dateOf(m_from, &ok), ok ? m_to : m_from)->setFocus();
        return;
    }
    if (code.isEmpty()) {
        // Entries of an earlier code would otherwise stay in the table under an empty field.
        m_entries.clear();
        fillRows();
        m_code->setFocus();
        return;
    }
    Platform::WaitCursor wait;
    m_entries = ComponentFactory::Current().CreateChangeHistory()->ReadByCode(code, from, to);
    // Remembered by its text, since the new list of labels may hold the same field at another
    // index.
    const QString field = m_field->currentIndex() > 0 ? m_field->currentText() : QString();
    {
        // Clearing and refilling the box changes its index, which would run fillRows on a
        // half-built list. With the signals blocked, the single call below does the work.
        const QSignalBlocker block(m_field);
        m_field->clear();
        m_field->addItem(QStringLiteral("※すべて"));
        m_field->addItems(HistoryRules::labels(m_entries));
        // findText gives -1 when the new entries lack the field, and qMax turns that into 0, ※すべて.
        m_field->setCurrentIndex(qMax(0, m_field->findText(field)));
    }
    fillRows();
}

void HistoryTab::fillRows()
{
    const QString field = m_field->currentIndex() > 0 ? m_field->currentText() : QString();
    QList<QStringList> rows = HistoryRules::rows(m_entries, field);
    const int count = int(rows.size());
    m_model->setRows(std::move(rows), {});
    m_table->resizeColumnsToContents();
    // The first number counts the entries read, the second the rows left by the field filter: 5
    // entries and 2 rows read 5件（2行）.
    const QString text = m_code->text().trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral("%1件（%2行）").arg(m_entries.size()).arg(count);
    m_count->setText(text);
    setStatusLine(text.isEmpty()
                      ? guide()
                      : QStringLiteral("変更履歴 %1 %2").arg(m_code->text().trimmed(), text));
}

void HistoryTab::openReference()
{
    // Made and loaded on first use only, then kept for later openings.
    if (!m_employees) {
        m_employees = std::make_unique<CQMX88Master2>(QStringLiteral("M7320"));
        const qint32 today = QmxTools::Today();
        m_employees->LoadMaster(74, today, today);
    }
    Platform::WaitCursor wait;
    // Opened at the screen's date, or at today's when that is not above 0. The choice arrives
    // later in event, not as a result of this call.
    m_employees->OpenRefWnd(2,
                            Variant(m_code->text().trimmed()),
                            context().date > 0 ? context().date : QmxTools::Today(),
                            this,
                            m_lookup);
}

bool HistoryTab::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps F4 from the field itself; other keys go on to the base class.
    if (watched == m_code && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F4) {
        openReference();
        return true;
    }
    return ListsTab::eventFilter(watched, event);
}

bool HistoryTab::event(QEvent *event)
{
    if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
        if (message->msg == ReferenceSelected) {
            // An answer without a row leaves the code and table alone and only brings the focus
            // back.
            if (RecordsetPtr row = QmxDialogs::ReferenceRow(*message)) {
                m_code->setText(row->value(QStringLiteral("EmployeeCode")).toString().trimmed());
                read();
            }
            m_code->setFocus();
            return true;
        }
        if (message->msg == ReferenceFocusBack) {
            m_code->setFocus();
            return true;
        }
    }
    return ListsTab::event(event);
}

std::optional<TableDocument> HistoryTab::document(const ListsContext &, const Progress &)
{
    TableDocument doc;
    doc.title = QStringLiteral("変更履歴 %1").arg(m_code->text().trimmed());
    for (const QString &t : HistoryRules::columnTitles())
        doc.columns.append(
            {t, t == QStringLiteral("変更前") || t == QStringLiteral("変更後") ? 2.0 : 1.0});
    // Same rule as in fillRows: index 0 is ※すべて and is passed on as an empty field, so the rows
    // match the table's filter.
    const QString field = m_field->currentIndex() > 0 ? m_field->currentText() : QString();
    doc.sections.append({QString(), HistoryRules::rows(m_entries, field)});
    return doc;
}

bool HistoryTab::writeCsv(const ListsContext &, CsvTarget &target)
{
    CsvWriter csv(target.device, target.encoding);
    csv.writeRow(HistoryRules::columnTitles());
    const QString field = m_field->currentIndex() > 0 ? m_field->currentText() : QString();
    const QList<QStringList> rows = HistoryRules::rows(m_entries, field);
    for (const QStringList &row : rows)
        csv.writeRow(row);
    // Success is taken from flush, once all rows have been handed over. The report is filled even
    // when it fails.
    const bool ok = csv.flush();
    target.report = QStringLiteral("変更履歴 %1行を書き出しました").arg(rows.size());
    return ok;
}

QString HistoryTab::fileBaseName(const ListsContext &) const
{
    // Only the code goes into the name, so files for one employee with other dates or fields get
    // the same base name.
    return QStringLiteral("変更履歴_%1").arg(m_code->text().trimmed());
}
