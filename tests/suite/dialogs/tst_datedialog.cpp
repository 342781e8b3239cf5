/*
 * Checks the date dialog by running it modally under a scripted user, and the DateRules functions
 * by calling them directly. A dialog test fills a tagDATECTRLINFO, gives a DialogDriver its script
 * and calls DoModal on a CQMXDCDlg built over that struct. The script acts while the dialog is
 * open, so the driver has to exist before DoModal, which returns 1 when confirmed and 2 when
 * cancelled. Results are then read from the same struct, where dates are decimal yyyymmdd numbers
 * such as 20240401.
 */
#include "dialogdriver.h"

#include "suite/dialogs/daterules.h"
#include "suite/dialogs/qmxhcl.h"
#include "tests/common/testhome.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Marker preset in output fields, so a field the dialog left alone can be told from one it wrote.
// Read as yyyymmdd it would be month 23, day 45, so no accepted date can equal it.
constexpr qint32 Untouched = 12345;

// Builds the dialog's input. A bound of 0 leaves that side open, and form 1 shows era years while
// form 2 shows western ones.
tagDATECTRLINFO request(qint32 form, qint32 kind, qint32 initial, qint32 lower, qint32 upper)
{
    tagDATECTRLINFO info;
    info.initialDate = initial;
    info.date = Untouched;
    info.lowerBound = lower;
    info.upperBound = upper;
    info.dateForm = form;
    info.kind = kind;
    // Unlike option2 this field is also read on entry, as the preset case of DateOptions shows, so
    // it starts from a real value and not from the marker.
    info.option1 = 0;
    info.option2 = Untouched;
    return info;
}

// Types the date into the fields (era by its name in era form) and confirms with
// Enter on OK; the dialog answers Esc when it is still open after that.
void enterDate(QDialog &d, const QString &era, const QString &y, const QString &m, const QString &dd)
{
    // Western cases pass an empty era and leave the combo box alone.
    if (!era.isEmpty()) {
        auto *eras = child<QComboBox>(d, "IDC_ERA");
        eras->setCurrentIndex(eras->findText(era));
    }
    typeInto(child<QLineEdit>(d, "IDC_YEAR"), y);
    typeInto(child<QLineEdit>(d, "IDC_MONTH"), m);
    typeInto(child<QLineEdit>(d, "IDC_DAY"), dd);
    // Enter in a date field only moves the focus on, so OK must have the focus before Enter can
    // confirm.
    auto *ok = child<QWidget>(d, "IDOK");
    ok->setFocus();
    pressEnter(ok);
    // A refused date leaves the dialog open. Esc then cancels it, which is why the refused cases
    // expect the result 2 and an unchanged date. Without this step the script would end with the
    // dialog still up.
    if (d.isVisible())
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_Escape);
}

// One row of the entry table: the request, the text typed into each field, and what must come
// back.
struct DateCase
{
    const char *name;
    qint32 form;
    qint32 lower;
    qint32 upper;
    const char *era;
    const char *year;
    const char *month;
    const char *day;
    // 1 when OK was accepted, 2 when the date was refused and Esc closed the dialog.
    int result;
    qint32 date;         // expected out date (Untouched when refused)
    const char *message; // part of the message shown, "" for none
};

// Holds the test home as a member, so it is in place before the test body starts and goes away
// after it.
class DateEntryTable : public ::testing::TestWithParam<DateCase>
{
protected:
    QmxTest::TestHome m_home;
};

TEST_P(DateEntryTable, RequestGivesResult)
{
    const DateCase c = GetParam();
    tagDATECTRLINFO info = request(c.form, 0, 20240401, c.lower, c.upper);
    // The script captures the row by reference, so the row has to outlive the driver, as it does
    // when declared first.
    DialogDriver driver([&](QDialog &d) {
        enterDate(d,
                  QString::fromUtf8(c.era),
                  QString::fromUtf8(c.year),
                  QString::fromUtf8(c.month),
                  QString::fromUtf8(c.day));
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), c.result);
    EXPECT_EQ(info.date, c.date);
    // The initial date is input only, so it must survive both an accepted and a refused entry.
    EXPECT_EQ(info.initialDate, 20240401);
    if (*c.message) {
        // Asserted, not just expected, because first() below needs a non-empty list.
        ASSERT_EQ(driver.messages.size(), 1);
        EXPECT_TRUE(driver.messages.first().contains(QString::fromUtf8(c.message)))
            << qPrintable(driver.messages.first());
        // Only bits 4 to 7 of the message style are compared, so the other style bits may change
        // without failing the test.
        EXPECT_EQ(driver.styles.first() & 0xF0u, 0x30u);
    } else {
        EXPECT_TRUE(driver.messages.isEmpty()) << qPrintable(driver.messages.join(u'|'));
    }
}

