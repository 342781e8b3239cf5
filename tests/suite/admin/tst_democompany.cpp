/*
 * Builds companies from a seed in a test home and reads them back, partly by plain SQL and partly
 * through the component objects. The fixture writes one database per name and seed; the tests then
 * hash its tables or open it with SqliteComponentFactory and walk from employee to period to
 * version to dependents. Each test builds the files it reads, so none depends on another's data.
 * The last test leaves the demo builder aside and checks the large data set in the same way.
 */
#include "suite/admin/democompany.h"
#include "suite/admin/largedataset.h"
#include "suite/admin/suitehomesetup.h"
#include "suite/components/componentfactory.h"
#include "suite/components/publicmasters.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/testhome.h"

#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// End date of a period that is still running. As a yyyymmdd number it is greater than the other
// dates used here, so it also sorts last.
constexpr qint32 Open = 40001231;

// The 60 employees and the record with code 000000 make the 61 counted further down; the three
// photos are the images 1 to 3 loaded by the photo test.
DemoCompany::Options options(quint64 seed)
{
    DemoCompany::Options o;
    o.seed = seed;
    o.employees = 60;
    o.photos = 3;
    return o;
}

// Everything but times of writing, as one digest.
QByteArray digest(const QString &path)
{
    AreaDatabase db(path, QStringLiteral("test"));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // SQL promises no row order without ORDER BY, so each query sorts by an ID before its rows
    // reach the hash. BankTransfer names its columns, which keeps columns outside that list out of
    // the digest; the other four tables are hashed whole.
    for (const char *sql :
         {"SELECT * FROM Employee ORDER BY EmployeeID",
          "SELECT * FROM Soshiki ORDER BY SoshikiID",
          "SELECT * FROM Dependent ORDER BY FuyoID",
          "SELECT FmID, EmployeeID, FmBankCode, FmAccountNo, FmAcceptMessage FROM BankTransfer ORDER BY FmID",
          "SELECT ImageID, ImageData FROM Image ORDER BY ImageID"}) {
        Statement st = db.prepare(sql);
        while (st.step()) {
            // The blob form carries binary such as ImageData, which might not survive a conversion
            // to text. The byte 0x1f ends each column, so that the values 1 and 23 do not hash
            // like 12 and 3.
            for (int i = 0; i < st.columnCount(); ++i)
                hash.addData(st.text(i).toUtf8() + st.blob(i) + '\x1f');
        }
    }
    return hash.result();
}

// googletest makes a new fixture object for each test, so each test starts with a home of its own.
class DemoCompanyTest : public ::testing::Test
{
protected:
    QString build(const QString &name, quint64 seed)
    {
        const QString path = m_home.filePath(QStringLiteral("data/") + name);
        SuiteHomeSetup::CreateDemoDatabase(path, options(seed), [](const QString &) {});
        return path;
    }
    QmxTest::TestHome m_home;
};

} // namespace

TEST_F(DemoCompanyTest, TheSameSeedGivesTheSameCompany)
{
    // Seed 5 goes into two differently named files, so the digests are equal only if the path has
    // no influence on the data. Seed 6 must differ, which shows that the seed is used and the
    // digest is not a constant.
    const QByteArray a = digest(build(QStringLiteral("a.sqlite"), 5));
    EXPECT_EQ(a, digest(build(QStringLiteral("b.sqlite"), 5)));
    EXPECT_NE(a, digest(build(QStringLiteral("c.sqlite"), 6)));
}

