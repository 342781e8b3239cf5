#pragma once

#include "suite/schema/recordset.h"

#include <QByteArray>
#include <QList>

#include <array>

// The suite's schema library: empty recordsets from field tables, the fixed
// recordsets of the employee master, and the system information block.
namespace QmxSchema {

// ---- Field tables ------------------------------------------------------------
// 76 bytes per entry: name (32 UTF-16 code units, zero-padded), ADO type (int32),
// defined size (int32), attributes (int32), little-endian. An entry whose name is
// empty ends the table.
constexpr int FieldEntrySize = 76;
constexpr int FieldNameUnits = 32;

// Builds a table (with its terminating empty entry). Names longer than 31 units are cut.
QByteArray BuildFieldTable(const QList<FieldInfo> &fields);

// Reads the entries byte by byte up to the empty entry. maxBytes bounds the read
// (-1: trust the terminator). A table without terminator inside maxBytes, or with a
// duplicate or unterminated name, throws ComError.
RecordsetPtr CreateRecordset(const void *table, qsizetype maxBytes = -1);
RecordsetPtr CreateRecordset(const QByteArray &table);

// ---- Fields ------------------------------------------------------------------------
// The fields of the suite's tables by their kind.
namespace Fields {
FieldInfo text(const char *name, int size); // so many characters
FieldInfo i16(const char *name);
FieldInfo i32(const char *name);
FieldInfo money(const char *name);
FieldInfo stamp(const char *name);
} // namespace Fields

// ---- Fixed schemas -------------------------------------------------------------
QList<FieldInfo> EmployeeFields();
QList<FieldInfo> PartnerFields();
QList<FieldInfo> ContactFields();
QList<FieldInfo> DependentsFields();

RecordsetPtr CreateEmployeeRecordset();
RecordsetPtr CreatePartnerRecordset();
RecordsetPtr CreateContactRecordset();
RecordsetPtr CreateDependentsRecordset();

// The tables the module builds itself (bank transfer and search conditions), offered
// here so that every side uses the same columns. ConditionFields() ends with the
// optional "CoFax" column that carries the fax condition; a table without it is
// understood as well.
QList<FieldInfo> BankTransferFields();
QList<FieldInfo> ConditionFields(bool withFax = true);

// ---- System information block ---------------------------------------------------
constexpr int SystemInfoSize = 320;
using SystemInfoBlock = std::array<quint8, SystemInfoSize>;

// Block layout (little-endian):
//   0 SysVersion int32, 4 SysCompanyName 64 UTF-16 units, 132 SysFiscalStart int32,
//   136 SysAreaID int32, 140 SysFirstDate int32, 144 SysLastDate int32,
//   148 SysEarliestDate int32, 152..313 reserved, 314 SysReducedItemSet int16,
//   316 SysReserve int32.
constexpr int SysEarliestDateOffset = 148;
constexpr int SysReducedItemSetOffset = 314;
QList<FieldInfo> SystemInfoFields();

// Fills the block from the current row of the recordset (columns it lacks stay as they are).
void FillSystemInfo(const Recordset &recordset, quint8 *block);
void FillSystemInfo(const Recordset &recordset, SystemInfoBlock &block);
qint32 EarliestDate(const quint8 *block);
qint16 ReducedItemSet(const quint8 *block);

} // namespace QmxSchema
