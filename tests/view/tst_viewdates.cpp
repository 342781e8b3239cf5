// The dates of the basic-information page at registration: whatever the clerk typed in full
// is either stored exactly or refused with the date's own message and nothing written, for
// 登録, 履歴登録 and the Yes of the question whether to save before leaving, in era and
// Western form.
#include "tests/view/viewfixture.h"

#include "tests/common/dialogkeys.h"

namespace {

using QmxTest::ViewTest;
using namespace QmxTest;

// The command that run() sends. With SaveBeforeNext the save question comes up first, so a refusal
// is the second message box there and the first in the other two.
enum class Path { Regist, RegistAs, SaveBeforeNext };
enum class Date { Birth, Enter, Retire };

// Cannot be mistaken for a stored date, because those are positive numbers built as year, month
// and day, such as 19920229.
constexpr int Refused = -1;

struct DateCase
{
    const char *name;
    Path path;
    Date date;
    // Also read by SetUp(), where a negative value switches the whole screen to Western form
    // before it opens.
    int era;              // position in the era list; -1: Western form
    const char16_t *year; // as typed
    const char16_t *month;
    const char16_t *day;
    int stored; // the Western date stored, or Refused
};

// GoogleTest finds this through the namespace of DateCase, so it has to stay beside the type; a
// failing case is then printed by its name and not as raw bytes.
void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << c.name;
}

struct CellNames
{
    const char *grid;
    // Put before GENGO, YEAR, MONTH and DAY to make the cell's id: ENTER gives ENTERYEAR.
    const char *prefix;
    const char16_t *message;
    const char *column;
};

CellNames namesOf(Date date)
{
    switch (date) {
    case Date::Birth:
        return {"IDC_PERSONAL", "", u"生年月日が不正です。", "EmployeeBirthday"};
    case Date::Enter:
        return {"IDC_CAREER", "ENTER", u"入社日が不正です。", "EmployeeEnterDate"};
    case Date::Retire:
        // Leaves the switch for the return below, so the function ends in a return for any value.
        // Without a default label the compiler can warn when a new enumerator has no case.
        break;
    }
    return {"IDC_CAREER", "RETIRE", u"退職日が不正です。", "EmployeeRetireDate"};
}

class DateAtRegistration
    : public ViewTest
    , public ::testing::WithParamInterface<DateCase>
{
protected:
    // The employee that the cases edit. The demo data must hold it, since the test needs ModeEdit
    // once it is typed.
    static constexpr const char *Code = "000003";

    void SetUp() override
    {
        // The setting needs the database that prepare() provides and must be written before
        // openScreen(), so that the screen starts in the form of the case. Era cases write nothing
        // and rely on the prepared setting; the test checks this through DateForm().
        prepare();
        if (GetParam().era < 0)
            MasterWriter(area->databasePath())
                .SetSetting(QStringLiteral("DateForm"), Variant(qint32(0)));
        openScreen();
    }

    CQmxTbl2 *grid(const char *name) const
    {
        // Searches the basic page only, so FocusPage(0) must not be null; the test asserts that
        // before a cell is touched.
        return view->FocusPage(0)->findChild<CQmxTbl2 *>(QLatin1String(name));
    }

    // A combo cell set with the keys: Home, then Down to the position.
    void chooseInCell(const char *gridName, const QString &cell, int position)
    {
        CQmxTbl2 *g = grid(gridName);
        activate();
        g->setFocus(Qt::OtherFocusReason);
        g->SetCurrentCell(0, cell);
        flush();
        QWidget *editor = g->editor();
        // ASSERT_ macros return without a value, so this helper has to stay void. They leave the
        // helper only, not the test that called it.
        ASSERT_NE(editor, nullptr) << qPrintable(cell);
        // Home makes the result independent of what the cell showed before: three Down presses
        // then end on position 3, counted from 0.
        QTest::keyClick(editor, Qt::Key_Home);
        for (int i = 0; i < position; ++i)
            QTest::keyClick(editor, Qt::Key_Down);
        QTest::keyClick(editor, Qt::Key_Tab);
        flush();
    }

    // The date's cells typed as the case gives them.
    void typeDate(const DateCase &c)
    {
        const CellNames n = namesOf(c.date);
        const QString prefix = QLatin1String(n.prefix);
        // Has to come before the era and the numbers, which go into cells that are locked until
        // then.
        if (c.date == Date::Retire)
            chooseInCell("IDC_CAREER", QStringLiteral("COND"), 2); // 退職 unlocks the cells
        if (c.era >= 0)
            chooseInCell(n.grid, prefix + QStringLiteral("GENGO"), c.era);
        // Year, month and day go in as separate texts, so an impossible date such as 2, 2, 30 can
        // be entered. Whether it is a date is left to the command that run() sends.
        editMainCell(n.grid, prefix + QStringLiteral("YEAR"), QString::fromUtf16(c.year));
        editMainCell(n.grid, prefix + QStringLiteral("MONTH"), QString::fromUtf16(c.month));
        editMainCell(n.grid, prefix + QStringLiteral("DAY"), QString::fromUtf16(c.day));
    }

    // The date column of every stored period of the code, in start order.
    QList<int> storedDates(const char *column) const
    {
        // Reads the database file through a connection of its own, so the result is what was
        // stored and not what the screen holds.
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        // A column name cannot be a bound parameter, so it is placed in the text; it comes from
        // the literals in namesOf(). The employee code is bound as ?1.
        Statement st = db.prepare(QStringLiteral("SELECT %1 FROM Employee WHERE EmployeeCode = ?1"
                                                 " ORDER BY EmployeeStartDate")
                                      .arg(QLatin1String(column))
                                      .toUtf8());
        st.bind(1, QString::fromLatin1(Code));
        QList<int> dates;
        while (st.step())
            dates.append(st.int32(0));
        return dates;
    }

    void run(Path path)
    {
        // Drops the boxes from typing the code and the date, so that the positions the test looks
        // at count from the command.
        boxes->clear();
        switch (path) {
        case Path::Regist:
            command(M7310::ID_FILE_REGIST);
            break;
        case Path::RegistAs:
            // A new period from the date the dialog offers (the reference date).
            modals->setRunner(drivenBy([](QDialog &d) { confirm(d); }));
            // The dialog opens while this command runs, so the runner that confirms it must
            // already be set.
            command(M7310::ID_FILE_REGIST_AS);
            break;
        case Path::SaveBeforeNext:
            // The answer is queued first, because the question is asked while the command runs.
            boxes->then(Platform::IDYES);
            command(M7310::ID_NEXT);
            break;
        }
    }
};

} // namespace

