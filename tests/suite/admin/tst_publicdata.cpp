/*
 * Follows the public bank and postal lists from the files of their packages to the lookups. The
 * parser tests turn fixture files or short inline texts into BankData or PostalData and check
 * records and refusals without a database. The store tests create an area database, write parsed
 * data or the built-in samples with PublicData through a MasterWriter, and read them again with
 * BankDirectory and PostalDirectory on the same path. A set of named cases feeds the bank parser
 * entries that contradict their keys and counts what it drops.
 */
#include "suite/admin/builtinsamples.h"
#include "suite/admin/publicdata.h"
#include "suite/admin/zengincodeparser.h"
#include "suite/admin/zipcodelookupparser.h"
#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"
#include "suite/components/publicmasters.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QString fixture(const char *relative)
{
    // The macro must be a string literal, since the compiler joins the slash to it.
    return QStringLiteral(QMX_ADMIN_FIXTURES "/") + QString::fromLatin1(relative);
}

// m_home is constructed before SetUp runs, so the test home stands when the path for area 1 is
// asked for. The database is created here, before a test opens a writer or a directory on it.
class PublicDataStore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = AreaDatabase::pathForArea(1);
        MasterWriter::CreateDatabase(m_path);
    }
    QmxTest::TestHome m_home;
    QString m_path;
};

} // namespace

TEST(ZenginCodeParser, ReadsBanksAndBranchesOfThePackageModule)
{
    const BankData banks = ZenginCodeParser::ParseFile(
        ZenginCodeParser::DataFile(fixture("zengin-code")));
    // Stops here on a wrong size, because at() below must not go past the end of the list.
    ASSERT_EQ(banks.size(), 3);
    EXPECT_EQ(banks.at(0).code, QStringLiteral("0001"));
    EXPECT_EQ(banks.at(0).name, QStringLiteral("みずほ"));
    EXPECT_EQ(banks.at(0).kana, QStringLiteral("ミズホ"));
    ASSERT_EQ(banks.at(0).branches.size(), 2);
    EXPECT_EQ(banks.at(0).branches.at(0).code, QStringLiteral("001"));
    EXPECT_EQ(banks.at(0).branches.at(0).name, QStringLiteral("東京営業部"));
    EXPECT_EQ(banks.at(0).branches.at(0).kana, QStringLiteral("トウキヨウ"));
    // This form has a large ユ and エ and a full-width hyphen where ordinary spelling has small kana
    // and a long vowel mark. A reading in ordinary spelling is therefore not equal to it.
    EXPECT_EQ(banks.at(1).kana, QStringLiteral("ミツビシユ－エフジエイ"));
    // A bank without branches stays in the list.
    EXPECT_TRUE(banks.at(2).branches.isEmpty());
}

TEST(ZenginCodeParser, RefusesWhatIsNotTheModule)
{
    // A wrong export, a text cut off in the middle and a file that does not exist all end in the
    // same exception type, so one handler covers them.
    EXPECT_THROW(ZenginCodeParser::Parse("exports.x = 1;"), std::runtime_error);
    EXPECT_THROW(ZenginCodeParser::Parse("module.exports = { \"0001\": { \"code\": "),
                 std::runtime_error);
    EXPECT_THROW(ZenginCodeParser::ParseFile(fixture("nothing-here.js")), std::runtime_error);
}

