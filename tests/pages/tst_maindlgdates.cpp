// The basic-information page's employment state and dates: era and western forms, weekdays.
#include "tests/pages/mainpagefixture.h"

#include "record/displayinfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

// ---- Employment state and dates --------------------------------------------------------------

TEST_F(MainPageTest, RetiredUnlocksTheRetirementCellsAndBackLocksThemWithoutClearing)
{
    build();
    m_page->ClearForNew();
    // A new employee starts out not retired, so the retirement cells are locked until COND says
    // otherwise.
    EXPECT_FALSE(editable(career(), QStringLiteral("RETIREYEAR")));
    career()->setFocus();
    career()->SetCurrentCell(0, QStringLiteral("COND"));
    flush();
    QWidget *combo = career()->editor();
    ASSERT_TRUE(combo);
    // A cleared page has condition 1, so two steps down reach 3, the value that unlocks the
    // retirement cells. The Tab then ends the edit and makes the choice take effect.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down); // 退職
    QTest::keyClick(combo, Qt::Key_Tab);
    flush();
    // The weekday and the cells ending in STATIC are unlocked along with the input cells, so the
    // whole date changes its state together.
    for (const char *cell : {"RETIREGENGO",
                             "RETIREYEAR",
                             "RETIREMONTH",
                             "RETIREDAY",
                             "RETIREWEEK",
                             "RETIREYEARSTATIC",
                             "RETIREMONTHSTATIC",
                             "RETIREDAYSTATIC"})
        EXPECT_TRUE(editable(career(), QLatin1String(cell))) << cell;
    // The attribute holds the name of a colour, not a colour value. It changes with the lock:
    // COLOR_BACK_SINGLE when open, COLOR_3DFACE when locked.
    EXPECT_EQ(career()
                  ->CellAttribute(0, QStringLiteral("RETIREYEAR"), CQmxTbl2::AttrBackColor)
                  .toString(),
              QStringLiteral("COLOR_BACK_SINGLE"));

    // The year is written straight into the cell to give the locking below something it could
    // lose.
    career()->SetCellValue(0, QStringLiteral("RETIREYEAR"), 0, 5);
    // The Tab moved on from COND, so the cell is entered anew and its editor is fetched again. The
    // earlier combo pointer is not used any more.
    career()->setFocus();
    career()->SetCurrentCell(0, QStringLiteral("COND"));
    flush();
    // One step up goes from 3 to 2, which already locks the cells. The 5 must survive this, so
    // that a condition chosen by mistake costs the user no retirement date.
    QTest::keyClick(career()->editor(), Qt::Key_Up); // 休職
    QTest::keyClick(career()->editor(), Qt::Key_Tab);
    flush();
    EXPECT_FALSE(editable(career(), QStringLiteral("RETIREYEAR")));
    EXPECT_EQ(career()
                  ->CellAttribute(0, QStringLiteral("RETIREYEAR"), CQmxTbl2::AttrBackColor)
                  .toString(),
              QStringLiteral("COLOR_3DFACE"));
    EXPECT_EQ(text(career(), QStringLiteral("RETIREYEAR")), QStringLiteral("5"));
}