TEST_P(DateAtRegistration, StoredExactlyOrRefusedWithItsText)
{
    const DateCase &c = GetParam();
    ASSERT_NE(view->FocusPage(0), nullptr);
    // Guards the set-up: a case with an era needs a nonzero DateForm(), a Western case needs 0.
    // Otherwise the date would be typed into cells of the wrong form.
    ASSERT_EQ(view->DateForm() != 0, c.era >= 0);
    const CellNames n = namesOf(c.date);
    typeCode(QString::fromLatin1(Code));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    // Taken before anything is typed, so a refusal can be proved by an equal list afterwards.
    const QList<int> before = storedDates(n.column);
    typeDate(c);
    run(c.path);
    const QList<int> after = storedDates(n.column);
    if (c.stored == Refused) {
        ASSERT_GE(boxes->count(), 1);
        // Position of the refusal among the boxes: for SaveBeforeNext box 0 is the question and
        // box 1 the refusal, for the others the refusal is box 0.
        const int last = c.path == Path::SaveBeforeNext ? 1 : 0;
        // at() needs a valid position, so the count must be greater than last; the texts that did
        // appear are printed on failure.
        ASSERT_GT(boxes->count(), last) << qPrintable(boxes->texts().join(u'|'));
        EXPECT_EQ(boxes->requests().at(last).text, QString::fromUtf16(n.message));
        EXPECT_EQ(boxes->requests().at(last).style, 64u);
        EXPECT_EQ(after, before) << "nothing written";
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit) << "the employee stays on screen";
        // For SaveBeforeNext this also shows that the move to the next employee did not take
        // place.
        EXPECT_EQ(code()->text(), QString::fromLatin1(Code));
        return;
    }
    // Filters on 不正 because a successful run may show other boxes, such as the save question.
    EXPECT_EQ(boxes->texts().filter(QStringLiteral("不正")), QStringList());
    ASSERT_FALSE(after.isEmpty());
    if (c.path == Path::RegistAs) {
        EXPECT_EQ(after.size(), before.size() + 1) << "a new period";
    }
    // Looks for the date among all periods, because the list has one entry for each and older
    // periods may hold other dates.
    EXPECT_TRUE(after.contains(c.stored)) << "stored exactly";
}

// The u## pastes the prefix onto the literal, so "30" becomes u"30"; year, month and day must
// therefore be plain string literals. Path and Date are qualified here to let the table use bare
// enumerator names.
#define CASE(name, path, date, era, y, m, d, stored) \
    DateCase \
    { \
        name, Path::path, Date::date, era, u##y, u##m, u##d, stored \
    }

