#include "lists/exchange/dependentsfile.h"

#include "lists/exchange/exchangecolumns.h"
#include "lists/exchange/transfercells.h"
#include "suite/payroll/fuyomembers.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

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
    for (const Field f : {Field::Birthday, Field::Handicap, Field::Name}) {
        const QString label = DependentColumns::Label(f);
        if (message.contains(f == Field::Name ? QStringLiteral("氏名") : label))
            return label;
    }
    return DependentColumns::Label(Field::Kind);
}

struct Numbered
{
    int number;
    const CsvReader::Row *row;
};

} // namespace

QString PathBeside(const QString &employeesPath)
{
    const QFileInfo info(employeesPath);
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
    QSet<const DependentColumns::Column *> seen;
    for (const QString &h : file.header) {
        const DependentColumns::Column *c = DependentColumns::Find(h.trimmed());
        if (!c)
            return fail(1, QStringLiteral("見出し「%1」は取り込める列ではありません。").arg(h));
        if (seen.contains(c))
            return fail(1, QStringLiteral("見出し「%1」が二度あります。").arg(h));
        seen.insert(c);
        m_columns.append(c);
    }
    auto indexOf = [this](Field f) {
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            if (m_columns.at(i)->field == f)
                return i;
        }
        return qsizetype(-1);
    };
    m_code = indexOf(Field::Code);
    m_date = indexOf(Field::Date);
    m_number = indexOf(Field::Number);
    for (const Field f : {Field::Code, Field::Number}) {
        if (indexOf(f) < 0)
            return fail(1,
                        QStringLiteral("見出し「%1」の列がありません。")
                            .arg(DependentColumns::Label(f)));
    }
    plan.dependentsHeader = file.header;
    for (const CsvReader::Row &r : file.rows) {
        const QString code = CsvReader::undefused(r.cells.at(m_code)).trimmed();
        if (code.isEmpty())
            return fail(r.line, QStringLiteral("コードが未入力です。"));
        qint32 date = 0;
        QString error;
        if (m_date >= 0
            && !ExchangeColumns::ParseDate(CsvReader::undefused(r.cells.at(m_date)), date, error))
            return fail(r.line, ExchangeColumns::DateLabel() + QStringLiteral(": ") + error);
        const Key key{code, date == 0 ? referenceDate : date};
        if (!m_groups.contains(key))
            m_order.append(key);
        m_groups[key].rows.append(r);
    }
    return true;
}

void Rows::attach(EmployeeImport::RowPlan &row)
{
    const auto it = m_groups.find(Key{row.code, row.date});
    if (it == m_groups.end())
        return;
    it->taken = true;
    row.dependentRows = it->rows;
}

bool Rows::allTaken(EmployeeImport::Plan &plan) const
{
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
    const QString numberLabel = DependentColumns::Label(Field::Number);
    auto refuse = [&row](int line, const QString &label, const QString &message) {
        row.dependentsLine = line;
        TransferCells::refuse(where(line, label), message);
    };
    auto cellOf = [](const CsvReader::Row &r, qsizetype i) {
        return CsvReader::undefused(r.cells.at(i)).trimmed();
    };
    // The period's numbers: each once, 1 to 99; a lone empty one says "none".
    QList<Numbered> numbered;
    QSet<int> numbers;
    for (const CsvReader::Row &r : it->rows) {
        const QString text = cellOf(r, m_number);
        if (text.isEmpty()) {
            bool blank = true;
            for (qsizetype i = 0; i < r.cells.size(); ++i) {
                if (i != m_code && i != m_date && m_columns.at(i)->field != Field::Result
                    && !r.cells.at(i).trimmed().isEmpty())
                    blank = false;
            }
            if (!blank || it->rows.size() > 1)
                refuse(r.line,
                       numberLabel,
                       QStringLiteral("番号が未入力です（番号の空の行は、扶養なしとして"
                                      "その期間にただ一行だけ書けます）。"));
            continue;
        }
        bool ok = false;
        const int n = text.toInt(&ok);
        if (!ok || n < 1 || n > FuyoMembers::MaxMembers)
            refuse(r.line,
                   numberLabel,
                   QStringLiteral("番号「%1」は 1 から %2 までの数ではありません。")
                       .arg(text)
                       .arg(FuyoMembers::MaxMembers));
        if (numbers.contains(n))
            refuse(r.line, numberLabel, QStringLiteral("番号 %1 が二度あります。").arg(n));
        numbers.insert(n);
        numbered.append({n, &r});
    }
    std::sort(numbered.begin(), numbered.end(), [](const Numbered &a, const Numbered &b) {
        return a.number < b.number;
    });

    // Each row over the dependent of its number as read (what the file lacks stays).
    const QList<FuyoMember> before = FuyoMembers::FromRecordset(row.dependents);
    QList<FuyoMember> after;
    for (const Numbered &n : std::as_const(numbered)) {
        FuyoMember m = n.number <= before.size() ? before.at(n.number - 1) : FuyoMember();
        for (qsizetype i = 0; i < m_columns.size(); ++i) {
            QString error;
            if (!DependentColumns::Overlay(m_columns.at(i)->field, cellOf(*n.row, i), m, error))
                refuse(n.row->line, QString::fromUtf16(m_columns.at(i)->label), error);
        }
        after.append(m);
    }
    QString message;
    const int failed = FuyoMembers::FirstFailure(after, message);
    if (failed >= 0) {
        const CsvReader::Row *r = numbered.isEmpty() ? &it->rows.first()
                                                     : numbered.at(qMax(0, failed)).row;
        refuse(r->line, checkedColumn(message), message);
    }

    // The changes per dependent number of the file.
    QList<EmployeeImport::FieldChange> changes;
    const int last = qMax(numbered.isEmpty() ? 0 : numbered.last().number, int(before.size()));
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
        for (const DependentColumns::Column *c : m_columns) {
            const QString old = was ? DependentColumns::CellText(c->field, *was) : QString();
            const QString text = DependentColumns::CellText(c->field, *now);
            if (old != text)
                changes.append({who + QLatin1Char(' ') + QString::fromUtf16(c->label), old, text});
        }
    }
    if (changes.isEmpty())
        return; // the period keeps its rows as read
    row.changes.append(changes);
    row.dependents = FuyoMembers::ToRecordset(after);
}

} // namespace DependentsFile