TEST_F(MainPageTest, RecordShownAndGatheredInEraForm)
{
    build();
    CDisplayInfo r;
    r.EmployeeLastName = u(u"山田");
    r.EmployeeLastKana = u(u"ヤマダ");
    r.EmployeeName = u(u"山田");
    r.EmployeeGender = 2;
    r.EmployeeBirthday = 19800101;
    r.EmployeeCondition = 3;
    r.EmployeeEnterDate = 20190501;
    // A date of 0 means no date. With condition 3 this gives a retired employee whose retirement
    // date is still empty, so the unlocking must depend on the condition and not on the date.
    r.EmployeeRetireDate = 0;
    r.EmployeeSoshikiCode = QStringLiteral("200");
    r.EmployeeSoshikiName = u(u"営業部");
    r.EmployeeSoshikiOldID = m_eigyo;
    r.EmployeePostOldID = 0;
    m_page->ShowRecord(r);
    // The record holds the reading in katakana and the page shows it in hiragana. Gathering turns
    // it back, so ヤマダ returns unchanged.
    EXPECT_EQ(text(names(), KANA0), u(u"やまだ"));
    // The cell counts its choices from 0 and the record from 1, so gender 2 is shown as choice 1
    // and gathered as 2 again.
    EXPECT_EQ(personal()->CellValue(0, QStringLiteral("GENDER"), 0).toInt(), 1);
    EXPECT_EQ(personal()->CellValue(0, QStringLiteral("GENGO"), 0).toInt(), 2); // 昭和
    // 昭和 years are the western year less 1925, so 1980 gives 55.
    EXPECT_EQ(text(personal(), QStringLiteral("YEAR")), QStringLiteral("55"));
    EXPECT_EQ(text(personal(), QStringLiteral("WEEK")), u(u"(火)"));
    EXPECT_EQ(career()->CellValue(0, QStringLiteral("ENTERGENGO"), 0).toInt(), 4); // 令和
    // 20190501 is the first day of 令和 and therefore year 1; the day before would be 平成31.
    EXPECT_EQ(text(career(), QStringLiteral("ENTERYEAR")), QStringLiteral("1"));
    EXPECT_EQ(career()->CellValue(0, QStringLiteral("RETIREGENGO"), 0).toInt(), 3) << "default era";
    EXPECT_TRUE(text(career(), QStringLiteral("RETIREYEAR")).isEmpty());
    EXPECT_TRUE(editable(career(), QStringLiteral("RETIREYEAR"))) << "retired: unlocked";

    CDisplayInfo back;
    m_page->GatherRecord(back);
    EXPECT_EQ(back.EmployeeLastKana, u(u"ヤマダ"));
    EXPECT_EQ(back.EmployeeGender, 2);
    EXPECT_EQ(back.EmployeeBirthday, 19800101);
    EXPECT_EQ(back.EmployeeEnterDate, 20190501);
    // The empty retirement date still shows a default era. Gathering must not take that era for an
    // entry: without a year the result is 0.
    EXPECT_EQ(back.EmployeeRetireDate, 0);
    EXPECT_EQ(back.EmployeeCondition, 3);
    EXPECT_EQ(back.EmployeeSoshikiOldID, m_eigyo);

    m_page->ClearForNew();
    CDisplayInfo cleared;
    m_page->GatherRecord(cleared);
    EXPECT_TRUE(cleared.EmployeeLastName.isEmpty());
    // After clearing, gender and condition fall back to 1, the first choice, while the
    // organisation id becomes 0 for none. The retirement cells are locked again because condition
    // 1 is not retired.
    EXPECT_EQ(cleared.EmployeeGender, 1);
    EXPECT_EQ(cleared.EmployeeCondition, 1);
    EXPECT_EQ(cleared.EmployeeSoshikiOldID, 0);
    EXPECT_FALSE(editable(career(), QStringLiteral("RETIREYEAR")));
}

TEST_F(MainPageTest, WesternDisplayHasNoEraCellsAndFourDigitYears)
{
    // The form is set before build(), since it decides which cells the grids have at all.
    m_host.dateForm = 0;
    build();
    for (const char *cell : {"GENGO"})
        EXPECT_FALSE(personal()->HasCell(QLatin1String(cell)));
    EXPECT_FALSE(career()->HasCell(QStringLiteral("ENTERGENGO")));
    EXPECT_FALSE(career()->HasCell(QStringLiteral("RETIREGENGO")));
    EXPECT_EQ(personal()->CellAttribute(0, QStringLiteral("YEAR"), CQmxTbl2::AttrLimit).toInt(), 4);
    CDisplayInfo r;
    r.EmployeeBirthday = 19800101;
    r.EmployeeCondition = 3;
    m_page->ShowRecord(r);
    EXPECT_EQ(text(personal(), QStringLiteral("YEAR")), QStringLiteral("1980"));
    EXPECT_TRUE(editable(career(), QStringLiteral("RETIREYEAR")));
    CDisplayInfo back;
    m_page->GatherRecord(back);
    // With no era cell the year is taken as it stands, so 1980 goes back into the date without
    // conversion.
    EXPECT_EQ(back.EmployeeBirthday, 19800101);
}

