#pragma once

#include "record/fuyoholder.h"
#include "suite/schema/recordset.h"

#include <QString>
#include <QtGlobal>

// One employee as the screen edits it. Members carry the names of the employee
// recordset's columns; dates are yyyymmdd integers (0 = none); amounts are currency
// (scaled by 10 000).
class CDisplayInfo
{
public:
    CDisplayInfo();
    CDisplayInfo(const CDisplayInfo &other) = default;
    CDisplayInfo &operator=(const CDisplayInfo &other) = default;
    virtual ~CDisplayInfo();

    // Every text empty, every number 0, spouse gender 1; drops the dependents rows and
    // takes a fresh dependents collection.
    void Clear();

    // True when every compared member is equal (texts exactly; dependents by the
    // collection's own comparison).
    bool IsSame(const CDisplayInfo &other) const;

    // The record's own checks before registration: the first failing field throws
    // CInvalidException; a dependents check that fails without a text returns false.
    bool CheckData(int referenceDate) const;
    // The code's length against the employee code digits in force at the start date.
    bool CheckCodeDigits(int startDate) const;

    qint32 EmployeeID = 0;
    qint32 EmployeeOldID = 0;
    QString EmployeeCode;
    QString EmployeeLastName;
    QString EmployeeLastKana;
    QString Employee1stName;
    QString Employee1stKana;
    QString EmployeeName;
    QString EmployeeKana;
    QString EmployeeOldName;
    QString EmployeeOldKana;
    qint16 EmployeeGender = 0;
    qint32 EmployeeBirthday = 0;
    qint16 EmployeeCondition = 0;
    qint32 EmployeeEnterDate = 0;
    qint32 EmployeeRetireDate = 0;
    qint32 EmployeeSoshikiID = 0;
    qint32 EmployeeSoshikiOldID = 0;
    QString EmployeeSoshikiCode;
    QString EmployeeSoshikiName;
    QString EmployeeSoshikiShortName;
    qint32 EmployeePostOldID = 0;
    QString EmployeePostCode;
    QString EmployeePostName;
    QString EmployeeZipCode;
    QString EmployeeAdoj;
    QString EmployeeAdojKana;
    QString EmployeeTav;
    QString EmployeeTavKana;
    QString EmployeeAddress;
    QString EmployeeBuilding;
    QString EmployeeBuildingKana;
    QString EmployeeTel;
    QString EmployeeFax;
    QString EmployeeMobileTel;
    QString EmployeeEMail;
    qint16 EmployeeSpouse = 0;
    QString EmployeeSpouseName;
    QString EmployeeSpouseKana;
    qint32 EmployeeSpouseBirthday = 0;
    qint16 EmployeeSpouseGender = 1;
    qint16 EmployeeSpouseType = 0;
    qint16 EmployeeSpouseLiveWith = 0;
    qint16 EmployeeSpouseHandicap = 0;
    QString EmployeeMainGroupCode;
    qint32 MatchID = 0;
    qint32 EmployeeStartDate = 0;
    qint32 EmployeeEndDate = 0;
    CFuyoHolder FuyoCollection; // null without the payroll-side library
    RecordsetPtr FuyoRecordset; // clone of the dependents rows last read (shared)
    qint32 EmployeeInt1 = 0;
    qint32 EmployeeInt2 = 0;
    qint32 EmployeeInt3 = 0;
    qint64 EmployeeMoney1 = 0;
    qint64 EmployeeMoney2 = 0;
    qint64 EmployeeMoney3 = 0;
    QString EmployeeChar1;
    QString EmployeeChar2;
    QString EmployeeChar3;
    double EmployeeUpdateTime = 0.0;
    qint16 EmployeeSmb = 0;
    qint32 EmployeeAccountOldID = 0;
    QString EmployeeAccCode;
    QString EmployeeAccName;
    QString EmployeeAccLongName;
    qint32 EmployeeFmID = 0;
    QString EmployeeFmBankCode;
    QString EmployeeFmBankName;
    QString EmployeeFmBankKana;
    QString EmployeeFmBankBranchCode;
    QString EmployeeFmBankBranchName;
    QString EmployeeFmBankBranchKana;
    qint16 EmployeeFmService = 0;
    qint16 EmployeeFmAccountKindTcp = 0;
    QString EmployeeFmAccountNo;
    QString EmployeeFmAcceptMessage;
    qint16 EmployeeFmFeeType = 0;
    qint16 EmployeeFmRemitType = 0;
    qint16 EmployeeFmRemarkType = 0;
    QString EmployeeFmCustomerCode1;
    QString EmployeeFmCustomerCode2;
    QString EmployeeFmEdiMessage;
};
