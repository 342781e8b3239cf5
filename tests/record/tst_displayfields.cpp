/*
 * Checks that one table of rows, CDisplayInfo::fields(), steers clearing, comparing, reading and
 * registering a record. The helpers turn the member pointer in a row into a column type, a sample
 * value or a text, so that one test body serves members of different types. The table is held
 * against the recordset schemas first, then the row fixture takes each row on its own through
 * Clear, IsSame, ReadRecord and BuildRecordsets. The last test builds a longer table for a derived
 * record and passes it to the functions that take rows directly.
 */
#include "record/displayinfo.h"
#include "suite/schema/qmxschema.h"
#include "tests/common/docfixture.h"

#include <QSet>

#include <variant>

namespace {

using Row = CDisplayInfo::Field;
using namespace DisplayFields;

QList<FieldInfo> schemaOf(RegistrationSet set)
{
    switch (set) {
    case EmployeeSet:
        return QmxSchema::EmployeeFields();
    case PartnerSet:
        return QmxSchema::PartnerFields();
    case ContactSet:
        return QmxSchema::ContactFields();
    case BankSet:
        return QmxSchema::BankTransferFields();
    case NoSet:
        break;
    }
    return {};
}

// Exact, case-sensitive search. The result points into the list passed in and lives no longer than
// its data; a missing column gives nullptr.
const FieldInfo *findColumn(const QList<FieldInfo> &schema, const char *name)
{
    for (const FieldInfo &f : schema) {
        if (f.name == QLatin1String(name))
            return &f;
    }
    return nullptr;
}

// The column types a member of this type is read from (exactly) and written to (it fits).
template<typename R>
int readType(const typename DisplayFields::Field<R>::Member &member)
{
    // std::visit calls the lambda with the member pointer the variant holds, and decltype of the
    // access through it gives the member's own type. The last branch takes whatever the four tests
    // above leave over, so a member of a new type would pass as a date until it gets a branch of
    // its own.
    return std::visit(
        [](auto m) {
            using T = std::remove_cvref_t<decltype(std::declval<R>().*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return AdoType::WChar;
            else if constexpr (std::is_same_v<T, qint16>)
                return AdoType::SmallInt;
            else if constexpr (std::is_same_v<T, qint32>)
                return AdoType::Integer;
            else if constexpr (std::is_same_v<T, qint64>)
                return AdoType::Currency;
            else
                return AdoType::DBTimeStamp;
        },
        member);
}

bool fitsInto(int memberType, int columnType)
{
    return memberType == columnType
           || (memberType == AdoType::SmallInt && columnType == AdoType::Integer);
}

// A value of the member's type that differs from every default.
template<typename R>
Variant otherValue(const typename DisplayFields::Field<R>::Member &member)
{
    // 7 also differs from the 1 that a cleared spouse gender holds, and 1234567 does not fit into
    // 16 bits. 45000.5 has six significant digits, as many as QString::number prints for a double
    // by default; a longer number would be rounded in the texts the tests compare.
    return std::visit(
        [](auto m) {
            using T = std::remove_cvref_t<decltype(std::declval<R>().*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return Variant(QStringLiteral("試験値"));
            else if constexpr (std::is_same_v<T, qint16>)
                return Variant(qint16(7));
            else if constexpr (std::is_same_v<T, qint32>)
                return Variant(qint32(1234567));
            else if constexpr (std::is_same_v<T, qint64>)
                return Variant::fromCurrency(987650000);
            else
                return Variant::fromDate(45000.5);
        },
        member);
}

template<typename R>
void assign(R &record, const DisplayFields::Field<R> &f, const Variant &value)
{
    // The branches follow those of otherValue, so a sample comes back through the matching
    // accessor. if constexpr is required: assigning a text to a number member would not compile
    // under a plain if.
    std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(record.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                record.*m = value.toString();
            else if constexpr (std::is_same_v<T, qint16>)
                record.*m = value.toInt16();
            else if constexpr (std::is_same_v<T, qint32>)
                record.*m = value.toInt32();
            else if constexpr (std::is_same_v<T, qint64>)
                record.*m = value.toCurrency();
            else
                record.*m = value.toDouble();
        },
        f.member);
}

template<typename R>
QString valueText(const R &record, const DisplayFields::Field<R> &f)
{
    return std::visit(
        [&](auto m) {
            using T = std::remove_cvref_t<decltype(record.*m)>;
            if constexpr (std::is_same_v<T, QString>)
                return record.*m;
            else
                return QString::number(record.*m);
        },
        f.member);
}

// Counterpart of valueText for a recordset value: equal values must give equal texts in both.
// SmallInt and Integer share the default branch, so a 7 gives "7" from either column type.
QString variantText(const Variant &v, int type)
{
    switch (type) {
    case AdoType::WChar:
        return v.toString();
    case AdoType::Currency:
        return QString::number(v.toCurrency());
    case AdoType::DBTimeStamp:
        return QString::number(v.toDouble());
    default:
        return QString::number(v.toInt32());
    }
}

// ---- The table against the recordset schemas -------------------------------------------

TEST(DisplayFieldTable, EveryMemberIsReadFromAColumnOfItsOwnType)
{
    const QList<FieldInfo> schema = QmxSchema::EmployeeFields();
    for (const Row &f : CDisplayInfo::fields()) {
        if (!f.read)
            continue;
        const FieldInfo *column = findColumn(schema, f.name);
        ASSERT_NE(column, nullptr) << f.name;
        EXPECT_EQ(column->type, readType<CDisplayInfo>(f.member)) << f.name;
    }
}

TEST(DisplayFieldTable, EveryRegisteredMemberFitsItsRegistrationColumn)
{
    QSet<QString> written;
    for (const Row &f : CDisplayInfo::fields()) {
        if (f.set == NoSet)
            continue;
        const FieldInfo *column = findColumn(schemaOf(f.set), f.column);
        ASSERT_NE(column, nullptr) << f.name << " -> " << f.column;
        EXPECT_TRUE(fitsInto(readType<CDisplayInfo>(f.member), column->type)) << f.name;
        // Set and column form the key together, so two recordsets may share a column name, but a
        // second member for the same column of one set fails. Otherwise the later row would
        // overwrite what the earlier one wrote.
        const QString key = QString::number(f.set) + QLatin1Char('.') + QLatin1String(f.column);
        EXPECT_FALSE(written.contains(key)) << "two members write " << f.column;
        written.insert(key);
    }
}

TEST(DisplayFieldTable, ColumnsOfTheEmployeeRecordsetNotReadAreKnown)
{
    // Read elsewhere (the image numbers) or deliberately not part of the record.
    const QSet<QString> notRead = {QStringLiteral("EmployeeGroupCode"),
                                   QStringLiteral("EmployeeDrTaxCode"),
                                   QStringLiteral("EmployeeCrTaxCode"),
                                   QStringLiteral("EmployeeEndHistoryFlg"),
                                   QStringLiteral("EmployeeProgramClass"),
                                   QStringLiteral("EmployeeImgID1"),
                                   QStringLiteral("EmployeeImgID2"),
                                   QStringLiteral("EmployeeSchool"),
                                   QStringLiteral("EmployeeContactID1"),
                                   QStringLiteral("EmployeeContactID2"),
                                   QStringLiteral("EmployeeContactID3"),
                                   QStringLiteral("EmployeeVendorType"),
                                   QStringLiteral("MatchID")};
    QSet<QString> read;
    for (const Row &f : CDisplayInfo::fields()) {
        if (f.read)
            read.insert(QLatin1String(f.name));
    }
    // The != on two bools holds when exactly one is true. A new schema column in neither set fails
    // until it is put into the table or the list above. A column in both fails too, as
    // EmployeeSchool would if it became a read row and stayed listed.
    for (const FieldInfo &column : QmxSchema::EmployeeFields())
        EXPECT_TRUE(read.contains(column.name) != notRead.contains(column.name))
            << qPrintable(column.name);
}

TEST(DisplayFieldTable, MembersAreFoundByName)
{
    const Row *f = CDisplayInfo::findField(u"EmployeeZipCode");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->set, ContactSet);
    EXPECT_STREQ(f->column, "ContactZipCode");
    EXPECT_EQ(CDisplayInfo::findField(u"NoSuchMember"), nullptr);
}

// ---- Every row reaches Clear, IsSame, reading and registration -------------------------

class DisplayFieldRow
    : public DocTest
    , public ::testing::WithParamInterface<int>
{
protected:
    const Row &field() const { return CDisplayInfo::fields()[GetParam()]; }

    // A valid record with a bank transfer, so that every registration recordset exists.
    CDisplayInfo bankRecord() const
    {
        CDisplayInfo r = validRecord();
        r.EmployeeFmBankCode = QStringLiteral("0001");
        r.EmployeeFmBankBranchCode = QStringLiteral("001");
        r.EmployeeFmAccountNo = QStringLiteral("1234567");
        return r;
    }
};

TEST_P(DisplayFieldRow, ClearRestoresTheDefault)
{
    const Row &f = field();
    CDisplayInfo fresh;
    CDisplayInfo r;
    assign(r, f, otherValue<CDisplayInfo>(f.member));
    // Keeps the test from passing for nothing: with a sample equal to the default, the last check
    // would hold even if Clear skipped this member.
    ASSERT_NE(valueText(r, f), valueText(fresh, f));
    r.Clear();
    EXPECT_EQ(valueText(r, f), valueText(fresh, f));
}

TEST_P(DisplayFieldRow, IsSameComparesExactlyTheComparedMembers)
{
    const Row &f = field();
    // Both records start with defaults and differ in one member, so the answer depends on that
    // row's compared flag alone, whichever record is asked.
    CDisplayInfo a;
    CDisplayInfo b;
    assign(b, f, otherValue<CDisplayInfo>(f.member));
    EXPECT_EQ(a.IsSame(b), !f.compared);
    EXPECT_EQ(b.IsSame(a), !f.compared);
}

TEST_P(DisplayFieldRow, ReadingTakesTheColumnOrTheDefault)
{
    const Row &f = field();
    RecordsetPtr rs = QmxSchema::CreateEmployeeRecordset();
    rs->addNew();
    const FieldInfo *column = findColumn(QmxSchema::EmployeeFields(), f.name);
    const Variant value = otherValue<CDisplayInfo>(f.member);
    // A column is filled even when its row is not read, so that the last branch shows the value
    // being ignored. Members without an employee column have nothing to fill.
    if (column)
        rs->setValue(QLatin1String(f.name), value);
    rs->update();
    CDisplayInfo r;
    assign(r, f, value); // a stale value that reading must replace when not read
    // For the row of EmployeeCode itself this replaces the sample in the record but not in the
    // recordset, so reading still has to bring the sample back.
    r.EmployeeCode = QStringLiteral("stale");
    m_doc->ReadRecord(r, rs, RecordsetPtr());
    CDisplayInfo fresh;
    if (f.read)
        EXPECT_EQ(valueText(r, f), variantText(value, readType<CDisplayInfo>(f.member)));
    else
        EXPECT_EQ(valueText(r, f), valueText(fresh, f));
}

TEST_P(DisplayFieldRow, RegistrationWritesEditedMembersAndKeepsTheRest)
{
    const Row &f = field();
    if (f.set == NoSet)
        GTEST_SKIP() << "not registered through the recordsets";
    CDisplayInfo r = bankRecord();
    assign(r, f, otherValue<CDisplayInfo>(f.member));
    RecordsetPtr employee, partner, contact, dependents, bank;
    m_doc->BuildRecordsets(employee, partner, contact, dependents, bank, r, true);
    // Indexed by f.set, so the order has to follow the numeric values of the set constants. NoSet
    // has no entry, which is why its rows are skipped above. The dependents have no constant and
    // are left out.
    const RecordsetPtr bySet[] = {employee, partner, contact, bank};
    const RecordsetPtr &rs = bySet[f.set];
    ASSERT_TRUE(rs);
    const int type = findColumn(schemaOf(f.set), f.column)->type;
    const QString written = variantText(rs->value(QLatin1String(f.column)), type);
    if (f.value == Edited) {
        EXPECT_EQ(written, valueText(r, f));
    } else {
        // A new employee takes the default, whatever the edited record holds.
        CDisplayInfo fresh;
        EXPECT_EQ(written, valueText(fresh, f));
    }
}

INSTANTIATE_TEST_SUITE_P(Table,
                         DisplayFieldRow,
                         ::testing::Range(0, int(CDisplayInfo::fields().size())),
                         [](const ::testing::TestParamInfo<int> &info) {
                             // The row name becomes part of the test name, so names in the table
                             // must be unique and made of letters, digits and underscores.
                             return std::string(CDisplayInfo::fields()[info.param].name);
                         });

// ---- Registration leaves no column unset -------------------------------------------------

TEST_F(DocTest, RegistrationRecordsetsHaveEveryColumnSet)
{
    CDisplayInfo r = validRecord();
    r.EmployeeFmBankCode = QStringLiteral("0001");
    r.EmployeeFmBankBranchCode = QStringLiteral("001");
    r.EmployeeFmAccountNo = QStringLiteral("1234567");
    RecordsetPtr employee, partner, contact, dependents, bank;
    m_doc->BuildRecordsets(employee, partner, contact, dependents, bank, r, true);
    const std::pair<RecordsetPtr, QList<FieldInfo>> sets[] = {
        {employee, QmxSchema::EmployeeFields()},
        {partner, QmxSchema::PartnerFields()},
        {contact, QmxSchema::ContactFields()},
        {bank, QmxSchema::BankTransferFields()},
    };
    // Columns the components fill themselves when they read or store a version.
    const QSet<QString> filledByComponents = {QStringLiteral("FmUpdateTime")};
    for (const auto &[rs, schema] : sets) {
        ASSERT_TRUE(rs);
        // The employee recordset ends with the columns only a read version fills.
        qsizetype end = schema.size();
        // The second condition is true for the employee recordset alone; for the others the loop
        // ends at once and end stays at the schema size. Were EmployeeLastName at index 40,
        // columns 0 to 39 would be checked, but neither that one nor those after it.
        for (qsizetype i = 0; i < schema.size() && rs == employee; ++i) {
            if (schema.at(i).name == QStringLiteral("EmployeeLastName"))
                end = i;
        }
        for (qsizetype i = 0; i < end; ++i) {
            const QString &name = schema.at(i).name;
            EXPECT_TRUE(!rs->value(name).isEmpty() || filledByComponents.contains(name))
                << qPrintable(name);
        }
    }
}

// ---- A new row shows up everywhere --------------------------------------------------------

// The record with one more member, and the table with one more row: what adding a field
// to the record means.
struct ExtendedRecord : CDisplayInfo
{
    QString EmployeeSchool;
};

QList<DisplayFields::Field<ExtendedRecord>> extendedTable()
{
    // The rows of CDisplayInfo can't be used as they are, because Field<ExtendedRecord> holds
    // pointers to members of another class. Each is copied value by value, with an empty member
    // that the visit below fills in.
    QList<DisplayFields::Field<ExtendedRecord>> table;
    for (const Row &f : CDisplayInfo::fields()) {
        DisplayFields::Field<ExtendedRecord>
            row{{}, f.name, f.init, f.read, f.compared, f.set, f.column, f.value};
        std::visit(
            [&](auto m) {
                using T = std::remove_cvref_t<decltype(std::declval<CDisplayInfo>().*m)>;
                // A pointer to a base member converts to one of the derived class. Casting per
                // type T makes the assignment pick the variant alternative that matches the source
                // row.
                row.member = static_cast<T ExtendedRecord::*>(m);
            },
            f.member);
        table << row;
    }
    table << DisplayFields::Field<ExtendedRecord>{&ExtendedRecord::EmployeeSchool,
                                                  "EmployeeSchool",
                                                  0,
                                                  Read,
                                                  Compared,
                                                  EmployeeSet,
                                                  "EmployeeSchool",
                                                  Edited};
    return table;
}

TEST(DisplayFieldTable, AnAddedRowShowsUpInClearCompareReadAndRegistration)
{
    const QList<DisplayFields::Field<ExtendedRecord>> table = extendedTable();
    // The span only views the elements of table, so the list must outlive it and stay unchanged.
    const std::span<const DisplayFields::Field<ExtendedRecord>> rows(table);

    ExtendedRecord a;
    a.EmployeeSchool = QStringLiteral("第一高校");
    // 2 is neither 0 nor the default 1, so the check after clearing shows that the value comes
    // from the row and not from zeroing.
    a.EmployeeSpouseGender = 2;
    clearMembers(a, rows);
    EXPECT_TRUE(a.EmployeeSchool.isEmpty());
    EXPECT_EQ(a.EmployeeSpouseGender, 1);

    ExtendedRecord b;
    clearMembers(b, rows);
    EXPECT_TRUE(sameMembers(a, b, rows));
    b.EmployeeSchool = QStringLiteral("第二高校");
    EXPECT_FALSE(sameMembers(a, b, rows));

    RecordsetPtr source = QmxSchema::CreateEmployeeRecordset();
    source->addNew();
    source->setValue(QStringLiteral("EmployeeSchool"), Variant(QStringLiteral("第三高校 ")));
    source->update();
    // The function passed in is applied to the text on reading: the stored value ends in a blank,
    // the member must not.
    readMembers(
        a, *source, [](const QString &t) { return t.trimmed(); }, rows);
    EXPECT_EQ(a.EmployeeSchool, QStringLiteral("第三高校"));

    RecordsetPtr target = QmxSchema::CreateEmployeeRecordset();
    target->addNew();
    // By now a holds 第三高校 and b holds 第二高校. The target must show the latter, so an Edited row is
    // taken from the third argument and not from the fourth.
    writeMembers(EmployeeSet, *target, b, a, true, rows);
    EXPECT_EQ(target->value(QStringLiteral("EmployeeSchool")).toString(),
              QStringLiteral("第二高校"));
}

} // namespace
