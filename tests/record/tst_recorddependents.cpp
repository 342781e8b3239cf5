/*
 * Runs the record's dependents through loading, comparison, checking and registration three times:
 * with BIN_KYU unset, with it naming an empty directory, and with it naming the directory of the
 * test program. Only the last case yields a collection (FuyoCollection); in the other two the
 * stored rows travel as a plain recordset. The variable has to be set before the module is
 * attached, so the fixture picks its value first and the tests branch on present(). Dependents are
 * built by member(), which makes it possible to compare a loaded one with a freshly built one.
 */
#include "module/m7310module.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "record/invalidexception.h"
#include "suite/payroll/fuyomembers.h"
#include "tests/common/docfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr qint32 Open = 40001231;

enum class Companion { Unset, MissingFile, Present };

// The payroll-side library is loaded by the module's load step from $BIN_KYU.
class DependentsTest
    : public DocTest
    , public ::testing::WithParamInterface<Companion>
{
protected:
    void SetUp() override
    {
        // Taken before the load step runs, so that a change of directory made there shows up in
        // the comparison later.
        m_savedDir = QDir::currentPath();
        switch (GetParam()) {
        case Companion::Unset:
            // Clears a value inherited from the shell that started the tests.
            qunsetenv("BIN_KYU");
            break;
        case Companion::MissingFile:
            // The directory exists but nothing is ever put into it, so the lookup fails on the
            // file and not on the path.
            qputenv("BIN_KYU", QFile::encodeName(m_empty.path()));
            break;
        case Companion::Present:
            qputenv("BIN_KYU", QFile::encodeName(QCoreApplication::applicationDirPath()));
            break;
        }
        // The environment must be final by now, because the load step reads it during this call.
        M7310::ProcessAttach();
        DocTest::SetUp();
    }

    void TearDown() override
    {
        DocTest::TearDown();
        // m_view outlives this function, so its collection is let go by hand while the module is
        // still attached.
        m_view.shown.FuyoCollection.Release();
        M7310::ProcessDetach();
        // The environment belongs to the whole process, so the value would otherwise reach tests
        // that run later.
        qunsetenv("BIN_KYU");
    }

    bool present() const { return GetParam() == Companion::Present; }

    QTemporaryDir m_empty;
    QString m_savedDir;
};

// Builds a dependent whose flags follow from its arguments. A birthday of 0 means none was
// entered, while 19850303 also sets birthdayEntered. Spouse turns on deductionSpouse and Relative
// turns on specialDependent.
FuyoMember member(FuyoMember::Kind kind,
                  const char16_t *last,
                  const char16_t *first,
                  qint32 birthday)
{
    FuyoMember m;
    m.kind = kind;
    m.lastName = QString::fromUtf16(last);
    m.firstName = QString::fromUtf16(first);
    m.lastKana = QStringLiteral("ヤマダ");
    m.firstKana = QStringLiteral("ハナコ");
    m.birthdayEntered = birthday != 0;
    m.birthday = birthday;
    m.relationText = QStringLiteral("長女");
    m.occupation = QStringLiteral("学生");
    m.address = QStringLiteral("東京都千代田区1-1");
    m.remark = QStringLiteral("備考");
    m.specialDependent = kind == FuyoMember::Relative;
    m.deductionSpouse = kind == FuyoMember::Spouse;
    m.handicap = FuyoMember::Handicapped;
    return m;
}

TEST_P(DependentsTest, LoadStepKeepsTheCurrentDirectory)
{
    EXPECT_EQ(QDir::currentPath(), m_savedDir);
    EXPECT_EQ(M7310::IsFuyoAvailable(), present());
    EXPECT_EQ(m_doc->GetRecord().FuyoCollection.get() != nullptr, present());
}

