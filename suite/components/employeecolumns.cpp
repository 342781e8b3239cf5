/*
 * Holds the column lists for employee periods, bank transfers and dependents, and moves values
 * between Variants and statements according to a column's kind or ADO type. The order of a list
 * matters: joinColumns() numbers the parameters in that order, and ReadDependentRow() expects the
 * result columns in it. SQL text and the code that binds or reads must therefore walk the same
 * list. The lists are built on first use and shared as const references.
 */
#include "suite/components/employeecolumns.h"

#include "suite/components/areadatabase.h"
#include "suite/schema/variant.h"

const QList<EmployeeColumn> &EmployeeDataColumns()
{
    // The last two fields say where a registration finds the value, often under another name:
    // EmployeeTel comes from ContactTel of the contact recordset, EmployeeLastName from
    // MatchPersonLastName of the partner's. The first field goes into SQL as it stands, so it must
    // be the table's exact column name.
    static const QList<EmployeeColumn> columns = {
        {"EmployeeGroupCode", 'T', 'E', "EmployeeGroupCode"},
        {"EmployeeName", 'T', 'E', "EmployeeName"},
        {"EmployeeKana", 'T', 'E', "EmployeeKana"},
        {"EmployeeLastName", 'T', 'P', "MatchPersonLastName"},
        {"EmployeeLastKana", 'T', 'P', "MatchPersonLastNameKana"},
        {"Employee1stName", 'T', 'P', "MatchPerson1stName"},
        {"Employee1stKana", 'T', 'P', "MatchPerson1stNameKana"},
        {"EmployeeOldName", 'T', 'E', "EmployeeOldName"},
        {"EmployeeOldKana", 'T', 'E', "EmployeeOldKana"},
        {"EmployeeGender", 'I', 'E', "EmployeeGender"},
        {"EmployeeBirthday", 'I', 'E', "EmployeeBirthday"},
        {"EmployeeCondition", 'I', 'E', "EmployeeCondition"},
        {"EmployeeEnterDate", 'I', 'E', "EmployeeEnterDate"},
        {"EmployeeRetireDate", 'I', 'E', "EmployeeRetireDate"},
        {"EmployeePostOldID", 'I', 'E', "EmployeePostOldID"},
        {"EmployeeZipCode", 'T', 'C', "ContactZipCode"},
        {"EmployeeAdoj", 'T', 'C', "ContactAdoj"},
        {"EmployeeAdojKana", 'T', 'C', "ContactAdojKana"},
        {"EmployeeTav", 'T', 'C', "ContactTav"},
        {"EmployeeTavKana", 'T', 'C', "ContactTavKana"},
        {"EmployeeAddress", 'T', 'C', "ContactAddress"},
        {"EmployeeBuilding", 'T', 'C', "ContactBuilding"},
        {"EmployeeBuildingKana", 'T', 'C', "ContactBuildingKana"},
        {"EmployeeTel", 'T', 'C', "ContactTel"},
        {"EmployeeFax", 'T', 'C', "ContactFax"},
        {"EmployeeMobileTel", 'T', 'C', "ContactMobileTel"},
        {"EmployeeEMail", 'T', 'C', "ContactEMail"},
        {"EmployeeSpouse", 'I', 'E', "EmployeeSpouse"},
        {"EmployeeSpouseName", 'T', 'E', "EmployeeSpouseName"},
        {"EmployeeSpouseKana", 'T', 'E', "EmployeeSpouseKana"},
        {"EmployeeSpouseBirthday", 'I', 'E', "EmployeeSpouseBirthday"},
        {"EmployeeSpouseGender", 'I', 'E', "EmployeeSpouseGender"},
        {"EmployeeSpouseType", 'I', 'E', "EmployeeSpouseType"},
        {"EmployeeSpouseLiveWith", 'I', 'E', "EmployeeSpouseLiveWith"},
        {"EmployeeSpouseHandicap", 'I', 'E', "EmployeeSpouseHandicap"},
        {"EmployeeMainGroupCode", 'T', 'E', "EmployeeMainGroupCode"},
        {"EmployeeInt1", 'I', 'E', "EmployeeInt1"},
        {"EmployeeInt2", 'I', 'E', "EmployeeInt2"},
        {"EmployeeInt3", 'I', 'E', "EmployeeInt3"},
        {"EmployeeMoney1", 'M', 'E', "EmployeeMoney1"},
        {"EmployeeMoney2", 'M', 'E', "EmployeeMoney2"},
        {"EmployeeMoney3", 'M', 'E', "EmployeeMoney3"},
        {"EmployeeChar1", 'T', 'E', "EmployeeChar1"},
        {"EmployeeChar2", 'T', 'E', "EmployeeChar2"},
        {"EmployeeChar3", 'T', 'E', "EmployeeChar3"},
        {"EmployeeSmb", 'I', 'E', "EmployeeSmb"},
        {"EmployeeAccountOldID", 'I', 'E', "EmployeeAccountOldID"},
        {"EmployeeImgID1", 'I', 'E', "EmployeeImgID1"},
        {"EmployeeImgID2", 'I', 'E', "EmployeeImgID2"},
        {"EmployeeDrTaxCode", 'T', 'E', "EmployeeDrTaxCode"},
        {"EmployeeCrTaxCode", 'T', 'E', "EmployeeCrTaxCode"},
        {"EmployeeSchool", 'T', 'E', "EmployeeSchool"},
        {"EmployeeEndHistoryFlg", 'I', 'E', "EmployeeEndHistoryFlg"},
        {"EmployeeVendorType", 'I', 'E', "EmployeeVendorType"},
        {"EmployeeProgramClass", 'T', 'E', "EmployeeProgramClass"},
    };
    return columns;
}

