/*
 * Checks what the change history records for writes made through the employee master, and that
 * refused or undone writes leave no entry. Tests write employee "0001" through the fixture's
 * write, read the entries back by code, newest first, and look up a line by its column name. Two
 * tables of cases cover the kinds of operation and the naming of deposit kinds; the single tests
 * cover dependents, images, date bounds, rollback and masked values. An update has to present the
 * current update time, so the fixture reads it again before each one.
 */
#include "componentfixture.h"

#include "suite/components/historyfields.h"
#include "suite/components/historyrecorder.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/screenregistration.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

using Edit = std::function<
    void(const RecordsetPtr &emp, const RecordsetPtr &deps, const RecordsetPtr &bank)>;

// The writes all use code "0001" and the organisation m_sales, so a test states just the name, the
// start date and, through an Edit, what else differs.
class ChangeHistoryTest : public ComponentTest
{
protected:
    // A registration through the component as the document makes it; key 0 registers a new
    // employee.
    qint32 write(qint32 key, const QString &lastName, qint32 start, const Edit &edit = {})
    {
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        auto deps = QmxSchema::CreateDependentsRecordset();
        auto bank = Recordset::create(QmxSchema::BankTransferFields());
        fill(emp, partner, contact, {QStringLiteral("0001"), lastName});
        // Runs after fill, so the edit can set further fields on the current employee row, and
        // before the registration is built, so rows it adds to deps or bank are included.
        if (edit)
            edit(emp, deps, bank);
        // A bank recordset the edit left alone is passed as null, so the registration carries no
        // account. deps is passed even when empty, which is how a later write takes a dependent
        // away.
        if (bank->isEmpty())
            bank = nullptr;
        const EmployeeRegistration registration
            = screenRegistration(emp, partner, start, contact, deps, bank, m_sales);
        Variant result;
        if (key == 0) {
            master()->RegisterNewEmployee(registration, result);
            return result.toInt32();
        }
        // These two fields are set after the registration was built, which relies on the
        // registration referring to this same recordset. They have to be in place before
        // RegisterEmployeeUpdate is called.
        emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
        emp->setValue(QStringLiteral("EmployeeUpdateTime"), updateTime(key));
        master()->RegisterEmployeeUpdate(registration, result);
        return key;
    }

    // A version can be read just for a date the employee has, so the start of the first listed
    // period is used. The employee must still have a period, and the recordset is expected to
    // stand on its first row as returned.
    Variant updateTime(qint32 key)
    {
        auto periods = master()->ReadPeriods(key);
        const qint32 start = periods->value(QStringLiteral("HMstStartDate")).toInt32();
        return master()->ReadVersion(key, start)->value(QStringLiteral("EmployeeUpdateTime"));
    }

    // A new reader is made for each call, so the entries reflect the writes done up to that
    // moment.
    QList<ChangeEntry> history(const QString &code = QStringLiteral("0001"))
    {
        return m_factory->CreateChangeHistory()->ReadByCode(code);
    }

    // Returns null when the entry has no line for the column, which tests also use to show that a
    // field did not change. The pointer leads into e.lines, so the list holding the entry must
    // outlive it; a call on a temporary history() result would leave it dangling.
    static const ChangeLine *line(const ChangeEntry &e, const QString &column)
    {
        for (const ChangeLine &l : e.lines) {
            if (l.column == column)
                return &l;
        }
        return nullptr;
    }
};

// Leaves the new row current after update, so an edit can set one more field on it, as the deposit
// kind test does.
void setBank(const RecordsetPtr &bank, const QString &accountNo)
{
    bank->addNew();
    bank->setValue(QStringLiteral("FmBankCode"), Variant("0001"));
    bank->setValue(QStringLiteral("FmBankBranchCode"), Variant("001"));
    bank->setValue(QStringLiteral("FmAccountNo"), Variant(accountNo));
    bank->update();
}

// ---- One entry per operation ---------------------------------------------------------

