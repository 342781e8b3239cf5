/*
 * Takes employee changes in from CSV in two steps, a check that makes a plan and an apply that
 * registers it, and writes the employees out as CSV. dryRun reads the files into m_plan and keeps
 * the paths and encoding it was made from; showPlan fills the table and summary. apply uses that
 * plan, or checks again if the paths in the fields have changed. Both work between two setBusy
 * calls, while step moves the bar and polls m_cancel. The document and the refused rows' reports
 * come from the stored plan.
 */
#include "lists/widgets/exchangetab.h"

#include "lists/exchange/dependentsfile.h"
#include "lists/exchange/employeeexport.h"
#include "lists/output/savefileset.h"
#include "lists/widgets/rowsmodel.h"
#include "platform/messagebox.h"
#include "platform/modalservice.h"
#include "platform/waitcursor.h"
#include "suite/components/componentfactory.h"
#include "suite/schema/comerror.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ExchangeTab::ExchangeTab(QWidget *parent)
    : ListsTab(QStringLiteral("データ交換"), parent)
    , m_file(new QLineEdit(this))
    , m_browse(new QPushButton(QStringLiteral("参照(&R)..."), this))
    , m_dependents(new QLineEdit(this))
    , m_dependentsBrowse(new QPushButton(QStringLiteral("参照(&B)..."), this))
    , m_encoding(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_check(new QPushButton(QStringLiteral("確認(&K)"), this))
    , m_apply(new QPushButton(QStringLiteral("取込(&T)"), this))
    , m_progress(new QProgressBar(this))
    , m_cancelButton(new QPushButton(QStringLiteral("中止(&Q)"), this))
    , m_summary(new QLabel(this))
    , m_table(new QTableView(this))
    , m_model(new RowsModel(EmployeeImport::PlanColumnTitles(), this))
{
    setObjectName(QStringLiteral("exchangeTab"));
    m_file->setObjectName(QStringLiteral("exchangeFile"));
    m_file->setPlaceholderText(QStringLiteral("取り込む CSV ファイル"));
    m_browse->setObjectName(QStringLiteral("exchangeBrowse"));
    m_dependents->setObjectName(QStringLiteral("exchangeDependentsFile"));
    m_dependents->setPlaceholderText(
        QStringLiteral("扶養情報の CSV ファイル（なければ扶養はそのまま）"));
    m_dependentsBrowse->setObjectName(QStringLiteral("exchangeDependentsBrowse"));
    m_encoding->setObjectName(QStringLiteral("exchangeEncoding"));
    // The order is part of the logic: dryRun takes 1 from the index to get the reader's encoding,
    // so 自動 is -1, UTF-8 is 0 and CP932 is 1. An entry put in between would shift those after it.
    m_encoding->addItems(
        {QStringLiteral("自動"), QStringLiteral("UTF-8"), QStringLiteral("CP932 (Shift_JIS)")});
    m_mode->setObjectName(QStringLiteral("exchangeMode"));
    m_mode->addItems({QStringLiteral("1 行ずつ登録"), QStringLiteral("ファイル全体を一度に登録")});
    m_check->setObjectName(QStringLiteral("exchangeCheck"));
    m_apply->setObjectName(QStringLiteral("exchangeApply"));
    m_apply->setEnabled(false);
    m_progress->setObjectName(QStringLiteral("exchangeProgress"));
    m_progress->setVisible(false);
    m_cancelButton->setObjectName(QStringLiteral("exchangeCancel"));
    m_cancelButton->setVisible(false);
    m_summary->setObjectName(QStringLiteral("exchangeSummary"));
    setUpRowsTable(m_table, m_model, QStringLiteral("exchangeTable"));
    m_table->verticalHeader()->hide(); // the file's line is the first column
    setStatusLine(QStringLiteral("取り込む CSV ファイルを指定し、確認 で変更を確かめてから 取込 で"
                                 "登録します。書き出しは CSV出力 (Ctrl+Shift+S) です。"));

    layOut();
    connectControls();
    setFocusProxy(m_file);
}

void ExchangeTab::layOut()
{
    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(QStringLiteral("ファイル(&F):"), m_file), 0, 0);
    grid->addWidget(m_file, 0, 1, 1, 3);
    grid->addWidget(m_browse, 0, 4);
    grid->addWidget(buddyLabel(QStringLiteral("扶養ファイル(&Y):"), m_dependents), 1, 0);
    grid->addWidget(m_dependents, 1, 1, 1, 3);
    grid->addWidget(m_dependentsBrowse, 1, 4);
    grid->addWidget(buddyLabel(QStringLiteral("文字コード(&E):"), m_encoding), 2, 0);
    grid->addWidget(m_encoding, 2, 1);
    grid->addWidget(buddyLabel(QStringLiteral("登録の単位(&U):"), m_mode), 2, 2);
    grid->addWidget(m_mode, 2, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_apply);
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_summary, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(m_table, 1);
}