TEST(ZipcodeLookupParser, ResolvesCitiesAndTownsLikeThePackage)
{
    const PostalData data = ZipcodeLookupParser::ParseFolder(
        ZipcodeLookupParser::MasterFolder(fixture("jp-zipcode-lookup")));
    // Collects all records of a code in the order of the parsed list; the checks with at(0) and
    // at(1) below depend on that order.
    auto find = [&](const QString &zip) {
        QList<PostalRecord> rows;
        for (const PostalRecord &r : data) {
            if (r.zip == zip)
                rows.append(r);
        }
        return rows;
    };
    // A town name only: the city comes from the 5-digit row.
    const auto chiyoda = find(QStringLiteral("1000001"));
    ASSERT_EQ(chiyoda.size(), 1);
    EXPECT_EQ(chiyoda.at(0).prefecture, QStringLiteral("東京都"));
    EXPECT_EQ(chiyoda.at(0).prefectureKana, QStringLiteral("トウキョウト"));
    EXPECT_EQ(chiyoda.at(0).municipality, QStringLiteral("千代田区"));
    EXPECT_EQ(chiyoda.at(0).municipalityKana, QStringLiteral("チヨダク"));
    EXPECT_EQ(chiyoda.at(0).town, QStringLiteral("千代田"));
    // The 7-digit row names another city than its 5-digit row.
    const auto toshima = find(QStringLiteral("1000301"));
    ASSERT_EQ(toshima.size(), 1);
    EXPECT_EQ(toshima.at(0).municipality, QStringLiteral("利島村"));
    // A row that names only a city leaves the town empty instead of taking one from elsewhere.
    EXPECT_EQ(toshima.at(0).town, QString());
    // Another 5-digit row with a city of its own.
    EXPECT_EQ(find(QStringLiteral("1000101")).value(0).municipality, QStringLiteral("大島町"));
    // Two towns of one code; two cities of one code.
    const auto umeda = find(QStringLiteral("5300001"));
    ASSERT_EQ(umeda.size(), 2);
    EXPECT_EQ(umeda.at(1).town, QStringLiteral("大深町"));
    EXPECT_EQ(umeda.at(0).municipalityKana, QStringLiteral("オオサカシキタク"));
    const auto border = find(QStringLiteral("1900100"));
    ASSERT_EQ(border.size(), 2);
    EXPECT_EQ(border.at(0).municipality, QStringLiteral("あきる野市"));
    // The district 西多摩郡 and its town 日の出町 form one municipality name, and their readings are
    // joined in the same way.
    EXPECT_EQ(border.at(1).municipality, QStringLiteral("西多摩郡日の出町"));
    EXPECT_EQ(border.at(1).municipalityKana, QStringLiteral("ニシタマグンヒノデマチ"));
    // A building's town stands under its five digits.
    const auto building = find(QStringLiteral("10060"));
    ASSERT_EQ(building.size(), 1);
    EXPECT_EQ(building.at(0).town, QStringLiteral("霞が関霞が関ビル"));
}

TEST(ZipcodeLookupParser, RefusesMalformedFiles)
{
    // The arguments are the prefecture, city, 5-digit and 7-digit texts. Here the last is an array
    // instead of an object; in the next call the city text lacks its "city" entry.
    EXPECT_THROW(ZipcodeLookupParser::Parse("{\"pref\":{}}",
                                            "{\"city\":{}}",
                                            "{\"zip5\":{}}",
                                            "[1,2]"),
                 std::runtime_error);
    EXPECT_THROW(ZipcodeLookupParser::Parse("{\"pref\":{}}", "{}", "{\"zip5\":{}}", "{\"zip7\":{}}"),
                 std::runtime_error);
    EXPECT_THROW(ZipcodeLookupParser::ParseFolder(fixture("zengin-code")), std::runtime_error);
}