struct OperationCase
{
    // Used as the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char *name;
    // Employee 0001 "初版" from 20200101, "二版" from 20210101, then the operation.
    std::function<void(ChangeHistoryTest &, IEmployeeMaster &, qint32 key)> act;
    // The expected operation, old value and new value are UTF-8 text, turned into QString with
    // fromUtf8 before they are compared.
    const char *operation;
    qint32 period;
    const char *column; // a line the entry must have
    const char *oldValue;
    const char *newValue;
    // More than 1 when the act itself takes several operations. The entry checked is then the
    // newest one.
    int added = 1; // entries the act leaves
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it,
// messages would show the raw bytes of the struct.
void PrintTo(const OperationCase &c, std::ostream *os)
{
    *os << c.name;
}

// The using declarations make write and updateTime public, because the lambdas in the table lie
// outside the class and could not call the protected members.
class Operations
    : public ChangeHistoryTest
    , public ::testing::WithParamInterface<OperationCase>
{
public:
    // Passes itself as a ChangeHistoryTest, the type OperationCase can name, since that struct is
    // declared before this class. The lambdas cast it back to Operations, which holds because the
    // object is one.
    void act(qint32 key) { GetParam().act(*this, *master(), key); }
    using ChangeHistoryTest::updateTime;
    using ChangeHistoryTest::write;
};

TEST_P(Operations, LeaveOneEntryWithTheirLines)
{
    const OperationCase &c = GetParam();
    const qint32 key = write(0, QStringLiteral("初版"), 20200101);
    // Starting a year later, this leaves two periods: 初版 up to the end of 2020 and 二版 from
    // 20210101 without an end. The old values in the table follow from this state.
    write(key, QStringLiteral("二版"), 20210101);
    // Counted before the act, so the entries of the two writes above do not enter the check.
    // Continuation must add 2, the other cases 1.
    const int before = int(history().size());
    act(key);
    // Read under "0001" for every case, so the entry of a code change must be found by the old
    // code and that of a whole deletion after the employee is gone.
    const QList<ChangeEntry> entries = history(QStringLiteral("0001"));
    ASSERT_EQ(entries.size(), before + c.added);
    const ChangeEntry &e = entries.first(); // newest first
    EXPECT_EQ(e.operation, QString::fromUtf8(c.operation));
    EXPECT_EQ(e.employeeKey, key);
    EXPECT_EQ(e.periodStart, c.period);
    const ChangeLine *l = line(e, QString::fromLatin1(c.column));
    // Stops the test here, as the checks below dereference the line.
    ASSERT_NE(l, nullptr) << c.column;
    EXPECT_EQ(l->oldValue, QString::fromUtf8(c.oldValue));
    EXPECT_EQ(l->newValue, QString::fromUtf8(c.newValue));
    EXPECT_FALSE(l->label.isEmpty());
}

// The cases start from the two periods set up in the test and differ in where their date falls: on
// a period's start, inside a period, on the employee's first day, or on the day after its end.
INSTANTIATE_TEST_SUITE_P(
    Table,
    Operations,
    ::testing::Values(
        OperationCase{"UpdateInPlace",
                      [](ChangeHistoryTest &t, IEmployeeMaster &, qint32 key) {
                          // 20210101 is the start of the second period, so its version is changed
                          // in place and no period is added.
                          static_cast<Operations &>(t).write(key, QStringLiteral("改"), 20210101);
                      },
                      "更新",
                      20210101,
                      "EmployeeLastName",
                      "二版",
                      "改"},
        OperationCase{"NewPeriodInside",
                      [](ChangeHistoryTest &t, IEmployeeMaster &, qint32 key) {
                          // 20220401 lies inside the open second period, so a new period starts
                          // there. The old value is the name in force on that date, 二版 and not 初版.
                          static_cast<Operations &>(t).write(key, QStringLiteral("三版"), 20220401);
                      },
                      "履歴登録",
                      20220401,
                      "EmployeeLastName",
                      "二版",
                      "三版"},
        OperationCase{"CodeChange",
                      [](ChangeHistoryTest &t, IEmployeeMaster &m, qint32 key) {
                          // The date is the employee's first day, so the new code holds for both
                          // periods. The update time must be the current one, hence the call back
                          // into the fixture.
                          m.ChangeEmployeeCode(key,
                                               QStringLiteral("0002"),
                                               20200101,
                                               QStringLiteral("PC"),
                                               QStringLiteral("M7310"),
                                               999,
                                               static_cast<Operations &>(t).updateTime(key));
                      },
                      "コード変更",
                      20200101,
                      "EmployeeCode",
                      "0001",
                      "0002"},
        OperationCase{"DeletionFromADate",
                      [](ChangeHistoryTest &, IEmployeeMaster &m, qint32 key) {
                          // The employee ends on the day before the given date, so 20230101 gives
                          // 2022/12/31. Nothing after the ～ in the old value means an open end,
                          // and the start shown is the employee's first day, not that of the
                          // second period.
                          m.DeleteEmployee(key,
                                           20230101,
                                           QStringLiteral("PC"),
                                           QStringLiteral("M7310"),
                                           999);
                      },
                      "期間削除",
                      20230101,
                      "EmployeeEndDate",
                      "2020/01/01 ～ ",
                      "2020/01/01 ～ 2022/12/31"},
        OperationCase{"WholeDeletion",
                      [](ChangeHistoryTest &, IEmployeeMaster &m, qint32 key) {
                          // Deleting from the first day leaves no period, so the entry is a
                          // deletion of the whole employee and the new value is a fixed text
                          // instead of a date range.
                          m.DeleteEmployee(key,
                                           20200101,
                                           QStringLiteral("PC"),
                                           QStringLiteral("M7310"),
                                           999);
                      },
                      "削除",
                      20200101,
                      "EmployeeStartDate",
                      "2020/01/01 ～ ",
                      "（削除）"},
        OperationCase{"Continuation",
                      [](ChangeHistoryTest &t, IEmployeeMaster &m, qint32 key) {
                          // Ends the employee on 20221231, so that the write below starts on the
                          // very next day and continues the same key. Both steps are recorded, and
                          // the old value 二版 is the last name before the end.
                          m.DeleteEmployee(key,
                                           20230101,
                                           QStringLiteral("PC"),
                                           QStringLiteral("M7310"),
                                           999);
                          static_cast<Operations &>(t).write(key, QStringLiteral("再"), 20230101);
                      },
                      "継続登録",
                      20230101,
                      "EmployeeLastName",
                      "二版",
                      "再",
                      2}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ChangeHistoryTest, NewEmployeeRecordsItsFieldsAndWhoWhereWhen)
{
    write(0, QStringLiteral("甲"), 20200101);
    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 1);
    const ChangeEntry &e = entries.first();
    EXPECT_EQ(e.operation, QStringLiteral("新規登録"));
    EXPECT_EQ(e.code, QStringLiteral("0001"));
    const ChangeLine *name = line(e, QStringLiteral("EmployeeLastName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->label, QStringLiteral("姓"));
    EXPECT_EQ(name->newValue, QStringLiteral("甲"));
    // The registration holds the organisation's key, m_sales, but the history shows its code and
    // name, "110 営業部".
    const ChangeLine *org = line(e, QStringLiteral("EmployeeSoshikiOldID"));
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(org->newValue, QStringLiteral("110 営業部"));
    EXPECT_EQ(line(e, QStringLiteral("EmployeeTel")), nullptr); // unchanged: empty
    EXPECT_EQ(e.place, HistoryRecorder::Place());
    // Checks just the form, such as 2024-01-31 09:05:07, since the moment of the write is not
    // known to the test.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(e.when)
                    .hasMatch())
        << e.when.toStdString();
    // On a server the name recorded is the login of the database session, so the test asks the
    // server for it over a connection of its own. With the embedded file there is no such login,
    // and HistoryRecorder::Login gives the name.
    if (QmxTest::OnServer()) {
        AreaDatabase db(m_path, QStringLiteral("test"));
        Statement st = db.prepare("SELECT session_user");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(e.who, st.text(0));
    } else {
        EXPECT_EQ(e.who, HistoryRecorder::Login());
    }
}

TEST_F(ChangeHistoryTest, RefusedChangeLeavesNoEntry)
{
    const qint32 key = write(0, QStringLiteral("甲"), 20200101);
    auto emp = QmxSchema::CreateEmployeeRecordset();
    auto partner = QmxSchema::CreatePartnerRecordset();
    auto contact = QmxSchema::CreateContactRecordset();
    // The recordsets are filled here and not through write, which would put the current update
    // time in place and so could not be refused as stale.
    fill(emp, partner, contact, {QStringLiteral("0001"), QStringLiteral("乙")});
    emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
    emp->setValue(QStringLiteral("EmployeeUpdateTime"), Variant(1.0)); // stale
    Variant result;
    EXPECT_THROW(master()->RegisterEmployeeUpdate(screenRegistration(emp, partner, 20200101, contact),
                                                  result),
                 ComError);
    // The one entry is that of the registration at the top of the test.
    EXPECT_EQ(history().size(), 1);
}

TEST_F(ChangeHistoryTest, ChangeIsUndoneWhenItsHistoryCannotBeWritten)
{
    const qint32 key = write(0, QStringLiteral("甲"), 20200101);
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        // With a table of the history out of the way the entry cannot be stored, so the update
        // must fail as a whole. The block closes this connection before the component writes.
        db.exec("ALTER TABLE ChangeCode RENAME TO ChangeCodeGone");
    }
    EXPECT_THROW(write(key, QStringLiteral("乙"), 20200101), ComError);
    // The old name shows that the employee's row was rolled back together with the entry.
    EXPECT_EQ(nameAt(key, 20200101), QStringLiteral("甲"));
    EXPECT_THROW(write(0, QStringLiteral("丙"), 20200101), ComError); // 0001 is held anyway
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        db.exec("ALTER TABLE ChangeCodeGone RENAME TO ChangeCode");
    }
    // The same write goes through once the table is back, so the failure above came from the
    // history alone. The two entries are the first registration and this update; the failed
    // attempts left none.
    write(key, QStringLiteral("乙"), 20200101);
    EXPECT_EQ(nameAt(key, 20200101), QStringLiteral("乙"));
    EXPECT_EQ(history().size(), 2);
}