// Every employee reads back whole through the components at every period: an
// organisation and a post alive then, periods without gaps up to the open end,
// a transfer account of the imported bank list and readings in katakana.
TEST_F(DemoCompanyTest, EveryEmployeeReadsBackThroughTheComponents)
{
    const QString path = build(QStringLiteral("demo.sqlite"), 3);
    SqliteComponentFactory factory(path);
    auto master = factory.CreateEmployeeMaster();
    auto basic = factory.CreateBasicInfo();
    EXPECT_EQ(basic->GetCodeDigits(1, QStringLiteral("130"), 20250401), 6);
    BankDirectory banks(path);
    PostalDirectory postal(path);

    // The tallies show at the end that the cases behind the conditional checks really occurred.
    // withDependents, withPhoto and retired rise once per period, so a person with three periods
    // may count three times.
    int employees = 0, multiPeriod = 0, withDependents = 0, withPhoto = 0, retired = 0;
    QString code;
    QSet<QString> surnames;
    // NextCode gets the last code seen, at first an empty one, and a null or empty answer ends the
    // walk. The code has to be taken over in each round, or the same employee would come again
    // without end.
    for (;;) {
        const RecordsetPtr next = master->NextCode(RecordsetPtr(), code, 20250401);
        if (!next || next->isEmpty())
            break;
        code = next->value(QStringLiteral("EmployeeCode")).toString();
        // Periods, versions and dependents are read by this key, not by the employee code.
        const qint32 key = next->value(QStringLiteral("EmployeeOldID")).toInt32();
        const RecordsetPtr periods = master->ReadPeriods(key);
        ASSERT_GE(periods->recordCount(), 1);
        // Zero means that no period came before, so the first start is not compared. After that a
        // period must start on the very date the one before ends: an end of 20200401 calls for a
        // start of 20200401.
        qint32 expectedStart = 0;
        for (periods->moveFirst(); !periods->eof(); periods->moveNext()) {
            const qint32 start = periods->value(QStringLiteral("HMstStartDate")).toInt32();
            const qint32 end = periods->value(QStringLiteral("HMstEndDate")).toInt32();
            if (expectedStart) {
                EXPECT_EQ(start, expectedStart) << code.toStdString();
            }
            expectedStart = end;
            const RecordsetPtr v = master->ReadVersion(key, start);
            ASSERT_FALSE(v->isEmpty());
            EXPECT_FALSE(
                v->value(QStringLiteral("EmployeeSoshikiName")).toString().trimmed().isEmpty())
                << code.toStdString() << " " << start;
            // The screen stores only 1 or 2; anything else would read back as a change.
            const qint32 gender = v->value(QStringLiteral("EmployeeGender")).toInt32();
            EXPECT_TRUE(gender == 1 || gender == 2) << code.toStdString();
            // Only the checks above apply to this record. The continue moves on to its next
            // period, so it still takes part in the gap check and in the employee count.
            if (code == QStringLiteral("000000"))
                continue;
            EXPECT_FALSE(v->value(QStringLiteral("EmployeePostName")).toString().trimmed().isEmpty())
                << code.toStdString();
            // A reading already in the converted form comes back unchanged, so this equality
            // checks the form without listing the allowed characters.
            const QString kana = v->value(QStringLiteral("EmployeeLastKana")).toString().trimmed();
            EXPECT_EQ(QmxTools::ConvertKana(kana, 1), kana);
            // Pay goes to the account while employed; the period after the retirement has none.
            const QString bankCode
                = v->value(QStringLiteral("EmployeeFmBankCode")).toString().trimmed();
            // Condition 3 marks a period after retirement. Retiring on 20240331 fits a period from
            // 20240401, but not one that starts on 20240331 itself.
            if (v->value(QStringLiteral("EmployeeCondition")).toInt32() == 3) {
                EXPECT_TRUE(bankCode.isEmpty()) << code.toStdString() << " " << start;
                EXPECT_LT(v->value(QStringLiteral("EmployeeRetireDate")).toInt32(), start);
            } else {
                EXPECT_TRUE(banks.FindBranch(bankCode,
                                             v->value(QStringLiteral("EmployeeFmBankBranchCode"))
                                                 .toString()
                                                 .trimmed()))
                    << code.toStdString() << " " << start;
            }
            const QString zip = v->value(QStringLiteral("EmployeeZipCode")).toString().trimmed();
            const auto address = postal.FindZip(zip);
            // Stops the test before first() is called on an empty list. Only the first row of the
            // code is compared with EmployeeTav.
            ASSERT_FALSE(address.isEmpty()) << zip.toStdString();
            EXPECT_EQ(address.first().municipality,
                      v->value(QStringLiteral("EmployeeTav")).toString().trimmed());
            // As yyyymmdd numbers, dates compare in time order: 19800115 is less than 20030401.
            EXPECT_LT(v->value(QStringLiteral("EmployeeBirthday")).toInt32(),
                      v->value(QStringLiteral("EmployeeEnterDate")).toInt32());
            if (v->value(QStringLiteral("EmployeeImgID1")).toInt32() > 0)
                ++withPhoto;
            if (v->value(QStringLiteral("EmployeeCondition")).toInt32() == 3)
                ++retired;
            const RecordsetPtr dependents = master->ReadDependents(key, start);
            if (!dependents->isEmpty())
                ++withDependents;
            // The spouse lives in the employee row: dependents rows are relatives (kind 2),
            // or the payroll side reads them as extra spouses and refuses the record.
            for (dependents->moveFirst(); !dependents->eof(); dependents->moveNext()) {
                // Only the last decimal digit counts: 2 and 12 pass, 1 and 11 do not.
                EXPECT_EQ(dependents->value(QStringLiteral("FuyoKind")).toInt32() % 10, 2)
                    << code.toStdString();
            }
            surnames.insert(v->value(QStringLiteral("EmployeeLastName")).toString().trimmed());
        }
        // Here expectedStart holds the end of the last period read.
        EXPECT_EQ(expectedStart, Open);
        ++employees;
        if (periods->recordCount() > 1)
            ++multiPeriod;
    }
    EXPECT_EQ(employees, 61);
    EXPECT_GT(multiPeriod, 15);
    EXPECT_GT(withDependents, 5);
    EXPECT_GT(withPhoto, 2);
    EXPECT_GT(surnames.size(), 20);
    EXPECT_GT(retired, 0);
}