TEST_F(PublicDataStore, ImportedMastersAnswerTheLookups)
{
    MasterWriter writer(m_path);
    PublicData::StoreBanks(writer,
                           ZenginCodeParser::ParseFile(
                               ZenginCodeParser::DataFile(fixture("zengin-code"))));
    PublicData::StorePostalCodes(writer,
                                 ZipcodeLookupParser::ParseFolder(ZipcodeLookupParser::MasterFolder(
                                     fixture("jp-zipcode-lookup"))));

    BankDirectory banks(m_path);
    const auto bank = banks.FindBank(QStringLiteral("0001"));
    const auto branch = banks.FindBranch(QStringLiteral("0001"), QStringLiteral("001"));
    // Both results must hold a record before they are dereferenced below.
    ASSERT_TRUE(bank && branch);
    EXPECT_EQ(bank->name + bank->kana, QStringLiteral("みずほミズホ"));
    EXPECT_EQ(branch->name + branch->kana, QStringLiteral("東京営業部トウキヨウ"));
    EXPECT_FALSE(banks.FindBranch(QStringLiteral("0005"), QStringLiteral("004")));
    // ミズホ and ミツビシユ－エフジエイ are the two readings that begin with this character.
    EXPECT_EQ(banks.BanksByKana(QStringLiteral("ミ")).size(), 2);

    PostalDirectory postal(m_path);
    // The list holds 1000001; the hyphen in the search text must not prevent the match.
    const auto rows = postal.FindZip(QStringLiteral("100-0001"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).prefecture + rows.at(0).prefectureKana,
              QStringLiteral("東京都トウキョウト"));
    EXPECT_EQ(rows.at(0).municipality + rows.at(0).municipalityKana,
              QStringLiteral("千代田区チヨダク"));
    // The building stands in the list under 10060. A search for 1006012 has to reach it by those
    // first five digits and give back the full code that was asked for, not the stored one.
    const auto floor = postal.FindZip(QStringLiteral("1006012"));
    ASSERT_EQ(floor.size(), 1);
    EXPECT_EQ(floor.at(0).town, QStringLiteral("霞が関霞が関ビル"));
    EXPECT_EQ(floor.at(0).zip, QStringLiteral("1006012"));
    EXPECT_TRUE(postal.FindZip(QStringLiteral("9999999")).isEmpty());
    // The search text crosses from the prefecture 東京都 into the municipality 千代田区, so it can match
    // only if the parts of the address are compared as one joined text.
    EXPECT_EQ(postal.FindAddress(QStringLiteral("東京都千代田")).size(), 4);
}

TEST_F(PublicDataStore, AnImportReplacesTheWholeMaster)
{
    MasterWriter writer(m_path);
    // The sample goes in first to give the import something to replace. If the import only added
    // rows, bank 0009 would still be found and the count would exceed three.
    PublicData::StoreBanks(writer, BuiltinSamples::Banks());
    PublicData::StoreBanks(writer,
                           ZenginCodeParser::ParseFile(
                               ZenginCodeParser::DataFile(fixture("zengin-code"))));
    BankDirectory banks(m_path);
    EXPECT_EQ(banks.BankCount(), 3);
    EXPECT_FALSE(banks.FindBank(QStringLiteral("0009"))); // only in the sample
}

TEST_F(PublicDataStore, PatternCharactersInAnAddressMatchOnlyThemselves)
{
    MasterWriter writer(m_path);
    PublicData::StorePostalCodes(writer, BuiltinSamples::PostalCodes());
    PostalDirectory postal(m_path);
    // In an SQL LIKE pattern % matches any text and _ any one character, so both searches would
    // find rows if these were passed on as patterns. The last check shows that addresses in 東京都
    // are there to be found.
    EXPECT_TRUE(postal.FindAddress(QStringLiteral("%")).isEmpty());
    EXPECT_TRUE(postal.FindAddress(QStringLiteral("東京都_")).isEmpty());
    EXPECT_FALSE(postal.FindAddress(QStringLiteral("東京都")).isEmpty());
}

namespace {

// One module text with the numbers it must give. branches is the sum over all stored banks, and
// refused counts banks and branches together, one for each dropped entry.
struct BankCase
{
    const char *name;
    const char *module;
    int banks;
    int branches;
    int refused;
};

// googletest finds this function by argument type and shows the case name in its messages instead
// of the bytes of the struct.
void PrintTo(const BankCase &c, std::ostream *os)
{
    *os << c.name;
}

class InconsistentBankEntries : public ::testing::TestWithParam<BankCase>
{};

} // namespace

