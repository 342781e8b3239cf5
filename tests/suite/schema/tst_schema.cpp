/*
 * Covers the data layer beneath the screens: field tables in binary form, recordsets built from
 * them, conversion between value types and the system information block. A field table is a run of
 * 76-byte entries closed by an empty one, and CreateRecordset turns it into columns. Rows are then
 * added, read, sorted and shared through a cursor. Failures such as a missing column or a value
 * that does not fit surface as ComError.
 */
#include "suite/schema/comerror.h"
#include "suite/schema/qmxschema.h"

#include <QtEndian>

#include <gtest/gtest.h>

namespace {

TEST(FieldTable, EntriesAreReadFromUnalignedBytes)
{
    const QList<FieldInfo> fields = QmxSchema::BankTransferFields();
    const QByteArray table = QmxSchema::BuildFieldTable(fields);
    // One entry more than there are fields: the extra one is the terminator.
    ASSERT_EQ(table.size(), (fields.size() + 1) * 76);
    // One byte off any alignment a struct cast would need.
    QByteArray shifted = QByteArray(1, 'x') + table;
    // Starts at the second byte, so the entries begin at an odd distance from the start of the
    // allocation. Numbers must be assembled from bytes here, not read through a struct pointer.
    const RecordsetPtr rs = QmxSchema::CreateRecordset(shifted.constData() + 1, table.size());
    ASSERT_EQ(rs->fieldCount(), fields.size());
    for (int i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(rs->fields().at(i).name, fields.at(i).name);
        EXPECT_EQ(rs->fields().at(i).type, fields.at(i).type);
        EXPECT_EQ(rs->fields().at(i).definedSize, fields.at(i).definedSize);
        EXPECT_EQ(rs->fields().at(i).attributes, 0x24);
    }
    EXPECT_TRUE(rs->isEmpty());
}

TEST(FieldTable, HandWrittenEntryLayout)
{
    // Room for two entries, all zero. The first is filled below and the second stays zero as the
    // terminator.
    QByteArray table(2 * 76, '\0');
    uchar *p = reinterpret_cast<uchar *>(table.data());
    const QString name = QStringLiteral("CoZip");
    for (int i = 0; i < name.size(); ++i)
        qToLittleEndian<quint16>(name.at(i).unicode(), p + 2 * i);
    // The name takes the first 64 bytes as little-endian UTF-16; type, defined size and attributes
    // follow at 64, 68 and 72, four bytes each, which makes 76.
    qToLittleEndian<qint32>(130, p + 64);
    qToLittleEndian<qint32>(8, p + 68);
    qToLittleEndian<qint32>(0x24, p + 72);
    const RecordsetPtr rs = QmxSchema::CreateRecordset(table);
    ASSERT_EQ(rs->fieldCount(), 1);
    EXPECT_EQ(rs->fields().at(0).name, name);
    EXPECT_EQ(rs->fields().at(0).definedSize, 8);
}

TEST(FieldTable, MissingTerminatorIsAnError)
{
    QByteArray table = QmxSchema::BuildFieldTable({{QStringLiteral("A"), 3, 4, 0x24}});
    // One field gives 152 bytes. Cutting the last 76 leaves the field without its terminator, and
    // reading must stop with an error at the end of the data.
    table.chop(76);
    EXPECT_THROW(QmxSchema::CreateRecordset(table), ComError);
}

TEST(Recordset, AddSetUpdateAndNavigate)
{
    auto rs = QmxSchema::CreateRecordset(
        QmxSchema::BuildFieldTable(QmxSchema::ConditionFields(false)));
    // An empty recordset is before its first and after its last row at once, and the first update
    // ends both states.
    EXPECT_TRUE(rs->bof());
    EXPECT_TRUE(rs->eof());
    rs->addNew();
    // Stored as a 32-bit value but read back as Int16, because setting a value converts it to the
    // column's type.
    rs->setValue(QStringLiteral("CoOrderLevel1"), Variant(qint32(-1)));
    rs->setValue(QStringLiteral("CoZip"), Variant(QStringLiteral("100-0001")));
    rs->update();
    EXPECT_FALSE(rs->bof());
    EXPECT_FALSE(rs->eof());
    EXPECT_EQ(rs->value(QStringLiteral("CoOrderLevel1")).type(), Variant::Int16);
    // Column names are matched without regard to case. A column that was never set reads as empty,
    // while an unknown one throws.
    EXPECT_EQ(rs->value(QStringLiteral("cozip")).toString(), QStringLiteral("100-0001"));
    EXPECT_TRUE(rs->value(QStringLiteral("CoTel")).isEmpty());
    EXPECT_THROW(rs->value(QStringLiteral("NoSuchColumn")), ComError);
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    // Past the last row there is nothing to read and nowhere to move, so both calls throw.
    EXPECT_THROW(rs->value(QStringLiteral("CoZip")), ComError);
    EXPECT_THROW(rs->moveNext(), ComError);
}

TEST(Recordset, SortAndCloneShareRowsWithOwnCursor)
{
    auto rs = Recordset::create({{QStringLiteral("HMstStartDate"), 3, 4, 0x24}});
    for (qint32 d : {20230101, 20210101, 20220101})
        rs->appendRow({Variant(d)});
    // The clone is taken before the sort, so it keeps the order of insertion, with 20230101 first.
    auto copy = rs->clone();
    rs->sort(QStringLiteral("HMstStartDate"));
    QList<qint32> order;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        order.append(rs->value(QStringLiteral("HMstStartDate")).toInt32());
    EXPECT_EQ(order, (QList<qint32>{20210101, 20220101, 20230101}));
    copy->moveFirst();
    EXPECT_EQ(copy->value(0).toInt32(), 20230101); // the clone keeps its own order
    // Overwrites 20230101 with 20240101 in the shared row. That row is the last one in the sorted
    // recordset, which therefore sees the new value without sorting again.
    copy->setValue(0, Variant(qint32(20240101)));  // and shares the rows
    rs->moveLast();
    EXPECT_EQ(rs->value(0).toInt32(), 20240101);
    rs->sort(QStringLiteral("HMstStartDate DESC"));
    // Sorting puts the cursor on the first row, which in descending order is the changed one.
    EXPECT_EQ(rs->value(0).toInt32(), 20240101);
    // Closing ends this recordset alone; the clone keeps its three rows.
    rs->close();
    EXPECT_THROW(rs->recordCount(), ComError);
    EXPECT_EQ(copy->recordCount(), 3);
}

struct Conversion
{
    Variant value;
    int adoType;
    bool fails;
    Variant expected;
};

class VariantConversion : public ::testing::TestWithParam<Conversion>
{};

TEST_P(VariantConversion, ConvertsOrThrows)
{
    const Conversion &c = GetParam();
    if (c.fails) {
        EXPECT_THROW(c.value.convertedTo(c.adoType), ComError);
    } else {
        EXPECT_TRUE(c.value.convertedTo(c.adoType) == c.expected);
    }
}

// 70000 exceeds the 16-bit maximum of 32767 and throws. Currency is held in ten-thousandths, so 7
// becomes 70000. An empty value stays empty whatever the target type, while letters and raw bytes
// do not turn into an integer.
INSTANTIATE_TEST_SUITE_P(
    Table,
    VariantConversion,
    ::testing::Values(
        Conversion{Variant("12"), AdoType::SmallInt, false, Variant(qint16(12))},
        Conversion{Variant("abc"), AdoType::Integer, true, Variant()},
        Conversion{Variant(qint32(70000)), AdoType::SmallInt, true, Variant()},
        Conversion{Variant(2.5), AdoType::Integer, false, Variant(qint32(2))},
        Conversion{Variant(qint32(7)), AdoType::Currency, false, Variant::fromCurrency(70000)},
        Conversion{Variant(qint32(20240101)), AdoType::WChar, false, Variant("20240101")},
        Conversion{Variant(), AdoType::Integer, false, Variant()},
        Conversion{Variant::fromBytes("ab"), AdoType::Integer, true, Variant()}));

TEST(SystemInfo, EarliestDateAndReducedFlagAtTheirOffsets)
{
    auto rs = Recordset::create(QmxSchema::SystemInfoFields());
    rs->addNew();
    rs->setValue(QStringLiteral("SysEarliestDate"), Variant(qint32(20190501)));
    rs->setValue(QStringLiteral("SysReducedItemSet"), Variant(qint16(1)));
    // Longer than the name's place in the block: 64 units from byte 4, ending before byte 132. It
    // must be cut to 63 characters, with unit 63, at byte 130, left as the terminator.
    rs->setValue(QStringLiteral("SysCompanyName"), Variant(QString(100, QChar(u'社'))));
    QmxSchema::SystemInfoBlock block{};
    QmxSchema::FillSystemInfo(*rs, block);
    EXPECT_EQ(qFromLittleEndian<qint32>(block.data() + 148), 20190501);
    EXPECT_EQ(qFromLittleEndian<qint16>(block.data() + 314), 1);
    // The two readers take the raw block and must find the same values as the direct reads at
    // bytes 148 and 314.
    EXPECT_EQ(QmxSchema::EarliestDate(block.data()), 20190501);
    EXPECT_EQ(QmxSchema::ReducedItemSet(block.data()), 1);
    // The long name stays inside its 64 units and leaves the next members alone.
    EXPECT_EQ(qFromLittleEndian<quint16>(block.data() + 4 + 2 * 63), 0);
}

} // namespace