TEST_F(ChangeHistoryTest, DeletedEmployeeKeepsItsHistory)
{
    const qint32 key = write(0, QStringLiteral("甲"), 20200101);
    write(key, QStringLiteral("乙"), 20200101);
    // Deletes from the first day, so the employee itself is gone, yet its three entries can still
    // be read by code, the deletion first.
    master()->DeleteEmployee(key, 20200101, QStringLiteral("PC"), QStringLiteral("M7310"), 999);
    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries.at(0).operation, QStringLiteral("削除"));
    EXPECT_EQ(entries.at(1).operation, QStringLiteral("更新"));
    EXPECT_EQ(entries.at(2).operation, QStringLiteral("新規登録"));
}

TEST_F(ChangeHistoryTest, DependentsAreComparedMemberByMember)
{
    // Returns an Edit that adds one dependent. It captures the bare pointer, which is enough
    // because the names passed are string literals and outlive the calls.
    auto dependent = [](const char *name) {
        return [name](const RecordsetPtr &, const RecordsetPtr &deps, const RecordsetPtr &) {
            deps->addNew();
            // The sequence number stays 1 in both writes, so the two rows count as the same member
            // and their fields are compared with each other.
            deps->setValue(QStringLiteral("FuyoSeq"), Variant(qint32(1)));
            deps->setValue(QStringLiteral("FuyoName"), Variant(QString::fromUtf8(name)));
            deps->setValue(QStringLiteral("FuyoBirthday"), Variant(qint32(20100505)));
            deps->update();
        };
    };
    const qint32 key = write(0, QStringLiteral("甲"), 20200101, dependent("花子"));
    write(key, QStringLiteral("甲"), 20200101, dependent("華子"));
    // Without an edit the dependents recordset is empty, so this write removes the member.
    write(key, QStringLiteral("甲"), 20200101);
    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 3);
    const ChangeEntry &renamed = entries.at(1);
    // The birthday is equal in both writes and leaves no line, so the changed name is the single
    // one.
    ASSERT_EQ(renamed.lines.size(), 1);
    EXPECT_EQ(renamed.lines.first().label, QStringLiteral("扶養家族1 氏名"));
    EXPECT_EQ(renamed.lines.first().oldValue, QStringLiteral("花子"));
    EXPECT_EQ(renamed.lines.first().newValue, QStringLiteral("華子"));
    // The column carries the member's number before the field name, Fuyo1 for sequence number 1.
    // The stored 20100505 is shown as 2010/05/05, and the new value is empty because the member
    // was removed.
    const ChangeLine *born = line(entries.at(0), QStringLiteral("Fuyo1.FuyoBirthday"));
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->oldValue, QStringLiteral("2010/05/05"));
    EXPECT_EQ(born->newValue, QString());
}