// Era years count from 1: 令和 8 is 2018 + 8 = 2026, and 平成 1 is 1989. 平成 31年5月1日 is refused because
// 令和 begins on that day. A range message uses the dialog's own form, so 2024 reads 令和 6年 in form
// 1. The upper bound 40001230 counts as open and is not named. In LettersNeverEnter the "a" is
// dropped, leaving 204, and 204 * 10000 + 101 gives 2040101.
INSTANTIATE_TEST_SUITE_P(
    Table,
    DateEntryTable,
    ::testing::Values(
        DateCase{"Western", 2, 0, 0, "", "2026", "4", "1", 1, 20260401, ""},
        DateCase{"EraGivesTheSameDate", 1, 0, 0, "令和", "8", "4", "1", 1, 20260401, ""},
        DateCase{"EraFirstYear", 1, 0, 0, "平成", "1", "1", "8", 1, 19890108, ""},
        DateCase{"LeapDayRefused", 2, 0, 0, "", "2023", "2", "29", 2, Untouched, "日付はありません"},
        DateCase{"OutsideTheEraRefused", 1, 0, 0, "平成", "31", "5", "1", 2, Untouched, "元号"},
        DateCase{"BelowLowerRefusedNamingTheRange",
                 2,
                 20240101,
                 20241231,
                 "",
                 "2023",
                 "12",
                 "31",
                 2,
                 Untouched,
                 "2024年1月1日 から 2024年12月31日"},
        DateCase{"AboveUpperRefused",
                 1,
                 20240101,
                 20241231,
                 "令和",
                 "7",
                 "1",
                 "1",
                 2,
                 Untouched,
                 "令和 6年1月1日 から 令和 6年12月31日"},
        DateCase{
            "LowerBoundItselfAccepted", 2, 20240101, 20241231, "", "2024", "1", "1", 1, 20240101, ""},
        DateCase{"OpenUpperNotNamed",
                 2,
                 20240101,
                 40001230,
                 "",
                 "2023",
                 "1",
                 "1",
                 2,
                 Untouched,
                 "2024年1月1日 以降"},
        DateCase{"IncompleteRefused", 2, 0, 0, "", "2024", "", "1", 2, Untouched, "すべて"},
        DateCase{"LettersNeverEnter", 2, 0, 0, "", "20a4", "1", "1", 1, 2040101, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DateDialog, KeyboardOnlyEntryEndsOnOk)
{
    QmxTest::TestHome home;
    tagDATECTRLINFO info = request(2, 0, 20240401, 0, 0);
    DialogDriver driver([&](QDialog &d) {
        // The year has the focus with its text selected: type over it, Enter after each part.
        QWidget *focus = d.focusWidget();
        ASSERT_EQ(focus->objectName(), QStringLiteral("IDC_YEAR"));
        // The focused widget is asked for again at each key, since Return moves from year to month
        // to day and finally to OK. Ctrl+A selects what the field already holds, so the new digits
        // replace it.
        for (const char *part : {"2026", "4", "1"}) {
            QTest::keyClick(d.focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.focusWidget(), QString::fromLatin1(part));
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        }
        ASSERT_EQ(d.focusWidget()->objectName(), QStringLiteral("IDOK"));
        // The fourth Return lands on OK and is the one that confirms.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(info.date, 20260401);
}

// The year starts as 2024, so finding it empty after "x" shows both that the old text was replaced
// and that the letter was rejected.
TEST(DateDialog, LettersAreRefusedWithAHint)
{
    QmxTest::TestHome home;
    tagDATECTRLINFO info = request(2, 2, 20240401, 0, 0);
    QString year, hint;
    // The script leaves the dialog open on purpose; the driver then ends it, which gives the
    // result 2 and no output date.
    DialogDriver driver([&](QDialog &d) {
        auto *field = child<QLineEdit>(d, "IDC_YEAR");
        typeInto(field, QStringLiteral("x"));
        year = field->text();
        hint = child<QLabel>(d, "IDC_HINT")->text();
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(year.isEmpty());
    EXPECT_TRUE(hint.contains(QStringLiteral("数字"))) << qPrintable(hint);
    EXPECT_EQ(info.date, Untouched);
}

TEST(DateDialog, ShowsTheInitialDateInsideTheBoundsWithItsWeekday)
{
    QmxTest::TestHome home;
    // The initial date lies before the lower bound, so the dialog has to open on 20240401 instead,
    // which is 令和 6年. The caption expected below belongs to kind 4.
    tagDATECTRLINFO info = request(1, 4, 20200101, 20240401, 20250331);
    QString era, year, weekday, caption;
    QDate calendar;
    DialogDriver driver([&](QDialog &d) {
        era = child<QComboBox>(d, "IDC_ERA")->currentText();
        year = child<QLineEdit>(d, "IDC_YEAR")->text();
        weekday = child<QLabel>(d, "IDC_WEEKDAY")->text();
        calendar = child<QCalendarWidget>(d, "IDC_CALENDAR")->selectedDate();
        caption = d.windowTitle();
        // Confirming without any edit must return the date moved into the bounds, not the initial
        // one passed in.
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(era, QStringLiteral("令和"));
    EXPECT_EQ(year, QStringLiteral("6"));
    EXPECT_EQ(weekday, QStringLiteral("(月)")); // 2024-04-01
    EXPECT_EQ(calendar, QDate(2024, 4, 1));
    EXPECT_EQ(caption, QStringLiteral("使用開始日の指定"));
    EXPECT_EQ(info.date, 20240401);
}

TEST(DateDialog, CalendarPickFillsTheFields)
{
    QmxTest::TestHome home;
    tagDATECTRLINFO info = request(2, 2, 20240401, 0, 0);
    DialogDriver driver([&](QDialog &d) {
        auto *cal = child<QCalendarWidget>(d, "IDC_CALENDAR");
        // In Qt, setSelectedDate does not emit clicked, so the signal is sent by hand to stand for
        // a mouse pick. The day moves from 1 to 17 and OK must return 20240417.
        cal->setSelectedDate(QDate(2024, 4, 17));
        Q_EMIT cal->clicked(QDate(2024, 4, 17));
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(info.date, 20240417);
}

// The three texts are read one after another from the same header, so each step starts from the
// month the one before it reached.
struct HeaderCase
{
    const char *name;
    qint32 form;
    qint32 initial;
    const char *shown;     // the calendar's header at the start
    const char *nextMonth; // after its next-month button
    const char *yearBack;  // then after its previous-year button
};

class CalendarHeader : public ::testing::TestWithParam<HeaderCase>
{
protected:
    QmxTest::TestHome m_home;
};

// The calendar names its month as a Japanese date does, year first, in the dialog's form.
TEST_P(CalendarHeader, ReadsYearThenMonthInTheDialogsForm)
{
    tagDATECTRLINFO info = request(GetParam().form, 0, GetParam().initial, 0, 0);
    QString shown, next, back;
    DialogDriver driver([&](QDialog &d) {
        auto *header = child<QLabel>(d, "IDC_CALENDAR_MONTH");
        shown = header->text();
        auto *calendar = child<QCalendarWidget>(d, "IDC_CALENDAR");
        // This is the object name Qt gives to the calendar's own next-month button; the
        // previous-year button is found by the dialog's own name.
        QTest::mouseClick(calendar->findChild<QToolButton *>(
                              QStringLiteral("qt_calendar_nextmonth")),
                          Qt::LeftButton);
        next = header->text();
        QTest::mouseClick(child<QToolButton>(d, "IDC_CALENDAR_PREVYEAR"), Qt::LeftButton);
        back = header->text();
        // Only the header matters here, so the dialog is cancelled and its result is not checked.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    CQMXDCDlg dialog(&info);
    dialog.DoModal();
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
    EXPECT_EQ(next, QString::fromUtf8(GetParam().nextMonth));
    EXPECT_EQ(back, QString::fromUtf8(GetParam().yearBack));
}

// The era follows the displayed month, not the initial date: April 2019 is 平成 31年, one month on is
// 令和 元年, and a year back from there is May 2018, 平成 30年. The western row crosses a year end, from
// December 2024 to January 2025 and back to January 2024.
INSTANTIATE_TEST_SUITE_P(
    Forms,
    CalendarHeader,
    ::testing::Values(HeaderCase{"Era", 1, 20240401, "令和 6年4月", "令和 6年5月", "令和 5年5月"},
                      HeaderCase{"EraChangesWithTheMonth",
                                 1,
                                 20190415,
                                 "平成 31年4月",
                                 "令和 元年5月",
                                 "平成 30年5月"},
                      HeaderCase{"Western", 2, 20241215, "2024年12月", "2025年1月", "2024年1月"}),
    [](const auto &info) { return std::string(info.param.name); });

// One row of the option table: the kind, option1 on entry, whether the check box is toggled, and
// both options after OK.
struct OptionCase
{
    const char *name;
    qint32 kind;
    qint32 option1In;
    bool toggle;
    qint32 option1Out;
    qint32 option2Out;
};

class DateOptions : public ::testing::TestWithParam<OptionCase>
{};

TEST_P(DateOptions, OptionsAsTheCallersReadThem)
{
    QmxTest::TestHome home;
    const OptionCase c = GetParam();
    tagDATECTRLINFO info = request(2, c.kind, 20240401, 20200101, 20251231);
    // Replaces the 0 set by request, so a row can open the dialog with the box already checked.
    info.option1 = c.option1In;
    DialogDriver driver([&](QDialog &d) {
        if (c.toggle)
            QTest::keyClick(child<QCheckBox>(d, "IDC_OPTION"), Qt::Key_Space);
        pressEnter(child<QWidget>(d, "IDOK"));
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(info.option1, c.option1Out);
    EXPECT_EQ(info.option2, c.option2Out);
    EXPECT_EQ(info.date, 20240401);
}

// Kind 1 answers in option1, 0 unchecked and 1 checked, and sets option2 to 0. Kind 2 answers in
// option2, 1 unchecked and 2 checked, and leaves option1 at 0. Kind 0 returns 0 in both. After OK
// option2 no longer holds the marker in any row.
INSTANTIATE_TEST_SUITE_P(Table,
                         DateOptions,
                         ::testing::Values(OptionCase{"DeletionFromTheDate", 1, 0, false, 0, 0},
                                           OptionCase{"DeletionWhole", 1, 0, true, 1, 0},
                                           OptionCase{"DeletionWholePreset", 1, 1, false, 1, 0},
                                           OptionCase{"ReferenceUnchecked", 2, 0, false, 0, 1},
                                           OptionCase{"ReferenceChecked", 2, 0, true, 0, 2},
                                           OptionCase{"RegistrationHasNone", 0, 0, false, 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DateDialog, CancelLeavesEveryOutputUntouched)
{
    QmxTest::TestHome home;
    tagDATECTRLINFO info = request(2, 1, 20240401, 20200101, 20251231);
    // 7 is none of the values the table above expects from OK, so any write to option1 would show.
    info.option1 = 7;
    DialogDriver driver([&](QDialog &d) {
        // The year and the check box are both changed first, so that Cancel has something to
        // discard.
        typeInto(child<QLineEdit>(d, "IDC_YEAR"), QStringLiteral("2021"));
        QTest::keyClick(child<QCheckBox>(d, "IDC_OPTION"), Qt::Key_Space);
        pressEnter(child<QWidget>(d, "IDCANCEL"));
    });
    CQMXDCDlg dialog(&info);
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(info.date, Untouched);
    EXPECT_EQ(info.option1, 7);
    EXPECT_EQ(info.option2, Untouched);
}

TEST(DateRules, WeekdaysAndTexts)
{
    QmxTest::TestHome home;
    EXPECT_EQ(DateRules::WeekdayText(20240407), QStringLiteral("(日)"));
    EXPECT_EQ(DateRules::WeekdayText(20240413), QStringLiteral("(土)"));
    // 2023 has no February 29, and a date that does not exist gives an empty text, not an error.
    EXPECT_TRUE(DateRules::WeekdayText(20230229).isEmpty());
    EXPECT_EQ(DateRules::DateText(1, 19890108), QStringLiteral("平成 元年1月8日"));
    EXPECT_EQ(DateRules::DateText(2, 19890108), QStringLiteral("1989年1月8日"));
    // These two dates are neighbours on either side of the era change; the first year of an era is
    // written 元年, not 1年.
    EXPECT_EQ(DateRules::YearText(1, 20190430), QStringLiteral("平成 31年"));
    EXPECT_EQ(DateRules::YearText(1, 20190501), QStringLiteral("令和 元年"));
    // A date too early for the known eras falls back to the western year even in era form.
    EXPECT_EQ(DateRules::YearText(1, 18000101), QStringLiteral("1800年"));
    EXPECT_EQ(DateRules::YearText(2, 20190501), QStringLiteral("2019年"));
    // A bound of 0 is ignored: the first call has no upper limit and is raised to 20210101, the
    // second has no lower limit and is cut to 20291231.
    EXPECT_EQ(DateRules::Clamp(20200101, 20210101, 0), 20210101);
    EXPECT_EQ(DateRules::Clamp(20300101, 0, 20291231), 20291231);
}

} // namespace
