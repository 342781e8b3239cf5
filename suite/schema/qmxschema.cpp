/*
 * Builds the suite's recordsets and its system information block from field lists held in code. A
 * field list becomes a recordset either directly, through Recordset::create, or by way of a byte
 * table that BuildFieldTable writes and CreateRecordset parses and checks. The fixed lists fix
 * column names, types, widths and order for code that looks columns up by name or appends rows by
 * position. FillSystemInfo copies the current row of a system information recordset into a
 * little-endian block at fixed offsets, and EarliestDate and ReducedItemSet read two of those
 * values back. Problems with the input are reported as ComError.
 */
#include "suite/schema/qmxschema.h"

#include "suite/schema/comerror.h"

#include <QSet>
#include <QtEndian>

#include <cstring>

namespace QmxSchema {

namespace Fields {

// The size counts characters here, while the numeric helpers below give bytes. The name is read as
// Latin-1, so column names must stay within that set.
FieldInfo text(const char *name, int size)
{
    return {QString::fromLatin1(name), AdoType::WChar, size, 0x24};
}
FieldInfo i16(const char *name)
{
    return {QString::fromLatin1(name), AdoType::SmallInt, 2, 0x24};
}
FieldInfo i32(const char *name)
{
    return {QString::fromLatin1(name), AdoType::Integer, 4, 0x24};
}
// Currency values are 64-bit integers scaled by 10 000, hence the 8 bytes: an amount of 1234.5 is
// held as 12345000.
FieldInfo money(const char *name)
{
    return {QString::fromLatin1(name), AdoType::Currency, 8, 0x24};
}
// Variant::convertedTo turns a value for this type into a Date variant, a double counting days, so
// a text converts only if it reads as a number.
FieldInfo stamp(const char *name)
{
    return {QString::fromLatin1(name), AdoType::DBTimeStamp, 8, 0x24};
}

} // namespace Fields

using namespace Fields;

namespace {

// The source name passed with the ComErrors thrown here; the static is built on first use and
// returned by reference afterwards.
const QString &iface()
{
    static const QString name = QStringLiteral("IQmxSchema");
    return name;
}

} // namespace

// One entry more than there are fields is allocated and zeroed, so the last 76 bytes already form
// the terminator: two fields give 3 * 76 = 228 bytes. A field with an empty name would read back
// as that terminator and hide the fields after it.
QByteArray BuildFieldTable(const QList<FieldInfo> &fields)
{
    QByteArray table((fields.size() + 1) * FieldEntrySize, '\0');
    uchar *p = reinterpret_cast<uchar *>(table.data());
    for (const FieldInfo &f : fields) {
        // Cutting at 31 units leaves the 32nd at zero from the initial fill, which CreateRecordset
        // needs to find the end of the name. Two names that agree in their first 31 units become
        // duplicates and are refused there.
        const QString name = f.name.left(FieldNameUnits - 1);
        for (int i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name.at(i).unicode(), p + 2 * i);
        // The name takes 32 * 2 = 64 bytes, so the three 32-bit numbers follow at 64, 68 and 72
        // and end the entry at 76. CreateRecordset reads the same offsets; change both together.
        qToLittleEndian<qint32>(f.type, p + 64);
        qToLittleEndian<qint32>(f.definedSize, p + 68);
        qToLittleEndian<qint32>(f.attributes, p + 72);
        p += FieldEntrySize;
    }
    return table;
}

// Collects the entries into a field list and creates the recordset only after the terminator is
// found, so a malformed table yields no partial result. A table whose first entry is empty gives a
// recordset without columns.
RecordsetPtr CreateRecordset(const void *table, qsizetype maxBytes)
{
    if (!table)
        throw ComError(ComCode::E_POINTER, iface(), QStringLiteral("項目表がありません。"));
    const uchar *p = static_cast<const uchar *>(table);
    QList<FieldInfo> fields;
    QSet<QString> seen;
    for (qsizetype offset = 0;; offset += FieldEntrySize) {
        // Tested before the entry is touched, so a bounded read stays inside maxBytes. The
        // terminator must fit as a whole entry too: one field needs 152 bytes, and with only 76
        // the second pass finds 76 + 76 > 76 and throws.
        if (maxBytes >= 0 && offset + FieldEntrySize > maxBytes)
            throw ComError(ComCode::E_INVALIDARG,
                           iface(),
                           QStringLiteral("項目表に終わりの印がありません。"));
        const uchar *entry = p + offset;
        QString name;
        int units = 0;
        for (; units < FieldNameUnits; ++units) {
            // Reads through the endian helper instead of casting to a struct, so the table may
            // start at any address and the result does not depend on the host's byte order.
            const quint16 u = qFromLittleEndian<quint16>(entry + 2 * units);
            if (u == 0)
                break;
            name.append(QChar(u));
        }
        // A zero first unit is enough to end the table; the rest of that entry is not looked at.
        if (name.isEmpty())
            break;
        // The loop ran through all 32 units without meeting a zero, so the name has no end inside
        // its field.
        if (units == FieldNameUnits)
            throw ComError(ComCode::E_INVALIDARG,
                           iface(),
                           QStringLiteral("項目表の項目名が長すぎます。"));
        // Compared in lower case because Recordset looks fields up without regard to case;
        // "MatchID" and "matchid" could not be told apart by name.
        if (seen.contains(name.toLower()))
            throw ComError(ComCode::E_INVALIDARG,
                           iface(),
                           QStringLiteral("項目表に項目「%1」が重複しています。").arg(name));
        seen.insert(name.toLower());
        fields.append({name,
                       qFromLittleEndian<qint32>(entry + 64),
                       qFromLittleEndian<qint32>(entry + 68),
                       qFromLittleEndian<qint32>(entry + 72)});
    }
    return Recordset::create(fields);
}

// Passes the array's own size as the bound, so a missing terminator is detected. An empty array
// fails as E_INVALIDARG, not E_POINTER, since constData() does not return null.
RecordsetPtr CreateRecordset(const QByteArray &table)
{
    return CreateRecordset(table.constData(), table.size());
}

// The text widths here also act as input limits: a check in EmployeeChecks whose max is -1 takes
// the width of its member's column. Changing a size therefore changes what the checks accept.
// Insert columns with care, since appendRow and access by index depend on the order.
QList<FieldInfo> EmployeeFields()
{
    return {
        i32("EmployeeID"),
        text("EmployeeGroupCode", 3),
        text("EmployeeCode", 13),
        text("EmployeeName", 20),
        text("EmployeeKana", 40),
        i32("EmployeeStartDate"),
        i32("EmployeeEndDate"),
        i32("EmployeeOldID"),
        text("EmployeeDrTaxCode", 4),
        text("EmployeeCrTaxCode", 4),
        i16("EmployeeEndHistoryFlg"),
        text("EmployeeProgramClass", 5),
        stamp("EmployeeUpdateTime"),
        i32("EmployeeEnterDate"),
        i32("EmployeeRetireDate"),
        i16("EmployeeCondition"),
        i32("EmployeeImgID1"),
        i32("EmployeeImgID2"),
        i32("EmployeePostOldID"),
        text("EmployeeOldName", 16),
        text("EmployeeOldKana", 16),
        i32("EmployeeBirthday"),
        i16("EmployeeGender"),
        i16("EmployeeSpouse"),
        text("EmployeeSpouseName", 20),
        text("EmployeeSpouseKana", 40),
        i32("EmployeeSpouseBirthday"),
        i16("EmployeeSpouseGender"),
        i16("EmployeeSpouseType"),
        i16("EmployeeSpouseLiveWith"),
        i16("EmployeeSpouseHandicap"),
        text("EmployeeSchool", 30),
        i32("EmployeeContactID1"),
        i32("EmployeeContactID2"),
        i32("EmployeeContactID3"),
        i32("EmployeeInt1"),
        i32("EmployeeInt2"),
        i32("EmployeeInt3"),
        money("EmployeeMoney1"),
        money("EmployeeMoney2"),
        money("EmployeeMoney3"),
        text("EmployeeChar1", 40),
        text("EmployeeChar2", 40),
        text("EmployeeChar3", 40),
        i16("EmployeeVendorType"),
        i16("EmployeeSmb"),
        i32("EmployeeAccountOldID"),
        i32("EmployeeFmID"),
        // Columns the component fills when it reads a version.
        text("EmployeeLastName", 16),
        text("EmployeeLastKana", 16),
        text("Employee1stName", 16),
        text("Employee1stKana", 16),
        i32("EmployeeSoshikiID"),
        i32("EmployeeSoshikiOldID"),
        text("EmployeeSoshikiCode", 6),
        text("EmployeeSoshikiName", 40),
        text("EmployeeSoshikiShortName", 20),
        text("EmployeePostCode", 2),
        text("EmployeePostName", 20),
        text("EmployeeZipCode", 8),
        text("EmployeeAdoj", 10),
        text("EmployeeAdojKana", 13),
        text("EmployeeTav", 30),
        text("EmployeeTavKana", 38),
        text("EmployeeAddress", 40),
        text("EmployeeBuilding", 40),
        text("EmployeeBuildingKana", 40),
        text("EmployeeTel", 19),
        text("EmployeeFax", 19),
        text("EmployeeMobileTel", 19),
        text("EmployeeEMail", 64),
        text("EmployeeMainGroupCode", 3),
        i32("MatchID"),
        text("EmployeeAccCode", 10),
        text("EmployeeAccName", 20),
        text("EmployeeAccLongName", 40),
        text("EmployeeFmBankCode", 4),
        text("EmployeeFmBankName", 20),
        text("EmployeeFmBankKana", 15),
        text("EmployeeFmBankBranchCode", 3),
        text("EmployeeFmBankBranchName", 24),
        text("EmployeeFmBankBranchKana", 15),
        i16("EmployeeFmService"),
        i16("EmployeeFmAccountKindTcp"),
        text("EmployeeFmAccountNo", 8),
        text("EmployeeFmAcceptMessage", 30),
        i16("EmployeeFmFeeType"),
        i16("EmployeeFmRemitType"),
        i16("EmployeeFmRemarkType"),
        text("EmployeeFmCustomerCode1", 10),
        text("EmployeeFmCustomerCode2", 10),
        text("EmployeeFmEdiMessage", 20),
    };
}

// The person name and reading columns are 16 wide, as are EmployeeLastName, Employee1stName and
// their readings in EmployeeFields; keep them equal so that a name fits on both sides.
QList<FieldInfo> PartnerFields()
{
    return {
        i32("MatchID"),
        text("MatchPersonLastName", 16),
        text("MatchPerson1stName", 16),
        text("MatchPersonLastNameKana", 16),
        text("MatchPerson1stNameKana", 16),
        i16("MatchPersonality"),
        text("MatchMainGroupCode", 3),
        i16("MatchHojoClass"),
        i32("MatchParentID"),
        i32("MatchContactID"),
        i32("MatchMatchExID"),
        text("MatchBankCode", 4),
        text("MatchBankBranchCode", 3),
        text("MatchBankBranchCodeANSER", 4),
        text("MatchBankClearinghouseNo", 4),
        text("MatchBankOperationOfficeNo", 4),
        text("MatchBankReceptionCode", 10),
        text("MatchBankOwnerNo", 10),
        i32("MatchStartDate"),
        i32("MatchEndDate"),
        i32("MatchOldID"),
        i32("MatchReserve1"),
        i32("MatchReserve2"),
        i32("MatchReserve3"),
        stamp("MatchUpdateTime"),
        i16("MatchVendorType"),
    };
}

// Zip code, address, telephone and mail columns have the same widths as their Employee
// counterparts in EmployeeFields, for example 8 for the zip code and 38 for ContactTavKana. Change
// such a width in both lists.
QList<FieldInfo> ContactFields()
{
    return {
        i32("ContactID"),
        text("ContactZipCode", 8),
        text("ContactCountry", 20),
        text("ContactAdoj", 10),
        text("ContactTav", 30),
        text("ContactAddress", 40),
        text("ContactBuilding", 40),
        text("ContactFloor", 10),
        text("ContactCountryKana", 20),
        text("ContactAdojKana", 13),
        text("ContactTavKana", 38),
        text("ContactBuildingKana", 40),
        text("ContactFloorKana", 10),
        text("ContactTel", 19),
        text("ContactFax", 19),
        text("ContactMobileTel", 19),
        text("ContactURL", 64),
        text("ContactEMail", 64),
        i32("ContactReserve1"),
        i32("ContactReserve2"),
        i32("ContactReserve3"),
        stamp("ContactUpdateTime"),
        i16("ContactVendorType"),
    };
}

// FuyoName and FuyoKana have the widths of EmployeeSpouseName and EmployeeSpouseKana, 20 and 40.
// FuyoIncome is Currency, so it keeps four decimal places exactly.
QList<FieldInfo> DependentsFields()
{
    return {
        i32("FuyoID"),
        i32("FuyoEmployeeID"),
        i16("FuyoSeq"),
        text("FuyoName", 20),
        text("FuyoKana", 40),
        i16("FuyoRelation"),
        i32("FuyoBirthday"),
        i16("FuyoGender"),
        i16("FuyoLiveWith"),
        i16("FuyoHandicap"),
        i16("FuyoKind"),
        money("FuyoIncome"),
        text("FuyoRemark", 40),
        stamp("FuyoUpdateTime"),
    };
}

// Builds the field list afresh on each call, as the three functions below do, so callers share no
// column list through it.
RecordsetPtr CreateEmployeeRecordset()
{
    return Recordset::create(EmployeeFields());
}
RecordsetPtr CreatePartnerRecordset()
{
    return Recordset::create(PartnerFields());
}
RecordsetPtr CreateContactRecordset()
{
    return Recordset::create(ContactFields());
}
RecordsetPtr CreateDependentsRecordset()
{
    return Recordset::create(DependentsFields());
}

// The bank, branch, account and message columns that also appear in EmployeeFields under the
// EmployeeFm prefix have equal text widths there. FmService is 32 bits here but EmployeeFmService
// is 16, so converting a value above 32767 to the employee column overflows.
QList<FieldInfo> BankTransferFields()
{
    return {
        i32("FmID"),
        i32("FmFmBankID"),
        text("FmBankCode", 4),
        text("FmBankName", 20),
        text("FmBankKana", 15),
        text("FmBankBranchCode", 3),
        text("FmBankBranchName", 24),
        text("FmBankBranchKana", 15),
        i32("FmService"),
        i16("FmAccountKindTcp"),
        text("FmAccountKindAnser", 2),
        text("FmAccountNo", 8),
        text("FmAcceptNo", 12),
        text("FmAcceptMessage", 30),
        i16("FmFeeType"),
        i16("FmRemitType"),
        i16("FmRemarkType"),
        text("FmCustomerCode1", 10),
        text("FmCustomerCode2", 10),
        text("FmEdiMessage", 20),
        text("FmAnserMessage", 20),
        text("FmHolderMessage", 30),
        text("FmBelongCode", 10),
        text("FmYubinSubcode", 3),
        text("FmCustomerNo", 20),
        text("FmDepositMessage", 30),
        text("FmProgramClass", 5),
        i16("FmVendorType"),
        stamp("FmUpdateTime"),
    };
}

QList<FieldInfo> ConditionFields(bool withFax)
{
    QList<FieldInfo> fields = {
        text("CoEmployeeCodeFrom", 13),
        text("CoEmployeeCodeTo", 13),
        text("CoEmpFamilyName", 16),
        text("CoEmpFamilyKana", 16),
        text("CoEmp1stName", 16),
        text("CoEmp1stKana", 16),
        text("CoSoshikiCodeRoot", 6),
        text("CoSoshikiCodeFrom", 6),
        text("CoSoshikiCodeTo", 6),
        text("CoPostCodeFrom", 2),
        text("CoPostCodeTo", 2),
        i16("CoEmpGender"),
        i16("CoEmpCondition"),
        text("CoZip", 8),
        text("CoTel", 19),
        text("CoEMail", 16),
        text("CoMobile", 19),
        i16("CoOrderLevel1"),
        i16("CoOrderLevel1Goto"),
        i16("CoOrderEmp"),
        i16("CoDefaultEmp"),
        i16("CoSoshikiLock"),
        i16("CoFuyoFlg"),
        i32("CoStandardDate"),
        i16("CoLinkMaster"),
    };
    // Added last so that the other columns keep the same index with and without it. Code reading a
    // condition table should ask hasField first, because the column may be absent.
    if (withFax)
        fields.append(text("CoFax", 19));
    return fields;
}

// FillSystemInfo finds these columns by name and skips one it does not find, so renaming a column
// here without changing it there leaves its bytes in the block unset without an error.
QList<FieldInfo> SystemInfoFields()
{
    return {
        i32("SysVersion"),
        text("SysCompanyName", 64),
        i32("SysFiscalStart"),
        i32("SysAreaID"),
        i32("SysFirstDate"),
        i32("SysLastDate"),
        i32("SysEarliestDate"),
        i16("SysReducedItemSet"),
        i32("SysReserve"),
    };
}

// The block must hold SystemInfoSize bytes and be initialised by the caller: the reserved bytes
// 152 to 313 and the places of absent columns are not written. The recordset needs a current row.
// Values go out one by one, so a conversion that throws leaves the earlier ones already stored.
void FillSystemInfo(const Recordset &rs, quint8 *block)
{
    if (!block)
        throw ComError(ComCode::E_POINTER,
                       iface(),
                       QStringLiteral("システム情報の領域がありません。"));
    // A column that exists but holds Empty or Null writes 0, whereas an absent column leaves the
    // old bytes alone.
    auto put32 = [&](const char *name, int offset) {
        if (rs.hasField(QString::fromLatin1(name)))
            qToLittleEndian<qint32>(rs.value(QString::fromLatin1(name)).toInt32(), block + offset);
    };
    put32("SysVersion", 0);
    if (rs.hasField(QStringLiteral("SysCompanyName"))) {
        // The block has 64 units for the name, and 63 are used at most so that a zero always
        // follows; a name filling the 64-character column loses its last character.
        const QString name = rs.value(QStringLiteral("SysCompanyName")).toString().left(63);
        // Clears all 64 units (128 bytes, offsets 4 to 131) first, so a shorter name leaves no
        // remains of a longer one behind it.
        std::memset(block + 4, 0, 128);
        for (int i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name.at(i).unicode(), block + 4 + 2 * i);
    }
    put32("SysFiscalStart", 132);
    put32("SysAreaID", 136);
    put32("SysFirstDate", 140);
    put32("SysLastDate", 144);
    put32("SysEarliestDate", SysEarliestDateOffset);
    // Written apart from put32 because it takes two bytes: a 32-bit write at 314 would run into
    // SysReserve at 316.
    if (rs.hasField(QStringLiteral("SysReducedItemSet")))
        qToLittleEndian<qint16>(rs.value(QStringLiteral("SysReducedItemSet")).toInt16(),
                                block + SysReducedItemSetOffset);
    put32("SysReserve", 316);
}

// The array type fixes the size at 320 bytes, so this overload spares the caller the size
// condition of the pointer form.
void FillSystemInfo(const Recordset &rs, SystemInfoBlock &block)
{
    FillSystemInfo(rs, block.data());
}

// Needs a non-null block of at least 152 bytes (148 + 4), filled or initialised beforehand.
qint32 EarliestDate(const quint8 *block)
{
    return qFromLittleEndian<qint32>(block + SysEarliestDateOffset);
}

// Reads two bytes at 314, so at least 316 bytes must be present. The value is signed, as
// FillSystemInfo stores it.
qint16 ReducedItemSet(const quint8 *block)
{
    return qFromLittleEndian<qint16>(block + SysReducedItemSetOffset);
}

} // namespace QmxSchema