TEST_F(ChangeHistoryTest, ImagesAreRecordedBySizeAndHash)
{
    auto images = m_factory->CreateImageStore();
    // The two contents differ in length, 15 and 16 bytes, so the sizes in the history tell which
    // image a line speaks of.
    const qint32 first = images->StoreImageData(0, Variant::fromBytes("PHOTO-BYTES-ONE"));
    const qint32 second = images->StoreImageData(0, Variant::fromBytes("PHOTO-BYTES-TWO!"));
    // Makes an Edit that puts the image number on the employee row. Number 0 stands for no image,
    // so photo(0) removes the one registered before.
    auto photo = [](qint32 number) {
        return [number](const RecordsetPtr &emp, const RecordsetPtr &, const RecordsetPtr &) {
            emp->setValue(QStringLiteral("EmployeeImgID1"), Variant(number));
        };
    };
    const qint32 key = write(0, QStringLiteral("甲"), 20200101, photo(first));
    write(key, QStringLiteral("甲"), 20200101, photo(second));
    write(key, QStringLiteral("甲"), 20200101, photo(0));
    const QList<ChangeEntry> e = history();
    ASSERT_EQ(e.size(), 3);
    // Entries come newest first, so index 2 is the first write, which added the image, and index 0
    // the last, which removed it.
    const ChangeLine *added = line(e.at(2), QStringLiteral("EmployeeImgID1"));
    const ChangeLine *replaced = line(e.at(1), QStringLiteral("EmployeeImgID1"));
    const ChangeLine *removed = line(e.at(0), QStringLiteral("EmployeeImgID1"));
    ASSERT_TRUE(added && replaced && removed);
    EXPECT_TRUE(added->newValue.startsWith(QStringLiteral("追加 15 バイト SHA-256 ")))
        << added->newValue.toStdString();
    EXPECT_TRUE(replaced->newValue.startsWith(QStringLiteral("差し替え 16 バイト")));
    EXPECT_TRUE(replaced->oldValue.startsWith(QStringLiteral("15 バイト")));
    EXPECT_EQ(removed->newValue, QStringLiteral("削除"));
    // Both contents begin with PHOTO, so finding that word in a line would mean image data had
    // been copied into the history.
    for (const ChangeEntry &entry : e) {
        for (const ChangeLine &l : entry.lines)
            EXPECT_FALSE(l.oldValue.contains(QStringLiteral("PHOTO"))
                         || l.newValue.contains(QStringLiteral("PHOTO")));
    }
}

