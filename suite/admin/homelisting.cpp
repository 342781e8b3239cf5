/*
 * Prints a plain-text summary of a suite database: record counts first, then the first employees
 * in code order as they stand on a given date. The counts come from direct SQL on one connection,
 * whereas the employees are read through the suite's own components, which open the same path
 * through their factory. Nothing is written to the database.
 */
#include "suite/admin/homelisting.h"

#include "suite/components/componentfactory.h"
#include "suite/components/publicmasters.h"
#include "suite/tools/qmxtools.h"

namespace {

// What the data area holds, table by table.
void printCounts(QTextStream &out, AreaDatabase &db, const QString &databasePath)
{
    // Each call prepares and finishes its own statement; a query that yields no row counts as 0.
    auto count = [&](const char *sql) {
        Statement st = db.prepare(sql);
        return st.step() ? st.int64(0) : 0;
    };
    QString company;
    {
        Statement st = db.prepare("SELECT Value FROM Setting WHERE Name = 'SysCompanyName'");
        if (st.step())
            company = st.text(0);
    }
    out << "データベース: " << AreaDatabase::placeText(databasePath) << Qt::endl;
    // A missing setting and an empty one look the same here: both print as not set.
    out << "会社名: " << (company.isEmpty() ? QStringLiteral("（未設定）") : company) << Qt::endl;
    out << "従業員: " << count("SELECT count(*) FROM EmployeeKey") << " 人（使用期間 "
        << count("SELECT count(*) FROM Employee") << "）" << Qt::endl;
    // Organisations, posts and accounts keep one key over several dated rows, hence the DISTINCT.
    // An organisation that was renamed, such as 230 of the demo company, counts once before the
    // bracket and with each of its periods inside it.
    out << "組織: " << count("SELECT count(DISTINCT SoshikiOldID) FROM Soshiki") << "（履歴 "
        << count("SELECT count(*) FROM Soshiki")
        << "）  役職: " << count("SELECT count(DISTINCT PostOldID) FROM Post")
        << "  支払締日: " << count("SELECT count(*) FROM ClosingDay")
        << "  取扱口座: " << count("SELECT count(DISTINCT AccountOldID) FROM HandlingAccount")
        << Qt::endl;
    out << "扶養親族: " << count("SELECT count(*) FROM Dependent")
        << "  振込口座: " << count("SELECT count(*) FROM BankTransfer")
        << "  画像: " << count("SELECT count(*) FROM Image") << Qt::endl;
    out << "金融機関: " << count("SELECT count(*) FROM Bank") << "（支店 "
        << count("SELECT count(*) FROM BankBranch")
        << "）  郵便番号: " << count("SELECT count(*) FROM PostalCode") << Qt::endl;
}

// DemoEmployee writes 1 and, after retirement, 3. A number outside 1 to 3 prints as nothing.
QString conditionText(int condition)
{
    return condition == 1   ? QStringLiteral("在職")
           : condition == 2 ? QStringLiteral("休職")
           : condition == 3 ? QStringLiteral("退職")
                            : QString();
}

// One employee as of the version v: code, name and reading, organisation, post, state, entry.
void printEmployee(QTextStream &out, const QString &code, const Recordset &v, int periods)
{
    auto s = [&](const char *name) {
        return v.value(QString::fromLatin1(name)).toString().trimmed();
    };
    out << code << "  " << s("EmployeeLastName") << ' ' << s("Employee1stName") << "（"
        << s("EmployeeLastKana") << ' ' << s("Employee1stKana") << "）  "
        << s("EmployeeSoshikiName") << "  " << s("EmployeePostName") << "  "
        << conditionText(v.value(QStringLiteral("EmployeeCondition")).toInt32()) << "  入社 "
        << QmxTools::FormatDate(QStringLiteral("%N%n年%M月%D日"),
                                v.value(QStringLiteral("EmployeeEnterDate")).toInt32())
        << "  期間 " << periods << Qt::endl;
}

// The code digits as of date and the first employees in code order.
void printEmployees(QTextStream &out, const QString &databasePath, int firstEmployees, qint32 date)
{
    SqliteComponentFactory factory(databasePath);
    auto master = factory.CreateEmployeeMaster();
    auto basic = factory.CreateBasicInfo();
    // Reads the setting that seedCodeSettings writes for group 130, as valid on the date.
    out << "従業員コード桁数: " << basic->GetCodeDigits(1, QStringLiteral("130"), date) << "（"
        << QmxTools::FormatDate(QStringLiteral("%Y年%M月%D日"), date) << " 現在）" << Qt::endl;
    // An empty code asks for the first employee; after that each code found is handed back to get
    // the one that follows.
    QString code;
    for (int i = 0; i < firstEmployees; ++i) {
        const RecordsetPtr next = master->NextCode(RecordsetPtr(), code, date);
        if (!next || next->isEmpty())
            break;
        const qint32 key = next->value(QStringLiteral("EmployeeOldID")).toInt32();
        // Has to be set before the skip below, or the next turn would ask for the same employee
        // again.
        code = next->value(QStringLiteral("EmployeeCode")).toString();
        const RecordsetPtr v = master->ReadVersion(key, date);
        const RecordsetPtr periods = master->ReadPeriods(key);
        // An employee with no version on the date is passed over but still uses up a turn, so
        // fewer lines than firstEmployees may appear.
        if (!v || v->isEmpty())
            continue;
        printEmployee(out, code, *v, periods->recordCount());
    }
}

} // namespace

namespace HomeListing {

// The date, in the form yyyymmdd, affects only the employee part; the counts cover all periods.
// With firstEmployees at 0 the code digits are still printed.
void Print(QTextStream &out, const QString &databasePath, int firstEmployees, qint32 date)
{
    AreaDatabase db(databasePath, QStringLiteral("IAdminListing"));
    printCounts(out, db, databasePath);
    printEmployees(out, databasePath, firstEmployees, date);
}

} // namespace HomeListing