TEST_P(DependentsTest, DependentsSurviveRegistrationAndLoading)
{
    // Rows the employee already has: kept through an update whatever the library.
    MasterWriter w(m_path);
    MasterWriter::Period p;
    p.start = 20200101;
    p.code = QStringLiteral("0001");
    p.soshikiKey = m_soshiki;
    p.values = {{QStringLiteral("EmployeeLastName"), Variant("山田")},
                {QStringLiteral("EmployeeName"), Variant("山田")},
                {QStringLiteral("EmployeeGender"), Variant(qint32(1))},
                {QStringLiteral("EmployeeCondition"), Variant(qint32(1))}};
    p.dependents = {{{QStringLiteral("FuyoSeq"), Variant(qint32(1))},
                     {QStringLiteral("FuyoName"), Variant("山田　一郎")},
                     {QStringLiteral("FuyoKind"), Variant(qint32(2))},
                     {QStringLiteral("FuyoRemark"), Variant("メモ")}}};
    w.AddEmployee({p});
    open(QStringLiteral("0001"));

    // A copy, so the edits below leave the document's record alone and IsChanged has something to
    // compare with.
    CDisplayInfo page = m_doc->GetRecord();
    if (present()) {
        ASSERT_EQ(page.FuyoCollection->Count(), 1);
        EXPECT_EQ(page.FuyoCollection->Member(0).firstName, QStringLiteral("一郎"));
        EXPECT_EQ(page.FuyoCollection->Member(0).remark, QStringLiteral("メモ"));
        ASSERT_TRUE(
            page.FuyoCollection->Add(member(FuyoMember::Spouse, u"山田", u"花子", 19850303)));
        EXPECT_TRUE(m_doc->IsChanged(page));
    } else {
        EXPECT_EQ(page.FuyoCollection.get(), nullptr);
        ASSERT_NE(page.FuyoRecordset, nullptr);
        EXPECT_EQ(page.FuyoRecordset->recordCount(), 1);
    }
    page.EmployeeTel = QStringLiteral("03-5");
    ASSERT_TRUE(m_doc->Register(page, false, false));
    ASSERT_EQ(m_log.registrations.size(), 1);
    ASSERT_NE(m_log.registrations.first().dependents, nullptr);
    // With the library, the stored row and the added spouse make 2; without it, the 1 stored row
    // is passed on untouched.
    EXPECT_EQ(m_log.registrations.first().dependents->recordCount(), present() ? 2 : 1);

    // Emptied first, so that the checks below look at a record opened anew.
    m_doc->SetMode(CM7310Doc::ModeEmpty);
    open(QStringLiteral("0001"));
    const CDisplayInfo &loaded = m_doc->GetRecord();
    EXPECT_EQ(loaded.EmployeeTel, QStringLiteral("03-5"));
    EXPECT_EQ(loaded.FuyoRecordset->recordCount(), present() ? 2 : 1);
    if (present()) {
        EXPECT_TRUE(loaded.FuyoCollection->IsSame(page.FuyoCollection.get()));
        // The spouse was added second but comes back as the first member, ahead of the row that
        // was already stored.
        EXPECT_EQ(loaded.FuyoCollection->Member(0),
                  member(FuyoMember::Spouse, u"山田", u"花子", 19850303));
        EXPECT_FALSE(m_doc->IsChanged(page));
    }
}

TEST_P(DependentsTest, NewEmployeeWithDependents)
{
    // True means the code is still free, which starts a new employee.
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0100")));
    CDisplayInfo r = validRecord();
    if (present()) {
        ASSERT_TRUE(r.FuyoCollection->Add(member(FuyoMember::Relative, u"山田", u"次郎", 20100101)));
    }
    ASSERT_TRUE(r.CheckData(20240401));
    ASSERT_TRUE(m_doc->Register(r, false, false));
    open(QStringLiteral("0100"));
    if (present()) {
        ASSERT_EQ(m_doc->GetRecord().FuyoCollection->Count(), 1);
        EXPECT_EQ(m_doc->GetRecord().FuyoCollection->Member(0),
                  member(FuyoMember::Relative, u"山田", u"次郎", 20100101));
    } else {
        // Without dependents the loaded recordset is there but has no rows; it is not null.
        EXPECT_EQ(m_doc->GetRecord().FuyoRecordset->recordCount(), 0);
    }
}

// Relation text, occupation, address and remark share one column: each at the dialog's full
// width, wide characters only, the packed value is far past the column's nominal 40 and must
// still be stored and read back whole on either back end.
TEST_P(DependentsTest, DependentWithEveryPackedFieldAtFullWidthIsStoredWhole)
{
    // There is no collection to fill in the other two cases, and the lines below would dereference
    // null.
    if (!present())
        return;
    ASSERT_TRUE(m_doc->LookupCode(QStringLiteral("0100")));
    CDisplayInfo r = validRecord();
    FuyoMember m = member(FuyoMember::Relative, u"山田", u"次郎", 20100101);
    m.lastName = QString(FuyoMembers::NameWidth, u'髙');
    m.firstName = QString(FuyoMembers::NameWidth, u'吉');
    m.lastKana = QString(FuyoMembers::KanaWidth, u'ヴ');
    m.firstKana = QString(FuyoMembers::KanaWidth, u'ヶ');
    m.relationText = QString(FuyoMembers::RelationWidth, u'孫');
    m.occupation = QString(FuyoMembers::OccupationWidth, u'職');
    m.address = QString(FuyoMembers::AddressWidth, u'住');
    m.remark = QString(FuyoMembers::RemarkWidth, u'備');
    ASSERT_TRUE(r.FuyoCollection->Add(m));
    ASSERT_TRUE(r.CheckData(20240401));
    ASSERT_TRUE(m_doc->Register(r, false, false));
    m_doc->SetMode(CM7310Doc::ModeEmpty);
    open(QStringLiteral("0100"));
    ASSERT_EQ(m_doc->GetRecord().FuyoCollection->Count(), 1);
    EXPECT_EQ(m_doc->GetRecord().FuyoCollection->Member(0), m);
    const RecordsetPtr &rows = m_doc->GetRecord().FuyoRecordset;
    ASSERT_NE(rows, nullptr);
    // Four values and the three places between them: 10 + 20 + 40 + 40 + 3 = 113 characters.
    EXPECT_EQ(rows->value(QStringLiteral("FuyoRemark")).toString().size(), 10 + 20 + 40 + 40 + 3);
}