// Era positions of the demo company's era table: 2 昭和, 3 平成, 4 令和.
INSTANTIATE_TEST_SUITE_P(
    Table,
    DateAtRegistration,
    ::testing::Values(
        CASE("HeiseiFeb30", Regist, Enter, 3, "2", "2", "30", Refused),
        CASE("HeiseiFeb29CommonYear", Regist, Enter, 3, "3", "2", "29", Refused),
        CASE("HeiseiFeb29LeapYear", Regist, Enter, 3, "4", "2", "29", 19920229),
        CASE("HeiseiApr31", Regist, Enter, 3, "2", "4", "31", Refused),
        CASE("HeiseiMonth13", Regist, Enter, 3, "2", "13", "1", Refused),
        CASE("HeiseiDay0", Regist, Enter, 3, "2", "4", "0", Refused),
        CASE("HeiseiLastDay", Regist, Enter, 3, "31", "4", "30", 20190430),
        CASE("HeiseiAfterItsEnd", Regist, Enter, 3, "31", "5", "1", Refused),
        CASE("Heisei32IsReiwa2", Regist, Enter, 3, "32", "4", "1", Refused),
        CASE("Reiwa2", Regist, Enter, 4, "2", "4", "1", 20200401),
        CASE("ReiwaFirstDay", Regist, Enter, 4, "1", "5", "1", 20190501),
        CASE("WesternFeb30", Regist, Enter, -1, "1990", "2", "30", Refused),
        CASE("WesternFeb29CommonYear", Regist, Enter, -1, "2023", "2", "29", Refused),
        CASE("WesternFeb29LeapYear", Regist, Enter, -1, "2024", "2", "29", 20240229),
        CASE("WesternApr31", Regist, Enter, -1, "2021", "4", "31", Refused),
        CASE("WesternMonth13", Regist, Enter, -1, "2021", "13", "1", Refused),
        CASE("WesternDay0", Regist, Enter, -1, "2021", "4", "0", Refused),
        CASE("WesternPossible", Regist, Enter, -1, "2021", "4", "1", 20210401),
        CASE("BirthShowaFeb30", Regist, Birth, 2, "50", "2", "30", Refused),
        CASE("BirthShowaPossible", Regist, Birth, 2, "50", "2", "28", 19750228),
        CASE("RetireApr31", Regist, Retire, 4, "6", "4", "31", Refused),
        CASE("RetirePossible", Regist, Retire, 4, "6", "3", "31", 20240331),
        CASE("HistoryHeiseiFeb30", RegistAs, Enter, 3, "2", "2", "30", Refused),
        CASE("HistoryWesternApr31", RegistAs, Enter, -1, "2021", "4", "31", Refused),
        CASE("HistoryPossible", RegistAs, Enter, 3, "2", "4", "1", 19900401),
        CASE("SaveHeiseiFeb30", SaveBeforeNext, Enter, 3, "2", "2", "30", Refused),
        CASE("SaveWesternMonth13", SaveBeforeNext, Enter, -1, "2021", "13", "1", Refused),
        CASE("SavePossible", SaveBeforeNext, Enter, -1, "2021", "4", "1", 20210401)),
    [](const auto &info) { return std::string(info.param.name); });

// A new employee with 平成2年2月30日 as entry date is not registered at all.
TEST_F(ViewTest, NewEmployeeWithAnImpossibleEntryDateIsNotRegistered)
{
    // Must not exist in the demo data, or the screen would not enter ModeNew.
    const QString newCode = QStringLiteral("009991");
    typeCode(newCode);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeNew);
    enterNewEmployee();
    auto *career = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_CAREER"));
    ASSERT_NE(career, nullptr);
    // The era cell is left alone below, so the typed 2, 2, 30 means the intended date only while
    // this default holds.
    ASSERT_EQ(career->CellValue(0, QStringLiteral("ENTERGENGO")).toInt(), 3) << "平成 by default";
    editMainCell("IDC_CAREER", QStringLiteral("ENTERYEAR"), QStringLiteral("2"));
    editMainCell("IDC_CAREER", QStringLiteral("ENTERMONTH"), QStringLiteral("2"));
    editMainCell("IDC_CAREER", QStringLiteral("ENTERDAY"), QStringLiteral("30"));
    boxes->clear();
    command(M7310::ID_FILE_REGIST);
    // Compares the whole list, so a second message would fail the test too.
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("入社日が不正です。")});
    EXPECT_EQ(periodsOf(newCode), QList<ViewTest::StoredPeriod>());
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeNew) << "what was typed stays on screen";
    // The day stays 30 as typed and is not moved to a day that exists.
    EXPECT_EQ(career->CellValue(0, QStringLiteral("ENTERDAY")).toLongLong(), 30);
}