void ExchangeTab::connectControls()
{
    connect(m_browse, &QPushButton::clicked, this, [this] {
        chooseFile(m_file, QStringLiteral("取り込む CSV ファイル"), m_file->text());
    });
    connect(m_dependentsBrowse, &QPushButton::clicked, this, [this] {
        chooseFile(m_dependents,
                   QStringLiteral("扶養情報の CSV ファイル"),
                   m_dependents->text().isEmpty() ? m_file->text() : m_dependents->text());
    });
    connect(m_file, &QLineEdit::returnPressed, this, [this] { dryRun(); });
    connect(m_dependents, &QLineEdit::returnPressed, this, [this] { dryRun(); });
    // Edited by hand (emptied too: none), the field keeps what it says until the
    // employees' file changes.
    connect(m_dependents, &QLineEdit::textEdited, this, [this] {
        m_dependentsTyped = true;
        m_apply->setEnabled(false);
    });
    connect(m_file, &QLineEdit::textEdited, this, [this] { m_dependentsTyped = false; });
    connect(m_check, &QPushButton::clicked, this, [this] { dryRun(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { apply(); });
    // Only raises the flag; the running job learns of it when step next returns false.
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { m_cancel = true; });
    // textChanged, unlike textEdited, also comes from setText, so a path picked in the dialog
    // turns 取込 off too. The registration mode needs no such handler: apply reads it when pressed
    // and the plan does not depend on it.
    connect(m_file, &QLineEdit::textChanged, this, [this] { m_apply->setEnabled(false); });
    connect(m_encoding, &QComboBox::currentIndexChanged, this, [this] {
        m_apply->setEnabled(false);
    });
}

void ExchangeTab::chooseFile(QLineEdit *field, const QString &caption, const QString &from)
{
    const QString path = Platform::getOpenFileName(this,
                                                   caption,
                                                   QFileInfo(from).absolutePath(),
                                                   QStringLiteral("CSV (*.csv);;すべて (*)"));
    if (path.isEmpty())
        return;
    field->setText(path);
    // A dependents file chosen stays; a new employees' file finds its own beside it.
    m_dependentsTyped = field == m_dependents;
    // The flag must be set by now: dryRun calls dependentsPath, which overwrites the dependents
    // field when the flag is false.
    dryRun();
}

QString ExchangeTab::dependentsPath(const QString &employeesPath)
{
    // Until a dependents file is chosen or typed, each run looks beside the employees' file again
    // and empties the field if none is there, so an earlier file's neighbour is not carried over.
    // setText does not emit textEdited, so the flag stays false.
    if (!m_dependentsTyped) {
        const QString beside = DependentsFile::PathBeside(employeesPath);
        m_dependents->setText(QFileInfo(beside).isFile() ? beside : QString());
    }
    return m_dependents->text().trimmed();
}

bool ExchangeTab::readCsv(QLineEdit *field,
                          const QString &path,
                          CsvReader::Encoding encoding,
                          CsvReader::Result &file)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        Platform::messageBox(this,
                             QStringLiteral("%1 を読めません: %2").arg(path, input.errorString()),
                             title(),
                             48);
        field->setFocus();
        return false;
    }
    file = CsvReader::read(input.readAll(), encoding);
    return true;
}

bool ExchangeTab::step(int done, int total)
{
    // With a maximum of 0 a QProgressBar shows an endless busy animation, so a total of 0 is
    // raised to 1.
    m_progress->setMaximum(qMax(1, total));
    m_progress->setValue(done);
    // The job holds the GUI thread, so waiting events are run here; without this the click on 中止
    // would not arrive. setBusy has disabled the input controls, so these events cannot start a
    // second run from them.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return !m_cancel;
}

// Called with true before a job and with false after it, also when the job threw, or the controls
// would stay locked. Both calls clear m_cancel, so a caller that needs it reads it before the
// second. Ending enables 取込 whatever the plan holds, so callers set that button again afterwards.
void ExchangeTab::setBusy(bool busy)
{
    m_cancel = false;
    m_progress->setValue(0);
    m_progress->setVisible(busy);
    m_cancelButton->setVisible(busy);
    for (QWidget *w : {static_cast<QWidget *>(m_file),
                       static_cast<QWidget *>(m_browse),
                       static_cast<QWidget *>(m_dependents),
                       static_cast<QWidget *>(m_dependentsBrowse),
                       static_cast<QWidget *>(m_encoding),
                       static_cast<QWidget *>(m_mode),
                       static_cast<QWidget *>(m_check),
                       static_cast<QWidget *>(m_apply)})
        w->setEnabled(!busy);
    if (busy)
        m_cancelButton->setFocus();
}