TEST_F(ChangeHistoryTest, DateRangeBoundsTheDayOfTheChange)
{
    write(0, QStringLiteral("甲"), 20200101);
    const qint32 today = QmxTools::Today();
    auto reader = m_factory->CreateChangeHistory();
    // Both bounds include their day: with today as first and last date, the entry made today is
    // found.
    EXPECT_EQ(reader->ReadByCode(QStringLiteral("0001"), today, today).size(), 1);
    // A bound of 0 is open. Here there is no first day, and in the next check, which starts
    // tomorrow, no last day.
    EXPECT_EQ(reader->ReadByCode(QStringLiteral("0001"), 0, today).size(), 1);
    EXPECT_TRUE(
        reader->ReadByCode(QStringLiteral("0001"), QmxTools::AddDays(today, 1), 0).isEmpty());
    EXPECT_TRUE(
        reader->ReadByCode(QStringLiteral("0001"), 0, QmxTools::AddDays(today, -1)).isEmpty());
    // A code without any changes gives an empty list and not an error.
    EXPECT_TRUE(reader->ReadByCode(QStringLiteral("9999")).isEmpty());
}

// ---- Codes shown by their names ------------------------------------------------------

// The deposit kind the bank answered is kept as its code; the history names it.
struct AnsweredKindCase
{
    // The kind as it is put into FmAccountKindAnser; shown is the text the history must give for
    // it.
    const char *stored;
    const char16_t *shown;
};

