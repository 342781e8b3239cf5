#include "suite/components/areaschema.h"

#include "suite/components/employeecolumns.h"

namespace {

QString employeeTableSql()
{
    QString sql = QStringLiteral(
        "CREATE TABLE Employee ("
        "EmployeeID INTEGER PRIMARY KEY,"
        "EmployeeOldID INTEGER NOT NULL REFERENCES EmployeeKey(EmployeeOldID) ON DELETE CASCADE,"
        "EmployeeStartDate INTEGER NOT NULL,"
        "EmployeeEndDate INTEGER NOT NULL,"
        "EmployeeCode TEXT NOT NULL COLLATE QMXCODE,"
        "EmployeeSortKana TEXT NOT NULL DEFAULT '' COLLATE QMXTEXT,"
        "EmployeeSoshikiOldID INTEGER NOT NULL DEFAULT 0,"
        "EmployeeComputerName TEXT NOT NULL DEFAULT '',");
    for (const EmployeeColumn &c : EmployeeDataColumns()) {
        sql += QString::fromLatin1(c.name);
        sql += c.kind == 'T' ? QStringLiteral(" TEXT NOT NULL DEFAULT '',")
                             : QStringLiteral(" INTEGER NOT NULL DEFAULT 0,");
    }
    sql += QStringLiteral("CHECK (EmployeeStartDate < EmployeeEndDate))");
    return sql;
}

QString columnsSql(const QList<BankColumn> &columns)
{
    QString sql;
    for (const BankColumn &c : columns) {
        sql += QString::fromLatin1(c.name);
        sql += c.kind == 'T' ? QStringLiteral(" TEXT NOT NULL DEFAULT '',")
                             : QStringLiteral(" INTEGER NOT NULL DEFAULT 0,");
    }
    return sql;
}

QStringList version1()
{
    return {
        QStringLiteral("CREATE TABLE EmployeeKey (EmployeeOldID INTEGER PRIMARY KEY,"
                       " EmployeeUpdateTime REAL NOT NULL DEFAULT 0)"),
        employeeTableSql(),
        QStringLiteral("CREATE INDEX EmployeeByKey ON Employee(EmployeeOldID, EmployeeStartDate)"),
        QStringLiteral("CREATE INDEX EmployeeByCode ON Employee(EmployeeCode, EmployeeOldID,"
                       " EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral("CREATE INDEX EmployeeByKana ON Employee(EmployeeSortKana, EmployeeCode,"
                       " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeBySoshiki ON Employee(EmployeeSoshikiOldID, EmployeeCode,"
            " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeBySoshikiKana ON Employee(EmployeeSoshikiOldID,"
            " EmployeeSortKana, EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral("CREATE INDEX EmployeeByPost ON Employee(EmployeePostOldID, EmployeeCode,"
                       " EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE INDEX EmployeeByPostKana ON Employee(EmployeePostOldID, EmployeeSortKana,"
            " EmployeeCode, EmployeeOldID, EmployeeStartDate, EmployeeEndDate)"),
        QStringLiteral(
            "CREATE TABLE BankTransfer (FmID INTEGER PRIMARY KEY,"
            " EmployeeID INTEGER NOT NULL UNIQUE REFERENCES Employee(EmployeeID) ON DELETE CASCADE,")
            + columnsSql(BankTransferColumns())
            + QStringLiteral(" FmUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE Dependent (FuyoID INTEGER PRIMARY KEY,"
            " EmployeeID INTEGER NOT NULL REFERENCES Employee(EmployeeID) ON DELETE CASCADE,")
            + columnsSql(DependentColumns())
            + QStringLiteral(" FuyoUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE INDEX DependentByEmployee ON Dependent(EmployeeID, FuyoSeq)"),
        QStringLiteral(
            "CREATE TABLE Soshiki (SoshikiID INTEGER PRIMARY KEY, SoshikiOldID INTEGER NOT NULL,"
            " SoshikiCode TEXT NOT NULL COLLATE QMXCODE, SoshikiName TEXT NOT NULL DEFAULT '',"
            " SoshikiShortName TEXT NOT NULL DEFAULT '', SoshikiParentOldID INTEGER NOT NULL DEFAULT 0,"
            " SoshikiStartDate INTEGER NOT NULL, SoshikiEndDate INTEGER NOT NULL,"
            " CHECK (SoshikiStartDate < SoshikiEndDate))"),
        QStringLiteral("CREATE INDEX SoshikiByKey ON Soshiki(SoshikiOldID, SoshikiStartDate)"),
        QStringLiteral("CREATE INDEX SoshikiByCode ON Soshiki(SoshikiCode, SoshikiStartDate)"),
        QStringLiteral("CREATE TABLE Post (PostID INTEGER PRIMARY KEY, PostOldID INTEGER NOT NULL,"
                       " PostCode TEXT NOT NULL COLLATE QMXCODE, PostName TEXT NOT NULL DEFAULT '',"
                       " PostStartDate INTEGER NOT NULL, PostEndDate INTEGER NOT NULL,"
                       " CHECK (PostStartDate < PostEndDate))"),
        QStringLiteral("CREATE INDEX PostByKey ON Post(PostOldID, PostStartDate)"),
        QStringLiteral("CREATE INDEX PostByCode ON Post(PostCode, PostStartDate)"),
        QStringLiteral("CREATE TABLE CodeSetting (SettingID INTEGER PRIMARY KEY,"
                       " SettingKind INTEGER NOT NULL, Classification TEXT NOT NULL,"
                       " StartDate INTEGER NOT NULL, EndDate INTEGER NOT NULL,"
                       " Digits INTEGER NOT NULL, CodeKind INTEGER NOT NULL DEFAULT 0,"
                       " CHECK (StartDate < EndDate))"),
        QStringLiteral(
            "CREATE INDEX CodeSettingByClass ON CodeSetting(SettingKind, Classification, StartDate)"),
        QStringLiteral("CREATE TABLE ClassificationGroup (H1GroupCode TEXT PRIMARY KEY,"
                       " H1GroupName TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE ClosingDay (NSmbCode INTEGER PRIMARY KEY, NSmbMei TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE HandlingAccount (AccountID INTEGER PRIMARY KEY,"
            " AccountOldID INTEGER NOT NULL, AccountCode TEXT NOT NULL COLLATE QMXCODE,"
            " AccountName TEXT NOT NULL DEFAULT '', AccountLongName TEXT NOT NULL DEFAULT '',"
            " AccountStartDate INTEGER NOT NULL, AccountEndDate INTEGER NOT NULL,"
            " CHECK (AccountStartDate < AccountEndDate))"),
        QStringLiteral(
            "CREATE INDEX HandlingAccountByKey ON HandlingAccount(AccountOldID, AccountStartDate)"),
        QStringLiteral(
            "CREATE INDEX HandlingAccountByCode ON HandlingAccount(AccountCode, AccountStartDate)"),
        QStringLiteral(
            "CREATE TABLE Bank (BankCode TEXT PRIMARY KEY, BankName TEXT NOT NULL DEFAULT '',"
            " BankKana TEXT NOT NULL DEFAULT '')"),
        QStringLiteral(
            "CREATE TABLE BankBranch (BankCode TEXT NOT NULL REFERENCES Bank(BankCode) ON DELETE CASCADE,"
            " BranchCode TEXT NOT NULL, BranchName TEXT NOT NULL DEFAULT '',"
            " BranchKana TEXT NOT NULL DEFAULT '', PRIMARY KEY (BankCode, BranchCode))"),
        QStringLiteral(
            "CREATE TABLE PostalCode (PostalID INTEGER PRIMARY KEY, ZipCode TEXT NOT NULL,"
            " Prefecture TEXT NOT NULL DEFAULT '', PrefectureKana TEXT NOT NULL DEFAULT '',"
            " Municipality TEXT NOT NULL DEFAULT '', MunicipalityKana TEXT NOT NULL DEFAULT '',"
            " Town TEXT NOT NULL DEFAULT '', TownKana TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX PostalCodeByZip ON PostalCode(ZipCode)"),
        QStringLiteral("CREATE TABLE Image (ImageID INTEGER PRIMARY KEY, ImageData BLOB NOT NULL,"
                       " ImageUpdateTime REAL NOT NULL DEFAULT 0)"),
        QStringLiteral(
            "CREATE TABLE UsageLog (LogID INTEGER PRIMARY KEY, LoggedAt TEXT NOT NULL,"
            " Event INTEGER NOT NULL, ComputerName TEXT NOT NULL, ModuleName TEXT NOT NULL,"
            " VendorType INTEGER NOT NULL, Extra INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE Setting (Name TEXT PRIMARY KEY, Value)"),
    };
}

} // namespace

namespace AreaSchema {

QStringList statements(int version)
{
    return version == 1 ? version1() : QStringList();
}

} // namespace AreaSchema