TEST_F(MainPageTest, EraEntriesFromTheLastDayOnAreLeftOut)
{
    // The file has to be in place before build(). Its third era starts on 99990331 and must not be
    // offered, although Count includes it. The entries numbered 0 and 1 appear in the choice list
    // as 1 and 2.
    m_home.writeFile(QStringLiteral("BIN/GENGO.cfg"),
                     "[GENGO]\r\nCount=3\r\n"
                     "[GENGO0]\r\nStart=19890108\r\nNumber=0\r\nName=平成\r\nAbbr=H\r\n"
                     "[GENGO1]\r\nStart=20190501\r\nNumber=1\r\nName=令和\r\nAbbr=R\r\n"
                     "[GENGO2]\r\nStart=99990331\r\nNumber=2\r\nName=未定\r\nAbbr=X\r\n");
    build();
    for (CQmxTbl2 *grid : {personal(), career(), career()}) {
        for (const char *cell : {"GENGO", "ENTERGENGO", "RETIREGENGO"}) {
            // The list mixes the era cells of both grids, so each grid skips those it does not
            // have.
            if (!grid->HasCell(QLatin1String(cell)))
                continue;
            EXPECT_EQ(grid->CellAttribute(0, QLatin1String(cell), CQmxTbl2::AttrCellData).toString(),
                      u(u"1:平成|2:令和"))
                << cell;
        }
    }
}

TEST_F(MainPageTest, ReducedItemSetHidesThePersonalPartAndShowsOnlyTheOrganisation)
{
    m_host.reducedItemSet = 1;
    build();
    EXPECT_TRUE(personal()->isHidden());
    EXPECT_TRUE(m_page->findChild<QLabel *>(QStringLiteral("IDC_PERSONAL_CAPTION"))->isHidden());
    EXPECT_TRUE(m_page->findChild<QGroupBox *>(QStringLiteral("IDC_FACE_FRAME"))->isHidden());
    EXPECT_FALSE(career()->isHidden());
    // The career grid itself stays visible, so a hidden cell is recognised by its empty geometry.
    // Only SOSHIKI among the checked cells still takes up room.
    EXPECT_FALSE(career()->cellGeometry(QStringLiteral("SOSHIKI")).isEmpty());
    EXPECT_TRUE(career()->cellGeometry(QStringLiteral("POST")).isEmpty());
    EXPECT_TRUE(career()->cellGeometry(QStringLiteral("COND")).isEmpty());
    EXPECT_EQ(personal()->CellAttribute(0, QStringLiteral("GENDER"), CQmxTbl2::AttrStyle).toInt(),
              0x4010);
    // The hidden cells still take and give values.
    CDisplayInfo r;
    // Both values differ from the 1 that a cleared page gives, so getting 2 back shows that the
    // hidden cells really took them.
    r.EmployeeGender = 2;
    r.EmployeeCondition = 2;
    m_page->ShowRecord(r);
    CDisplayInfo back;
    m_page->GatherRecord(back);
    EXPECT_EQ(back.EmployeeGender, 2);
    EXPECT_EQ(back.EmployeeCondition, 2);
}

TEST_F(MainPageTest, WeekdayFollowsTheDateCells)
{
    build();
    m_page->ClearForNew();
    // No era is chosen: the cleared page already offers 昭和 for the birthday and 平成 for the entry
    // date. Each part is ended with a Tab, and the weekday is read once the day is in.
    for (const auto &[cell, value] : {std::pair{"YEAR", "55"}, {"MONTH", "1"}, {"DAY", "1"}}) {
        QLineEdit *e = edit(personal(), QLatin1String(cell));
        ASSERT_TRUE(e) << cell;
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(value));
        QTest::keyClick(e, Qt::Key_Tab);
    }
    EXPECT_EQ(text(personal(), QStringLiteral("WEEK")), u(u"(火)")); // 昭和55年1月1日
    QLineEdit *e = edit(career(), QStringLiteral("ENTERYEAR"));
    QTest::keyClicks(e, QStringLiteral("2"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(career(), QStringLiteral("ENTERMONTH"));
    QTest::keyClicks(e, QStringLiteral("4"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(career(), QStringLiteral("ENTERDAY"));
    QTest::keyClicks(e, QStringLiteral("1"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(career(), QStringLiteral("ENTERWEEK")), u(u"(日)")); // 平成2年4月1日
    CDisplayInfo r;
    m_page->GatherRecord(r);
    EXPECT_EQ(r.EmployeeBirthday, 19800101);
    // 平成 years are the western year less 1988, so year 2 with 4 and 1 gives 19900401. The weekday
    // and the gathered date thus agree on the same day.
    EXPECT_EQ(r.EmployeeEnterDate, 19900401);
}

} // namespace