// An entry is stored under its key only when its own "code" agrees with that key.
TEST_P(InconsistentBankEntries, AreRefusedAndCounted)
{
    const BankCase &c = GetParam();
    // Starting at -1 shows that Parse sets the count itself, even when nothing is refused; a start
    // at 0 would hide a count left unset.
    int refused = -1;
    const BankData banks = ZenginCodeParser::Parse(c.module, &refused);
    EXPECT_EQ(refused, c.refused);
    ASSERT_EQ(banks.size(), c.banks);
    int branches = 0;
    for (const BankRecord &bank : banks) {
        EXPECT_TRUE(PublicData::IsAsciiDigits(bank.code, 4)) << qPrintable(bank.code);
        for (const BranchRecord &branch : bank.branches) {
            EXPECT_TRUE(PublicData::IsAsciiDigits(branch.code, 3)) << qPrintable(branch.code);
            ++branches;
        }
    }
    EXPECT_EQ(branches, c.branches);
}

// An absent code is no contradiction, so codeAbsent keeps its bank and branch. In
// branchKeyNotDigits the keys 0a1 and 01 are dropped and 001 stays, giving one branch and two
// refusals. In entryNotObject bank 0002 survives the loss of its only branch: one bank, no
// branches, and two refusals for "x" and 5.
INSTANTIATE_TEST_SUITE_P(
    ZenginCodeParser,
    InconsistentBankEntries,
    ::testing::Values(
        BankCase{"consistent",
                 R"(module.exports = {"0001": {"code": "0001", "branches":
                 {"001": {"code": "001"}}}};)",
                 1,
                 1,
                 0},
        BankCase{"codeAbsent", R"(module.exports = {"0001": {"branches": {"001": {}}}};)", 1, 1, 0},
        BankCase{"bankCodeNamesAnother",
                 R"(module.exports = {"0001": {"code": "0002"}, "0002": {"code": "0002"}};)",
                 1,
                 0,
                 1},
        BankCase{"branchCodeNamesAnother",
                 R"(module.exports = {"0001": {"branches":
                 {"001": {"code": "002"}, "002": {"code": "002"}}}};)",
                 1,
                 1,
                 1},
        BankCase{"codeNotText", R"(module.exports = {"0001": {"code": 1}};)", 0, 0, 1},
        BankCase{"keyNotFourDigits", R"(module.exports = {"001": {}, "00001": {}};)", 0, 0, 2},
        BankCase{"fullWidthDigits", R"(module.exports = {"０００１": {}};)", 0, 0, 1},
        BankCase{"branchKeyNotDigits",
                 R"(module.exports = {"0001": {"branches":
                 {"0a1": {}, "01": {}, "001": {}}}};)",
                 1,
                 1,
                 2},
        BankCase{"entryNotObject",
                 R"(module.exports = {"0001": "x", "0002": {"branches":
                 {"001": 5}}};)",
                 1,
                 0,
                 2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ZipcodeLookupParser, StoresOnlyCodesOfSevenAsciiDigits)
{
    const QByteArray pref = R"({"pref":{"13":["東京都","ﾄｳｷｮｳﾄ"]}})";
    const QByteArray city = R"({"city":{"13101":["千代田区","ﾁﾖﾀﾞｸ"]}})";
    // 10000 has only a city number: it serves the 7-digit codes below it and gives no record
    // itself. 10060 also names a town and becomes a record.
    const QByteArray zip5 = R"({"zip5":{"10000":13101,"10060":[13101,"ビル"],"1000A":[13101,"X"]}})";
    // 100-000 and 1000００5 are both seven characters long, so a test of length alone would let them
    // in. The second contains full-width zeros, which a Unicode digit test would accept as well.
    const QByteArray zip7 = R"({"zip7":{"1000001":"千代田","100-000":"丸の内","1000００5":"丸の内",
                           "100000":"x","10000005":"x","1000002":[99999,"どこか"]}})";
    int refused = -1;
    const PostalData data = ZipcodeLookupParser::Parse(pref, city, zip5, zip7, &refused);
    QStringList zips;
    for (const PostalRecord &r : data)
        zips.append(r.zip);
    EXPECT_EQ(zips, (QStringList{QStringLiteral("1000001"), QStringLiteral("10060")}));
    // four malformed 7-digit codes, a city not in the list, a malformed 5-digit row
    EXPECT_EQ(refused, 6);
}
