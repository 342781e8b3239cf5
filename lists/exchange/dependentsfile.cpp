/*
 * Groups the rows of a dependents CSV under the pair of code and date, then lays each group over
 * the dependents an employee row already holds. Rows::read must come first, since it finds the
 * column positions and fills the groups; overlay then handles one employee row at a time, working
 * on a list sorted by number. Refusals inside overlay leave as exceptions, while read and allTaken
 * return false with the plan's error and line. attach sets the flag that allTaken looks at, so
 * allTaken belongs after the last employee row.
 */
#include "lists/exchange/dependentsfile.h"

#include "lists/exchange/exchangecolumns.h"
#include "lists/exchange/transfercells.h"
#include "suite/payroll/fuyomembers.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>

namespace DependentsFile {

namespace {

using DependentColumns::Field;

QString fileError(int line, const QString &message)
{
    return QStringLiteral("扶養ファイル %1 行目: %2").arg(line).arg(message);
}

QString where(int line, const QString &label)
{
    return QStringLiteral("扶養ファイル %1 行目 %2").arg(line).arg(label);
}

// The column a failed check of the list is about.
QString checkedColumn(const QString &message)
{
    // The column is found from the message text: the first of these three whose label it contains,
    // otherwise 区分. The wording of the messages from FirstFailure thus decides which column a
    // refusal names.
    for (const Field f : {Field::Birthday, Field::Handicap, Field::Name}) {
        const QString label = DependentColumns::Label(f);
        if (message.contains(f == Field::Name ? QStringLiteral("氏名") : label))
            return label;
    }
    return DependentColumns::Label(Field::Kind);
}

QString headerError(const QStringList &header, Rows::Columns &columns)
{
    // Duplicates are judged by the column found, not by the heading's text, so two headings that
    // differ only in outer spaces collide.
    QSet<const DependentColumns::Column *> seen;
    for (const QString &h : header) {
        const DependentColumns::Column *c = DependentColumns::Find(h.trimmed());
        if (!c)
            return QStringLiteral("見出し「%1」は取り込める列ではありません。").arg(h);
        if (seen.contains(c))
            return QStringLiteral("見出し「%1」が二度あります。").arg(h);
        seen.insert(c);
        columns.list.append(c);
    }
    auto indexOf = [&columns](Field f) {
        for (qsizetype i = 0; i < columns.list.size(); ++i) {
            if (columns.list.at(i)->field == f)
                return i;
        }
        return qsizetype(-1);
    };
    columns.code = indexOf(Field::Code);
    columns.date = indexOf(Field::Date);
    columns.number = indexOf(Field::Number);
    // The date column may be absent, as read then puts the reference date in the key; without a
    // code or a number a row could not be placed.
    for (const Field f : {Field::Code, Field::Number}) {
        if (indexOf(f) < 0)
            return QStringLiteral("見出し「%1」の列がありません。").arg(DependentColumns::Label(f));
    }
    return {};
}

struct Numbered
{
    int number;
    // Borrowed from the list given to numberedRows, so that list must outlive the result.
    const CsvReader::Row *row;
};

using Refuse = std::function<void(int line, const QString &label, const QString &message)>;

QString cellOf(const CsvReader::Row &r, qsizetype i)
{
    return CsvReader::undefused(r.cells.at(i)).trimmed();
}

// A row with only the keys (and perhaps 取込結果).
bool keysOnly(const Rows::Columns &columns, const CsvReader::Row &r)
{
    // The number cell is not skipped, but numberedRows calls this after finding it empty. Another
    // filled cell means data without a number, which is refused.
    for (qsizetype i = 0; i < r.cells.size(); ++i) {
        if (i != columns.code && i != columns.date && columns.list.at(i)->field != Field::Result
            && !r.cells.at(i).trimmed().isEmpty())
            return false;
    }
    return true;
}

// The period's rows by number: each once, 1 to 99; a lone row without one says "none".
QList<Numbered> numberedRows(const Rows::Columns &columns,
                             const QList<CsvReader::Row> &rows,
                             const Refuse &refuse)
{
    const QString label = DependentColumns::Label(Field::Number);
    QList<Numbered> numbered;
    QSet<int> numbers;
    for (const CsvReader::Row &r : rows) {
        const QString text = cellOf(r, columns.number);
        if (text.isEmpty()) {
            if (!keysOnly(columns, r) || rows.size() > 1)
                refuse(r.line,
                       label,
                       QStringLiteral("番号が未入力です（番号の空の行は、扶養なしとして"
                                      "その期間にただ一行だけ書けます）。"));
            // The one row accepted here adds nothing to the list, and the empty result makes
            // overlay remove the period's dependents.
            continue;
        }
        bool ok = false;
        const int n = text.toInt(&ok);
        // The checks do not return after refuse: it has to throw, or a bad number would go on into
        // the list and be used as an index.
        if (!ok || n < 1 || n > FuyoMembers::MaxMembers)
            refuse(r.line,
                   label,
                   QStringLiteral("番号「%1」は 1 から %2 までの数ではありません。")
                       .arg(text)
                       .arg(FuyoMembers::MaxMembers));
        if (numbers.contains(n))
            refuse(r.line, label, QStringLiteral("番号 %1 が二度あります。").arg(n));
        numbers.insert(n);
        numbered.append({n, &r});
    }
    // changesOf walks the list once by rising number and takes the largest from its end, so the
    // file's own row order must be gone by then.
    std::sort(numbered.begin(), numbered.end(), [](const Numbered &a, const Numbered &b) {
        return a.number < b.number;
    });
    return numbered;
}

// Each row over the dependent of its number as read (what the file lacks stays).
QList<FuyoMember> overlaid(const Rows::Columns &columns,
                           const QList<Numbered> &numbered,
                           const QList<FuyoMember> &before,
                           const Refuse &refuse)
{
    QList<FuyoMember> after;
    for (const Numbered &n : numbered) {
        // Numbers count from 1, the list from 0. With two dependents read, number 2 starts from
        // before.at(1) and number 3 from an empty member.
        FuyoMember m = n.number <= before.size() ? before.at(n.number - 1) : FuyoMember();
        for (qsizetype i = 0; i < columns.list.size(); ++i) {
            const DependentColumns::Column &c = *columns.list.at(i);
            QString error;
            if (!DependentColumns::Overlay(c.field, cellOf(*n.row, i), m, error))
                refuse(n.row->line, QString::fromUtf16(c.label), error);
        }
        after.append(m);
    }
    return after;
}

// The changes per dependent number of the file: its cells old → new, a removal by name.
QList<EmployeeImport::FieldChange> changesOf(const Rows::Columns &columns,
                                             const QList<Numbered> &numbered,
                                             const QList<FuyoMember> &before,
                                             const QList<FuyoMember> &after)
{
    QList<EmployeeImport::FieldChange> changes;
    const int last = qMax(numbered.isEmpty() ? 0 : numbered.last().number, int(before.size()));
    // The index at moves on only when a number is in the file. With three dependents read and rows
    // 1 and 3 in the file, number 1 takes after.at(0), number 2 is reported as removed and number
    // 3 takes after.at(1). A number in neither list is skipped.
    for (int number = 1, at = 0; number <= last; ++number) {
        const bool inFile = at < numbered.size() && numbered.at(at).number == number;
        const FuyoMember *now = inFile ? &after.at(at++) : nullptr;
        const FuyoMember *was = number <= before.size() ? &before.at(number - 1) : nullptr;
        const QString who = QStringLiteral("扶養 %1").arg(number);
        if (!now) {
            if (was)
                changes.append({who, was->DisplayName(), QStringLiteral("（削除）")});
            continue;
        }
        for (const DependentColumns::Column *c : columns.list) {
            // The key columns and 取込結果 give an empty text on both sides, so they add no change.
            const QString old = was ? DependentColumns::CellText(c->field, *was) : QString();
            const QString text = DependentColumns::CellText(c->field, *now);
            if (old != text)
                changes.append({who + QLatin1Char(' ') + QString::fromUtf16(c->label), old, text});
        }
    }
    return changes;
}

} // namespace

QString PathBeside(const QString &employeesPath)
{
    const QFileInfo info(employeesPath);
    // completeBaseName cuts only the last suffix: a.b.csv gives a.b-扶養.csv.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-扶養.csv"));
}

bool Rows::read(const CsvReader::Result &file, qint32 referenceDate, EmployeeImport::Plan &plan)
{
    auto fail = [&plan](int line, const QString &message) {
        plan.error = fileError(line, message);
        plan.errorLine = line;
        return false;
    };
    if (!file.ok())
        return fail(file.errorLine, file.error);
    const QString error = headerError(file.header, m_columns);
    if (!error.isEmpty())
        return fail(1, error);
    plan.dependentsHeader = file.header;
    for (const CsvReader::Row &r : file.rows) {
        const QString code = CsvReader::undefused(r.cells.at(m_columns.code)).trimmed();
        if (code.isEmpty())
            return fail(r.line, QStringLiteral("コードが未入力です。"));
        qint32 date = 0;
        QString dateError;
        if (m_columns.date >= 0
            && !ExchangeColumns::ParseDate(CsvReader::undefused(r.cells.at(m_columns.date)),
                                           date,
                                           dateError))
            return fail(r.line, ExchangeColumns::DateLabel() + QStringLiteral(": ") + dateError);
        // A date still 0, as when the column is absent, becomes the reference date, so that the
        // key can match an employee row of that date.
        const Key key{code, date == 0 ? referenceDate : date};
        // This test must come before the next statement, which creates the group. m_order keeps
        // the periods in file order, which the hash does not.
        if (!m_groups.contains(key))
            m_order.append(key);
        m_groups[key].rows.append(r);
    }
    return true;
}

void Rows::attach(EmployeeImport::RowPlan &row)
{
    // The lookup needs the row's code and date as the planner set them. The flag is set for a
    // refused row as well, since its period was named.
    const auto it = m_groups.find(Key{row.code, row.date});
    if (it == m_groups.end())
        return;
    it->taken = true;
    row.dependentRows = it->rows;
}

bool Rows::allTaken(EmployeeImport::Plan &plan) const
{
    // Going by m_order makes the error name the first unclaimed period in the file, not whichever
    // the hash yields first.
    for (const Key &key : m_order) {
        const Group &g = m_groups.value(key);
        if (g.taken)
            continue;
        const int line = g.rows.first().line;
        plan.error = fileError(line,
                               QStringLiteral(
                                   "コード %1 基準日 %2 の行が従業員のファイルにありません。")
                                   .arg(key.first)
                                   .arg(key.second));
        plan.errorLine = line;
        return false;
    }
    return true;
}

void Rows::overlay(EmployeeImport::RowPlan &row) const
{
    const auto it = m_groups.find(Key{row.code, row.date});
    if (it == m_groups.end())
        return;
    const Refuse refuse = [&row](int line, const QString &label, const QString &message) {
        // Stored before the throw, so that the report can put the message on this very row of the
        // period.
        row.dependentsLine = line;
        TransferCells::refuse(where(line, label), message);
    };
    const QList<Numbered> numbered = numberedRows(m_columns, it->rows, refuse);
    const QList<FuyoMember> before = FuyoMembers::FromRecordset(row.dependents);
    const QList<FuyoMember> after = overlaid(m_columns, numbered, before, refuse);
    QString message;
    const int failed = FuyoMembers::FirstFailure(after, message);
    if (failed >= 0) {
        // failed is a place in after, which runs parallel to numbered, so it leads back to the
        // file's row. With an empty list there is no such entry, and the group's first row is
        // named instead.
        const CsvReader::Row *r = numbered.isEmpty() ? &it->rows.first()
                                                     : numbered.at(qMax(0, failed)).row;
        refuse(r->line, checkedColumn(message), message);
    }
    const QList<EmployeeImport::FieldChange> changes = changesOf(m_columns, numbered, before, after);
    if (changes.isEmpty())
        return; // the period keeps its rows as read
    row.changes.append(changes);
    // Replaced last, once the checks have passed, so a refusal leaves the dependents as read.
    // Numbers missing from the file close up here: rows 1 and 3 become the first and second
    // dependent.
    row.dependents = FuyoMembers::ToRecordset(after);
}

} // namespace DependentsFile