TEST_P(DependentsTest, CollectionCheckWithAMessageFocusesTheList)
{
    CDisplayInfo r = validRecord();
    if (!present()) {
        EXPECT_TRUE(r.CheckData(20240401)); // nothing to check without the library
        return;
    }
    // The empty last name is what the collection's own check has to object to.
    r.FuyoCollection->Add(member(FuyoMember::Relative, u"", u"次郎", 0));
    try {
        r.CheckData(20240401);
        ADD_FAILURE() << "no exception";
    } catch (const CInvalidException &e) {
        EXPECT_EQ(e.ControlId(), M7310::FocusIds::IDC_FUYOLIST);
        EXPECT_FALSE(e.Message().isEmpty());
    }
    // Fields before the dependents still fail first.
    r.EmployeeEMail = QString(51, u'a');
    // The bad dependent is still in the record, so two errors compete; the different control id
    // shows that the 51-character mail address was reached first.
    try {
        r.CheckData(20240401);
        ADD_FAILURE() << "no exception";
    } catch (const CInvalidException &e) {
        EXPECT_EQ(e.ControlId(), 19029);
    }
}

TEST_P(DependentsTest, CopiesNeverShareTheCollection)
{
    CDisplayInfo a = validRecord();
    CDisplayInfo b;
    b = a;
    EXPECT_TRUE(a.IsSame(b));
    if (!present())
        return;
    // Compared only with the library present, since two null pointers would be equal.
    EXPECT_NE(a.FuyoCollection.get(), b.FuyoCollection.get());
    b.FuyoCollection->Add(member(FuyoMember::Relative, u"山田", u"次郎", 0));
    EXPECT_EQ(a.FuyoCollection->Count(), 0);
    EXPECT_FALSE(a.IsSame(b));
    CDisplayInfo withoutCollection;
    withoutCollection.FuyoCollection.Release();
    b = withoutCollection; // a null collection leaves the target's as it was
    EXPECT_EQ(b.FuyoCollection->Count(), 1);
}

// A record without a collection counts as one without dependents; the payment
// members after the dependents are still compared.
TEST_P(DependentsTest, ComparisonWithoutACollectionStillComparesThePaymentMembers)
{
    if (!present())
        return;
    const CDisplayInfo a = validRecord();
    CDisplayInfo b = validRecord();
    b.FuyoCollection.Release();
    // Asked in both directions, because the null collection may be on either side of the
    // comparison.
    EXPECT_TRUE(a.IsSame(b));
    EXPECT_TRUE(b.IsSame(a));
    b.EmployeeFmAccountNo = QStringLiteral("1234567");
    EXPECT_FALSE(a.IsSame(b));
    EXPECT_FALSE(b.IsSame(a));
    b.EmployeeFmAccountNo.clear();
    CDisplayInfo c = validRecord();
    // One dependent against no collection must differ, unlike the empty collection above.
    c.FuyoCollection->Add(member(FuyoMember::Relative, u"山田", u"次郎", 0));
    EXPECT_FALSE(c.IsSame(b));
    EXPECT_FALSE(b.IsSame(c));
}

// The generator's text ends the test name, as in
// Table/DependentsTest.NewEmployeeWithDependents/Present, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table,
    DependentsTest,
    ::testing::Values(Companion::Unset, Companion::MissingFile, Companion::Present),
    [](const auto &info) {
        return std::string(info.param == Companion::Unset         ? "BinKyuUnset"
                           : info.param == Companion::MissingFile ? "FileMissing"
                                                                  : "Present");
    });

} // namespace