// Adds nothing but the parameter, so the write and lookup helpers come from ChangeHistoryTest.
class AnsweredDepositKind
    : public ChangeHistoryTest
    , public ::testing::WithParamInterface<AnsweredKindCase>
{};

TEST_P(AnsweredDepositKind, IsShownByItsName)
{
    // The first write registers the account without a kind, so the kind appears in the second
    // entry as a change from empty.
    const qint32 key = write(0, QStringLiteral("甲"), 20200101, [](auto &, auto &, auto &bank) {
        setBank(bank, QStringLiteral("7310981"));
    });
    write(key, QStringLiteral("甲"), 20200101, [](auto &, auto &, auto &bank) {
        setBank(bank, QStringLiteral("7310981"));
        // setBank has already called update, but its row is still the current one, so the kind
        // lands on the same account.
        bank->setValue(QStringLiteral("FmAccountKindAnser"), Variant(GetParam().stored));
    });
    const QList<ChangeEntry> entries = history();
    ASSERT_EQ(entries.size(), 2);
    const ChangeLine *kind = line(entries.first(), QStringLiteral("FmAccountKindAnser"));
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->label, QStringLiteral("振込口座 預金種目名"));
    EXPECT_EQ(kind->oldValue, QString());
    EXPECT_EQ(kind->newValue, QString::fromUtf16(GetParam().shown));
}

// The codes 1, 2 and 9 have names. The codes 7 and X have none, and the history must then show the
// stored code itself instead of leaving the value empty.
INSTANTIATE_TEST_SUITE_P(Codes,
                         AnsweredDepositKind,
                         ::testing::Values(AnsweredKindCase{"1", u"普通"},
                                           AnsweredKindCase{"2", u"当座"},
                                           AnsweredKindCase{"9", u"その他"},
                                           AnsweredKindCase{"7", u"7"},
                                           AnsweredKindCase{"X", u"X"}));

// ---- Values kept only masked ---------------------------------------------------------