// Makes a new plan from the fields as they stand. The early returns come before m_plan is touched,
// so an unreadable file leaves the last plan and its recorded paths together.
void ExchangeTab::dryRun()
{
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        m_file->setFocus();
        return;
    }
    const auto encoding = CsvReader::Encoding(m_encoding->currentIndex() - 1);
    CsvReader::Result file;
    if (!readCsv(m_file, path, encoding, file))
        return;
    EmployeeImport::Options options;
    options.referenceDate = context().date;
    const QString dependentsPath = this->dependentsPath(path);
    CsvReader::Result dependents;
    if (!dependentsPath.isEmpty()) {
        if (!readCsv(m_dependents, dependentsPath, encoding, dependents))
            return;
        // Only a pointer is handed over; the local it points to outlives the DryRun call. With no
        // path the option keeps its default.
        options.dependents = &dependents;
    }
    Platform::WaitCursor wait;
    setBusy(true);
    try {
        m_plan = EmployeeImport::DryRun(file,
                                        ComponentFactory::Current(),
                                        options,
                                        [this](int done, int total) { return step(done, total); });
    } catch (const ComError &e) {
        // When DryRun throws, the assignment has not happened and m_plan is still the earlier
        // plan, so it is cleared before the error text goes in.
        m_plan = {};
        m_plan.error = e.description();
    }
    // Read before setBusy(false), which clears the flag.
    const bool cancelled = m_cancel;
    setBusy(false);
    // Stored together with the plan: apply compares both paths with the fields, and writeReports
    // passes them on with the encoding.
    m_planned = path;
    m_plannedDependents = dependentsPath;
    m_plannedEncoding = file.encoding;
    // A cancelled check may have covered only part of the file, so its rows are not shown as a
    // plan.
    if (cancelled)
        m_plan.rows.clear();
    showPlan();
    // Must follow setBusy(false), which has just enabled the button. Without a change to register,
    // the focus below goes to the table instead.
    m_apply->setEnabled(!cancelled && m_plan.error.isEmpty() && m_plan.changeCount() > 0);
    if (!m_plan.error.isEmpty())
        Platform::messageBox(this, m_plan.error, title(), 48);
    (m_apply->isEnabled() ? static_cast<QWidget *>(m_apply) : m_table)->setFocus();
}

void ExchangeTab::showPlan()
{
    m_model->setRows(EmployeeImport::PlanRows(m_plan), {});
    m_table->resizeColumnsToContents();
    // Rows already taken in still count as changes, so they are subtracted: 10 changes with 4 of
    // them applied read as 変更 6 行 and 取込済み 4 行.
    const int applied = int(std::count_if(m_plan.rows.begin(),
                                          m_plan.rows.end(),
                                          [](const auto &r) { return r.applied; }));
    const QString text = m_plan.error.isEmpty()
                             ? QStringLiteral("%1 行: 変更 %2 行、取り込めない行 %3 行%4")
                                   .arg(m_plan.rows.size())
                                   .arg(m_plan.changeCount() - applied)
                                   .arg(m_plan.refusedCount())
                                   .arg(applied > 0
                                            ? QStringLiteral("、取込済み %1 行").arg(applied)
                                            : QString())
                             : QStringLiteral("取り込めません: %1").arg(m_plan.error);
    m_summary->setText(text);
    setStatusLine(text);
}

void ExchangeTab::apply()
{
    // The plan belongs to the paths it was made from. If a field now says something else, this
    // press only makes a new plan, so the user sees it before another press registers it.
    if (m_planned != m_file->text().trimmed()
        || m_plannedDependents != m_dependents->text().trimmed()) {
        dryRun();
        return;
    }
    EmployeeImport::Options options;
    options.referenceDate = context().date;
    const bool whole = m_mode->currentIndex() == 1;
    // In whole-file mode one refused row stops the work before anything is registered. Row by row
    // it goes on, and the refused rows are reported at the end.
    if (whole && m_plan.refusedCount() > 0) {
        Platform::messageBox(this,
                             QStringLiteral(
                                 "取り込めない行が %1 行あります。ファイル全体を一度に登録するには、"
                                 "すべての行が取り込めるようにしてください。")
                                 .arg(m_plan.refusedCount()),
                             title(),
                             48);
        return;
    }
    Platform::WaitCursor wait;
    setBusy(true);
    EmployeeImport::ApplyResult result;
    QString failure;
    try {
        const auto progress = [this](int done, int total) { return step(done, total); };
        result = whole
                     ? EmployeeImport::ApplyWhole(m_plan,
                                                  ComponentFactory::Current(),
                                                  options,
                                                  progress)
                     : EmployeeImport::Apply(m_plan, ComponentFactory::Current(), options, progress);
    } catch (const ComError &e) {
        failure = e.description();
    }
    setBusy(false);
    showPlan();
    // Enabled by setBusy(false) above; turned off so that the same plan is not registered again
    // without a new check.
    m_apply->setEnabled(false);
    QString text = failure.isEmpty() ? appliedText(result, whole) : failure;
    if (m_plan.refusedCount() > 0)
        text += QLatin1Char('\n') + writeReports();
    setStatusLine(text.section(QLatin1Char('\n'), 0, 0));
    Platform::messageBox(this, text, title(), failure.isEmpty() ? 64 : 48);
    m_table->setFocus();
}