const QList<BankColumn> &BankTransferColumns()
{
    // Joined with a first parameter of 3, FmFmBankID becomes ?3, FmBankCode ?4 and the last of the
    // 27, FmVendorType, ?29; the next free number is then 30.
    static const QList<BankColumn> columns = {
        {"FmFmBankID", 'I'},         {"FmBankCode", 'T'},       {"FmBankName", 'T'},
        {"FmBankKana", 'T'},         {"FmBankBranchCode", 'T'}, {"FmBankBranchName", 'T'},
        {"FmBankBranchKana", 'T'},   {"FmService", 'I'},        {"FmAccountKindTcp", 'I'},
        {"FmAccountKindAnser", 'T'}, {"FmAccountNo", 'T'},      {"FmAcceptNo", 'T'},
        {"FmAcceptMessage", 'T'},    {"FmFeeType", 'I'},        {"FmRemitType", 'I'},
        {"FmRemarkType", 'I'},       {"FmCustomerCode1", 'T'},  {"FmCustomerCode2", 'T'},
        {"FmEdiMessage", 'T'},       {"FmAnserMessage", 'T'},   {"FmHolderMessage", 'T'},
        {"FmBelongCode", 'T'},       {"FmYubinSubcode", 'T'},   {"FmCustomerNo", 'T'},
        {"FmDepositMessage", 'T'},   {"FmProgramClass", 'T'},   {"FmVendorType", 'I'},
    };
    return columns;
}

const QList<BankColumn> &DependentColumns()
{
    // FuyoIncome is currency, so code that walks this list has to handle 'M' beside text and
    // integers. The update time is left out because it is a date, for which there is no kind
    // letter; ReadDependentRow() adds it by itself.
    static const QList<BankColumn> columns = {
        {"FuyoSeq", 'I'},
        {"FuyoName", 'T'},
        {"FuyoKana", 'T'},
        {"FuyoRelation", 'I'},
        {"FuyoBirthday", 'I'},
        {"FuyoGender", 'I'},
        {"FuyoLiveWith", 'I'},
        {"FuyoHandicap", 'I'},
        {"FuyoKind", 'I'},
        {"FuyoIncome", 'M'},
        {"FuyoRemark", 'T'},
    };
    return columns;
}

void BindColumnValue(Statement &st, int index, char kind, const Variant &value)
{
    switch (kind) {
    case 'T':
        st.bind(index, value.toString());
        break;
    case 'M':
        // Currency is bound as a whole number scaled by 10 000, so 1234.5 is stored as 12345000.
        st.bind(index, value.toCurrency());
        break;
    default:
        // The value is narrowed to 32 bits before it is widened for the binding, so this kind
        // cannot carry larger numbers.
        st.bind(index, qint64(value.toInt32()));
        break;
    }
}

// Goes by the field's ADO type instead of a kind letter, which lets it serve date fields too.
Variant ReadColumnValue(const Statement &st, int column, int adoType)
{
    switch (adoType) {
    case AdoType::WChar:
        return Variant(st.text(column));
    case AdoType::Currency:
        // The counterpart of the 'M' case in BindColumnValue(): the scaled integer is taken back
        // as it is, without rounding through a double.
        return Variant::fromCurrency(st.int64(column));
    case AdoType::DBTimeStamp:
        // An ADO date is a double with the time of day in its fraction; reading it as an integer
        // would lose the time.
        return Variant::fromDate(st.real(column));
    default:
        return Variant(qint32(st.int64(column)));
    }
}

QList<Variant> ReadDependentRow(const Statement &st, int first)
{
    const auto &columns = DependentColumns();
    // The two keys come before the listed columns, and the SELECT has to deliver them in that
    // order.
    QList<Variant> row{Variant(st.int32(first)), Variant(st.int32(first + 1))};
    row.reserve(columns.size() + 3);
    for (int i = 0; i < columns.size(); ++i) {
        // Steps over the two keys: with first 0, FuyoSeq is column 2 and FuyoRemark column 12.
        const int column = first + 2 + i;
        const char kind = columns.at(i).kind;
        if (kind == 'T')
            row.append(Variant(st.text(column)));
        else if (kind == 'M')
            row.append(Variant::fromCurrency(st.int64(column)));
        else
            row.append(Variant(st.int32(column)));
    }
    // The update time follows the last listed column, so it is column 13 when first is 0. A column
    // added to the list moves it along, and the SELECT must match.
    row.append(Variant::fromDate(st.real(first + 2 + int(columns.size()))));
    return row;
}