TEST_F(ChangeHistoryTest, AccountNumberAndNamedFieldsAreNeverKeptWhole)
{
    // The setting names further columns to mask. It lists just EmployeeTel, so the checks on the
    // account number show that FmAccountNo is masked without being named.
    MasterWriter(m_path).SetSetting(QString::fromLatin1(HistoryFields::SecretColumnsSetting),
                                    Variant(QStringLiteral("EmployeeTel")));
    const QStringList accounts{QStringLiteral("7310981"),
                               QStringLiteral("7310982"),
                               QStringLiteral("7310983")};
    const QStringList phones{QStringLiteral("03-9876-1201"),
                             QStringLiteral("03-9876-1202"),
                             QStringLiteral("03-9876-1203")};
    // With key 0 the first round registers the employee; write returns the key, and the next two
    // rounds update it with the next account and phone.
    qint32 key = 0;
    for (int i = 0; i < 3; ++i) {
        const QString account = accounts.at(i);
        const QString phone = phones.at(i);
        key = write(key,
                    QStringLiteral("甲"),
                    20200101,
                    [&](const RecordsetPtr &, const RecordsetPtr &, const RecordsetPtr &bank) {
                        setBank(bank, account);
                    });
        // the phone goes through the contact recordset: register it the same way
        auto emp = QmxSchema::CreateEmployeeRecordset();
        auto partner = QmxSchema::CreatePartnerRecordset();
        auto contact = QmxSchema::CreateContactRecordset();
        fill(emp,
             partner,
             contact,
             {QStringLiteral("0001"), QStringLiteral("甲"), {}, 0, 0, 1, 1, phone});
        emp->setValue(QStringLiteral("EmployeeOldID"), Variant(key));
        // Read again here, because the write just above may have changed the update time.
        emp->setValue(QStringLiteral("EmployeeUpdateTime"), updateTime(key));
        auto bank = Recordset::create(QmxSchema::BankTransferFields());
        // Repeats the account that write has just stored, so the phone is the value that this
        // registration newly brings.
        setBank(bank, account);
        Variant result;
        master()->RegisterEmployeeUpdate(
            screenRegistration(emp, partner, 20200101, contact, nullptr, bank, m_sales), result);
    }
    const QList<ChangeEntry> entries = history();
    bool sawAccount = false, sawPhone = false;
    for (const ChangeEntry &e : entries) {
        for (const ChangeLine &l : e.lines) {
            // Each old and new value is searched for all six numbers, whichever column it belongs
            // to.
            for (const QString &secret : accounts + phones) {
                EXPECT_FALSE(l.oldValue.contains(secret) || l.newValue.contains(secret))
                    << l.label.toStdString();
            }
            // An old value is present once one account replaces another, so the first registration
            // is passed over. The numbers that follow end in 82 and 83, so the text with the last
            // two digits begins with 末尾 8 in both cases.
            if (l.column == QStringLiteral("FmAccountNo") && !l.oldValue.isEmpty()) {
                sawAccount = true;
                EXPECT_TRUE(l.newValue.startsWith(QStringLiteral("変更（末尾 8")))
                    << l.newValue.toStdString();
            }
            // One line must carry the last two digits of the second phone, 02 from 03-9876-1202.
            // The flag keeps a match found in an earlier line.
            if (l.column == QStringLiteral("EmployeeTel"))
                sawPhone = sawPhone || l.newValue == QStringLiteral("変更（末尾 02）");
        }
    }
    // Without these two checks the loop would also pass on a history that had no such lines at
    // all.
    EXPECT_TRUE(sawAccount);
    EXPECT_TRUE(sawPhone);
    if (QmxTest::OnServer())
        return; // the server's files are the server's
    // The earlier values are nowhere in the file, nor in its write-ahead log.
    m_master.reset();
    // The master was released first, then the factory, so that their connections do not hold the
    // log back when it is folded in below.
    m_factory.reset();
    {
        AreaDatabase db(m_path, QStringLiteral("test"));
        // Moves the content of the write-ahead log into the database file and cuts the log to zero
        // length, so the search below meets the state after the last write.
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // Every file of the suite home: the database, its log and the settings.
    QByteArray bytes;
    // Hidden files and subfolders are included, so a file a component leaves anywhere below the
    // home is searched as well.
    QDirIterator files(m_home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int read = 0;
    while (files.hasNext()) {
        QFile f(files.next());
        if (f.open(QIODevice::ReadOnly)) {
            bytes += f.readAll();
            ++read;
        }
    }
    // Makes sure that the database lies below the folder just read; otherwise the search would
    // prove nothing about it.
    ASSERT_TRUE(m_path.startsWith(m_home.path()));
    ASSERT_GT(read, 1);
    // Just the first two accounts and phones are searched for. The third of each is the employee's
    // current value and so may be in the database.
    for (const QString &secret : accounts.mid(0, 2) + phones.mid(0, 2)) {
        // The same digits are looked for as UTF-8 and as UTF-16 in the machine's byte order, since
        // text may be stored either way. A QChar takes two bytes, so a seven-digit account makes
        // 14.
        const QByteArray utf16(reinterpret_cast<const char *>(secret.utf16()), secret.size() * 2);
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString();
        EXPECT_FALSE(bytes.contains(utf16)) << secret.toStdString();
    }
}

} // namespace