QString ExchangeTab::appliedText(const EmployeeImport::ApplyResult &result, bool whole)
{
    // Whole-file mode is all or nothing, so its text gives no applied count. Row by row, a cancel
    // after 4 rows says that those 4 are registered.
    if (whole && (result.cancelled || result.refused > 0))
        return QStringLiteral("ファイル全体を登録しませんでした（何も変わっていません）。");
    return result.cancelled ? QStringLiteral("中止しました。それまでの %1 行は登録されています。")
                                  .arg(result.applied)
                            : QStringLiteral("%1 行を登録しました。").arg(result.applied);
}

QString ExchangeTab::writeReports() const
{
    DependentsFile::Reports written;
    QString error;
    // The planned paths and encoding are used, not what the fields say now, so the reports match
    // the plan's rows. A failure returns its error text, which apply adds to its message in place
    // of the paths.
    if (!DependentsFile::WriteReports(m_plan,
                                      m_planned,
                                      !m_plannedDependents.isEmpty(),
                                      m_plannedEncoding,
                                      written,
                                      error))
        return error;
    // The last two texts go in by a single arg call, so a % sequence in a path is not taken for
    // the next placeholder.
    return QStringLiteral("取り込めなかった %1 行は %2 に書きました。%3")
        .arg(m_plan.refusedCount())
        .arg(written.rows,
             written.dependents.isEmpty()
                 ? QString()
                 : QStringLiteral("その扶養情報は %1 に。").arg(written.dependents));
}

// Puts the last plan in the document whatever date is given, with the files it came from in the
// date line. It runs no check of its own.
std::optional<TableDocument> ExchangeTab::document(const ListsContext &, const Progress &)
{
    TableDocument doc;
    doc.title = QStringLiteral("データ交換 取込の確認");
    doc.dateLine = m_plannedDependents.isEmpty()
                       ? m_planned
                       : QStringLiteral("%1（扶養: %2）").arg(m_planned, m_plannedDependents);
    for (const QString &t : EmployeeImport::PlanColumnTitles())
        doc.columns.append({t, t == u"変更後・理由" || t == u"変更前" ? 3.0 : 1.0});
    doc.sections.append({m_summary->text(), EmployeeImport::PlanRows(m_plan)});
    return doc;
}

bool ExchangeTab::writeCsv(const ListsContext &context, CsvTarget &target)
{
    EmployeeExport::Request request;
    request.date = context.date;
    request.encoding = target.encoding;
    // The dependents go beside the file, which the import reads with them: saved with it or
    // neither is.
    QString dependentsPath;
    // Without a file set only the employees are written. With one, a null from add ends the export
    // before Write is called.
    if (target.files) {
        dependentsPath = DependentsFile::PathBeside(target.files->path(0));
        request.dependents = target.files->add(dependentsPath);
        if (!request.dependents)
            return false;
    }
    const EmployeeExport::Result result = EmployeeExport::Write(target.device,
                                                                ComponentFactory::Current(),
                                                                request,
                                                                target.progress);
    // A cancel counts as not written, just like a failed write, so the caller gets false. The
    // report is filled in either way.
    const bool written = !result.cancelled && !result.writeFailed;
    const QString beside
        = request.dependents
              ? QStringLiteral("扶養 %1 人は %2 に。").arg(result.dependents).arg(dependentsPath)
              : QString();
    target.report = QStringLiteral("従業員 %1 人を書き出しました。%2%3")
                        .arg(result.rows)
                        .arg(beside, lossyCellsNote(result.lossyCells));
    return written;
}

QString ExchangeTab::fileBaseName(const ListsContext &context) const
{
    return QStringLiteral("従業員データ_%1").arg(context.date);
}