TEST_F(DemoCompanyTest, ThePhotosAreJpegPictures)
{
    const QString path = build(QStringLiteral("demo.sqlite"), 1);
    SqliteComponentFactory factory(path);
    auto store = factory.CreateImageStore();
    for (qint32 image = 1; image <= 3; ++image) {
        Variant bytes;
        qint32 length = 0;
        store->LoadImageData(image, bytes, length);
        const QByteArray data = bytes.toBytes();
        ASSERT_GT(length, 500);
        // FF D8 opens every JPEG stream. The decoder is then fixed to JPEG, so a picture of the
        // right size in another format would fail too.
        EXPECT_TRUE(data.startsWith("\xff\xd8"));
        const QImage picture = QImage::fromData(data, "JPEG");
        EXPECT_EQ(picture.size(), QSize(120, 150));
    }
}

TEST_F(DemoCompanyTest, TheOrganisationChangesAreDated)
{
    const QString path = build(QStringLiteral("demo.sqlite"), 1);
    SqliteComponentFactory factory(path);
    auto lookup = factory.CreateLookup();
    lookup->LoadList(88, 0, 0);
    Variant reserved;
    // No row at the date gives an empty name, so a missing organisation shows up as a failed
    // comparison.
    auto nameAt = [&](qint32 date) {
        const RecordsetPtr rows = lookup->QueryList(2,
                                                    Variant(QStringLiteral("230")),
                                                    date,
                                                    reserved);
        return rows->isEmpty() ? QString()
                               : rows->value(QStringLiteral("SoshikiName")).toString().trimmed();
    };
    EXPECT_EQ(nameAt(20190401), QStringLiteral("名古屋営業所"));
    EXPECT_EQ(nameAt(20200401), QStringLiteral("名古屋営業部"));
    // A closed organisation gives no row at all at a later date, rather than a row marked as
    // closed.
    const RecordsetPtr closed = lookup->QueryList(2,
                                                  Variant(QStringLiteral("400")),
                                                  20210401,
                                                  reserved);
    EXPECT_TRUE(closed->isEmpty());
}

TEST_F(DemoCompanyTest, ALargeDataSetHasThreePeriodsForEveryEmployee)
{
    const QString path = m_home.filePath(QStringLiteral("data/large.sqlite"));
    int calls = 0;
    // The callback must come just once for 25 employees, and only when all of them are done.
    LargeDataSet::Generate(path, 25, 9, [&](int done, int total) {
        ++calls;
        EXPECT_EQ(done, total);
    });
    EXPECT_EQ(calls, 1);
    AreaDatabase db(path, QStringLiteral("test"));
    // The inner query counts rows per EmployeeOldID. With 25 groups and both the smallest and the
    // largest count at 3, each employee has three rows.
    Statement st = db.prepare(
        "SELECT count(*), min(n), max(n) FROM (SELECT count(*) AS n FROM Employee GROUP BY EmployeeOldID)");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.int64(0), 25);
    EXPECT_EQ(st.int64(1), 3);
    EXPECT_EQ(st.int64(2), 3);
    // An unfinished SELECT holds a read lock in SQLite, so the statement is reset before the same
    // path is used again.
    st.reset();
    EXPECT_ANY_THROW(LargeDataSet::Generate(path, 25, 9)); // never over an existing file
    // Six digits end at 999999, so a million needs a seventh.
    EXPECT_EQ(LargeDataSet::CodeDigitsFor(1000000), 7);
}
