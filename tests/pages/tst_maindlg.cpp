#include "tests/pages/mainpagefixture.h"

#include "record/displayinfo.h"
#include "suite/tools/qmxtools.h"

#include "module/screenids.h"
#include "suite/components/masterwriter.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

namespace {

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

const QString NAME0 = QStringLiteral("NAME0");
const QString NAME1 = QStringLiteral("NAME1");
const QString NAME2 = QStringLiteral("NAME2");
const QString KANA0 = QStringLiteral("KANA0");
const QString KANA1 = QStringLiteral("KANA1");
const QString KANA2 = QStringLiteral("KANA2");

// ---- Readings and abbreviation, by kana form ------------------------------------------------

class MainPageKanaTest
    : public MainPageTest
    , public ::testing::WithParamInterface<int>
{};

TEST_P(MainPageKanaTest, SurnameAndGivenNameFillReadingsAndAbbreviation)
{
    const int form = GetParam();
    m_host.kanaForm = qint16(form);
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    ASSERT_TRUE(e);
    imeType(e, {u(u"や"), u(u"やま"), u(u"やまだ")}, u(u"山田"));
    QTest::keyClick(e, Qt::Key_Tab);
    const QString yamada = QmxTools::ConvertKana(u(u"やまだ"), form);
    EXPECT_EQ(text(names(), NAME0), u(u"山田"));
    EXPECT_EQ(text(names(), KANA0), yamada);
    EXPECT_EQ(text(names(), NAME2), u(u"山田"));
    EXPECT_EQ(text(names(), KANA2), yamada);
    EXPECT_EQ(m_host.headerName, (QStringList{u(u"山田"), yamada, QString(), QString()}));

    e = edit(names(), NAME1);
    imeType(e, {u(u"たろう")}, u(u"太郎"));
    QTest::keyClick(e, Qt::Key_Tab);
    const QString taro = QmxTools::ConvertKana(u(u"たろう"), form);
    EXPECT_EQ(text(names(), KANA1), taro);
    EXPECT_EQ(text(names(), NAME2), u(u"山田 太郎"));
    EXPECT_EQ(text(names(), KANA2), yamada + u' ' + taro);
    EXPECT_EQ(m_host.headerName, (QStringList{u(u"山田"), yamada, u(u"太郎"), taro}));
}

INSTANTIATE_TEST_SUITE_P(KanaForms, MainPageKanaTest, ::testing::Values(0, 1, 2));

TEST_F(MainPageTest, ComposedAbbreviationIsCutToItsLimits)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"じゅげむじゅげむ")}, u(u"寿限無寿限無"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(names(), NAME1);
    imeType(e, {u(u"ごこう")}, u(u"五劫"));
    QTest::keyClick(e, Qt::Key_Tab);
    // 寿限無寿限無 (12) + blank (13): 五 would make 15 > 14; the trailing blank goes.
    EXPECT_EQ(text(names(), NAME2), u(u"寿限無寿限無"));
    // Readings in hiragana count 2 each: 16 + blank = 17; ご would make 19 > 18.
    EXPECT_EQ(text(names(), KANA2), u(u"じゅげむじゅげむ"));
}

TEST_F(MainPageTest, AbbreviationTheUserChangedIsKept)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"やまだ")}, u(u"山田"));
    QTest::keyClick(e, Qt::Key_Tab);
    e = edit(names(), NAME2);
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("YAMA"));
    QTest::keyClick(e, Qt::Key_Tab);
    ASSERT_EQ(text(names(), NAME2), QStringLiteral("YAMA"));

    e = edit(names(), NAME1);
    imeType(e, {u(u"たろう")}, u(u"太郎"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME2), QStringLiteral("YAMA"));
    EXPECT_EQ(text(names(), KANA2), u(u"やまだ"));
}

TEST_F(MainPageTest, FilledReadingIsLeftAlone)
{
    build();
    m_page->ClearForNew();
    names()->SetCellValue(0, KANA0, 0, u(u"やまだ"));
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"やまもと")}, u(u"山本"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME0), u(u"山本"));
    EXPECT_EQ(text(names(), KANA0), u(u"やまだ"));
    // The recorded reading was reset: nothing is left over for the next name.
    EXPECT_TRUE(names()->ImeReading().isEmpty());
}

TEST_F(MainPageTest, CancelledPreeditLeavesNoReading)
{
    build();
    m_page->ClearForNew();
    QLineEdit *e = edit(names(), NAME0);
    imeType(e, {u(u"やま")}, QString()); // pre-edit dropped
    QTest::keyClicks(e, QStringLiteral("Smith"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(text(names(), NAME0), QStringLiteral("Smith"));
    EXPECT_TRUE(text(names(), KANA0).isEmpty());
}

// ---- Organisation and post ------------------------------------------------------------------

TEST_F(MainPageTest, UnknownOrganisationBringsBackThePreviousOneAndStopsRegistration)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    QLineEdit *e = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClicks(e, QStringLiteral("100"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    ASSERT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"本社"));
    EXPECT_EQ(m_page->SoshikiId(), m_honsha);

    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("999"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().caption, u(u"従業員の登録"));
    EXPECT_EQ(boxes.last().style, 64u);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("100"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"本社"));
    EXPECT_EQ(m_page->SoshikiId(), m_honsha);
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("SOSHIKI"));
    EXPECT_TRUE(career()->isAncestorOf(QApplication::focusWidget()));

    // A registration that ends this edit stops.
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("998"));
    EXPECT_FALSE(m_page->CommitPendingInput());
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("100"));
    EXPECT_TRUE(m_page->CommitPendingInput()) << "nothing pending any more";

    // A check that failed when the focus left the cell stops the next registration too,
    // unless a cell was changed since.
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("997"));
    e->clearFocus();
    flush();
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_FALSE(m_page->CommitPendingInput());
    EXPECT_TRUE(m_page->CommitPendingInput());
    e = edit(career(), QStringLiteral("SOSHIKI"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("996"));
    e->clearFocus();
    flush();
    e = edit(names(), QStringLiteral("NAME3"));
    imeType(e, {u(u"きゅうせい")}, u(u"旧姓"));
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_TRUE(m_page->CommitPendingInput());
}

TEST_F(MainPageTest, PostIsLookedUpAndUnknownPostIsRefused)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    QLineEdit *e = edit(career(), QStringLiteral("POST"));
    QTest::keyClicks(e, QStringLiteral("02"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));
    EXPECT_EQ(m_page->PostId(), m_kacho);
    // After a post was set the next leaving request keeps the focus on it once.
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("POST"));

    e = edit(career(), QStringLiteral("POST"));
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("77"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"存在しない役職コードを指定しました。"));
    EXPECT_EQ(text(career(), QStringLiteral("POST")), QStringLiteral("02"));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));

    // Emptying the post clears its id and name.
    e = edit(career(), QStringLiteral("POST"));
    e->clear();
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(m_page->PostId(), 0);
    EXPECT_TRUE(text(career(), QStringLiteral("POSTNAME")).isEmpty());
}

TEST_F(MainPageTest, NoLookupWithoutAnEditableEmployee)
{
    m_host.mode = 2;
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    m_host.beginEditAnswer = false;
    QLineEdit *e = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClicks(e, QStringLiteral("999"));
    QTest::keyClick(e, Qt::Key_Tab);
    flush();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("999"));
    EXPECT_TRUE(text(career(), QStringLiteral("SOSHIKINAME")).isEmpty());
}

// ---- Employment state and dates --------------------------------------------------------------

TEST_F(MainPageTest, RetiredUnlocksTheRetirementCellsAndBackLocksThemWithoutClearing)
{
    build();
    m_page->ClearForNew();
    EXPECT_FALSE(editable(career(), QStringLiteral("RETIREYEAR")));
    career()->setFocus();
    career()->SetCurrentCell(0, QStringLiteral("COND"));
    flush();
    QWidget *combo = career()->editor();
    ASSERT_TRUE(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down); // 退職
    QTest::keyClick(combo, Qt::Key_Tab);
    flush();
    for (const char *cell : {"RETIREGENGO",
                             "RETIREYEAR",
                             "RETIREMONTH",
                             "RETIREDAY",
                             "RETIREWEEK",
                             "RETIREYEARSTATIC",
                             "RETIREMONTHSTATIC",
                             "RETIREDAYSTATIC"})
        EXPECT_TRUE(editable(career(), QLatin1String(cell))) << cell;
    EXPECT_EQ(career()
                  ->CellAttribute(0, QStringLiteral("RETIREYEAR"), CQmxTbl2::AttrBackColor)
                  .toString(),
              QStringLiteral("COLOR_BACK_SINGLE"));

    career()->SetCellValue(0, QStringLiteral("RETIREYEAR"), 0, 5);
    career()->setFocus();
    career()->SetCurrentCell(0, QStringLiteral("COND"));
    flush();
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
    r.EmployeeRetireDate = 0;
    r.EmployeeSoshikiCode = QStringLiteral("200");
    r.EmployeeSoshikiName = u(u"営業部");
    r.EmployeeSoshikiOldID = m_eigyo;
    r.EmployeePostOldID = 0;
    m_page->ShowRecord(r);
    EXPECT_EQ(text(names(), KANA0), u(u"やまだ"));
    EXPECT_EQ(personal()->CellValue(0, QStringLiteral("GENDER"), 0).toInt(), 1);
    EXPECT_EQ(personal()->CellValue(0, QStringLiteral("GENGO"), 0).toInt(), 2); // 昭和
    EXPECT_EQ(text(personal(), QStringLiteral("YEAR")), QStringLiteral("55"));
    EXPECT_EQ(text(personal(), QStringLiteral("WEEK")), u(u"(火)"));
    EXPECT_EQ(career()->CellValue(0, QStringLiteral("ENTERGENGO"), 0).toInt(), 4); // 令和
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
    EXPECT_EQ(back.EmployeeRetireDate, 0);
    EXPECT_EQ(back.EmployeeCondition, 3);
    EXPECT_EQ(back.EmployeeSoshikiOldID, m_eigyo);

    m_page->ClearForNew();
    CDisplayInfo cleared;
    m_page->GatherRecord(cleared);
    EXPECT_TRUE(cleared.EmployeeLastName.isEmpty());
    EXPECT_EQ(cleared.EmployeeGender, 1);
    EXPECT_EQ(cleared.EmployeeCondition, 1);
    EXPECT_EQ(cleared.EmployeeSoshikiOldID, 0);
    EXPECT_FALSE(editable(career(), QStringLiteral("RETIREYEAR")));
}

TEST_F(MainPageTest, WesternDisplayHasNoEraCellsAndFourDigitYears)
{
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
    EXPECT_EQ(back.EmployeeBirthday, 19800101);
}

TEST_F(MainPageTest, EraEntriesFromTheLastDayOnAreLeftOut)
{
    m_home.writeFile(QStringLiteral("BIN/GENGO.cfg"),
                     "[GENGO]\r\nCount=3\r\n"
                     "[GENGO0]\r\nStart=19890108\r\nNumber=0\r\nName=平成\r\nAbbr=H\r\n"
                     "[GENGO1]\r\nStart=20190501\r\nNumber=1\r\nName=令和\r\nAbbr=R\r\n"
                     "[GENGO2]\r\nStart=99990331\r\nNumber=2\r\nName=未定\r\nAbbr=X\r\n");
    build();
    for (CQmxTbl2 *grid : {personal(), career(), career()}) {
        for (const char *cell : {"GENGO", "ENTERGENGO", "RETIREGENGO"}) {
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
    EXPECT_FALSE(career()->cellGeometry(QStringLiteral("SOSHIKI")).isEmpty());
    EXPECT_TRUE(career()->cellGeometry(QStringLiteral("POST")).isEmpty());
    EXPECT_TRUE(career()->cellGeometry(QStringLiteral("COND")).isEmpty());
    EXPECT_EQ(personal()->CellAttribute(0, QStringLiteral("GENDER"), CQmxTbl2::AttrStyle).toInt(),
              0x4010);
    // The hidden cells still take and give values.
    CDisplayInfo r;
    r.EmployeeGender = 2;
    r.EmployeeCondition = 2;
    m_page->ShowRecord(r);
    CDisplayInfo back;
    m_page->GatherRecord(back);
    EXPECT_EQ(back.EmployeeGender, 2);
    EXPECT_EQ(back.EmployeeCondition, 2);
}

// ---- Guidance, names lock, keys ---------------------------------------------------------------

TEST_F(MainPageTest, EnteringACellBeginsTheEditAndShowsItsGuide)
{
    build();
    m_host.calls.clear();
    edit(names(), KANA1);
    edit(personal(), QStringLiteral("MONTH"));
    edit(career(), QStringLiteral("SOSHIKI"));
    EXPECT_EQ(m_host.callsOf(QStringLiteral("SetStatusText")),
              (QStringList{QStringLiteral("SetStatusText(5176,)"),
                           QStringLiteral("SetStatusText(3284,)"),
                           QStringLiteral("SetStatusText(2788,)")}));
    EXPECT_EQ(m_host.callsOf(QStringLiteral("BeginEdit")).value(0), QStringLiteral("BeginEdit(1)"));
}

TEST_F(MainPageTest, NamesLockAndUnlock)
{
    build();
    m_page->SetNamesEditable(false);
    for (const QString &cell : {NAME0, KANA0, NAME1, KANA1})
        EXPECT_FALSE(editable(names(), cell)) << qPrintable(cell);
    EXPECT_TRUE(editable(names(), NAME2));
    EXPECT_EQ(names()->CellAttribute(0, NAME0, CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_3DFACE"));
    m_page->SetNamesEditable(true);
    EXPECT_TRUE(editable(names(), KANA1));
    EXPECT_EQ(names()->CellAttribute(0, NAME0, CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_BACK_SINGLE"));
}

TEST_F(MainPageTest, AltMnemonicsJumpToTheFirstItemOfEachGrid)
{
    build();
    m_page->ClearForNew();
    m_settings->TabStop[8] = false; // 性別 is no input stop: Alt+B lands on the birth era
    QWidget *from = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClick(from, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 13);
}

} // namespace

namespace {

// ---- Reference lists ----------------------------------------------------------------------

TEST_F(MainPageTest, ReferenceButtonByDocumentMode)
{
    build();
    QmxTest::ScriptedMessageBoxes boxes;
    m_host.mode = 0;
    edit(career(), QStringLiteral("SOSHIKI"));
    m_page->OpenReferenceForFocus();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u(u"従業員コードを入力してください。"));
    EXPECT_EQ(m_host.countOf(QStringLiteral("FocusCodeField")), 1);
    EXPECT_EQ(career()->CurrentCell(), QStringLiteral("SOSHIKI"));

    m_host.mode = 2;
    m_page->OpenReferenceForFocus();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, u(u"データが１件もありません。"));

    m_host.mode = 4;
    QLineEdit *e = edit(career(), QStringLiteral("POST"));
    QTest::keyClicks(e, QStringLiteral("2"));
    m_page->OpenReferenceForFocus(); // the code typed is finished first: 02
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(m_host.callsOf(QStringLiteral("OpenReferenceList")),
              QStringList{QStringLiteral("OpenReferenceList(1,IDC_CAREER,CMainDlg,20240401,2,02)")});

    // Elsewhere 参照 does nothing.
    edit(names(), NAME0);
    m_page->OpenReferenceForFocus();
    EXPECT_EQ(m_host.countOf(QStringLiteral("OpenReferenceList")), 1);
}

TEST_F(MainPageTest, ChosenOrganisationIsShownRememberedAndTheFocusMovesOn)
{
    build();
    edit(career(), QStringLiteral("SOSHIKI"));
    Variant reserved;
    RecordsetPtr row = m_organisations->QueryList(2,
                                                  Variant(QStringLiteral("200")),
                                                  20240401,
                                                  reserved);
    ASSERT_FALSE(row->isEmpty());
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(career())),
                          Platform::LPARAM(row.get()));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("200"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"営業部"));
    EXPECT_EQ(m_page->SoshikiId(), m_eigyo);
    EXPECT_EQ(focusItem(), 23) << "on to 役職";

    // A post chosen: the focus stays.
    edit(career(), QStringLiteral("POST"));
    RecordsetPtr post = m_posts->QueryList(2, Variant(QStringLiteral("01")), 20240401, reserved);
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(career())),
                          Platform::LPARAM(post.get()));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"部長"));
    EXPECT_EQ(m_page->PostId(), m_bucho);
    EXPECT_EQ(focusItem(), 23);

    // An answer to another opener changes nothing.
    Platform::sendMessage(m_page,
                          M7310::UM_REF_SELECTED,
                          Platform::WPARAM(static_cast<QObject *>(names())),
                          Platform::LPARAM(row.get()));
    EXPECT_EQ(text(career(), QStringLiteral("POST")), QStringLiteral("01"));
}

TEST_F(MainPageTest, LookupsAreShownAgainAtANewReferenceDate)
{
    qint32 renamed = 0;
    {
        MasterWriter w(m_path);
        renamed = w.AddOrganisation(QStringLiteral("300"),
                                    QStringLiteral("営業二部"),
                                    QStringLiteral("営業二"),
                                    0,
                                    19890401,
                                    20250101);
        w.AddOrganisationPeriod(renamed,
                                QStringLiteral("310"),
                                QStringLiteral("第二営業部"),
                                QStringLiteral("第二営業"),
                                0,
                                20250101,
                                40001231);
    }
    build();
    CDisplayInfo r;
    r.EmployeeCondition = 1;
    r.EmployeeSoshikiCode = QStringLiteral("300");
    r.EmployeeSoshikiName = u(u"営業二部");
    r.EmployeeSoshikiOldID = renamed;
    r.EmployeePostCode = QStringLiteral("02");
    r.EmployeePostName = u(u"課長");
    r.EmployeePostOldID = m_kacho;
    m_page->ShowRecord(r);
    m_host.referenceDate = 20250401;
    QmxTest::ScriptedMessageBoxes boxes;
    m_page->RedisplayLookups();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKI")), QStringLiteral("310"));
    EXPECT_EQ(text(career(), QStringLiteral("SOSHIKINAME")), u(u"第二営業部"));
    EXPECT_EQ(text(career(), QStringLiteral("POSTNAME")), u(u"課長"));
    EXPECT_EQ(m_page->SoshikiId(), renamed);

    // Before the organisation existed: the failure is told.
    m_host.referenceDate = 19800101;
    m_page->RedisplayLookups();
    EXPECT_TRUE(boxes.texts().contains(u(u"組織コードの再表示に失敗しました。")));
}

TEST_F(MainPageTest, OrganisationCodeLengthAtTheDateBecomesTheCellLimit)
{
    {
        MasterWriter w(m_path);
        w.SetCodeSetting(1, QStringLiteral("SOSHIKI"), 20300101, 40001231, 5);
    }
    build();
    auto limit = [&] {
        return career()->CellAttribute(0, QStringLiteral("SOSHIKI"), CQmxTbl2::AttrLimit).toInt();
    };
    EXPECT_EQ(limit(), 3);
    m_page->ApplyInputFormats(false, 20300101);
    EXPECT_EQ(limit(), 5);
    m_page->ApplyInputFormats(false, 0); // no date: the reference date's length
    EXPECT_EQ(limit(), 3);
}

// ---- Face photo -------------------------------------------------------------------------------

TEST_F(MainPageTest, FacePhotoIsPaintedScaledIntoItsRectangle)
{
    build();
    const QRect r = m_page->PhotoRect();
    QImage big(r.width() * 2, r.height(), QImage::Format_RGB32); // too wide only
    big.fill(QColor(200, 0, 0));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "PNG");
    }
    ASSERT_TRUE(m_host.pictures[0].LoadFromData(png));
    m_page->RefreshPictures();
    QImage shot = m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor face = m_page->palette().color(QPalette::Button);
    EXPECT_EQ(QColor(shot.pixel(r.left() + 2, r.top() + 2)), QColor(200, 0, 0));
    // Half the height: below it the button face.
    EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.top() + r.height() / 2 - 3)), QColor(200, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.top() + r.height() / 2 + 3)), face);

    m_host.pictures[0].Clear();
    m_page->RefreshPictures();
    shot = m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QColor(shot.pixel(r.left() + 2, r.top() + 2)), face);
}

// ---- The 41 items with real keys ----------------------------------------------------------------

struct KeyWalkCase
{
    const char *name;
    int dateForm;
    bool retired;
    std::vector<int> stopsOff;
};

class MainPageKeyWalkTest
    : public MainPageTest
    , public ::testing::WithParamInterface<KeyWalkCase>
{};

TEST_P(MainPageKeyWalkTest, TabAndShiftTabWalkAllItemsAcrossThePages)
{
    const KeyWalkCase c = GetParam();
    m_host.dateForm = qint16(c.dateForm);
    for (int i : c.stopsOff)
        m_settings->TabStop[i] = false;
    build();
    CDisplayInfo r;
    r.EmployeeCondition = c.retired ? 3 : 1;
    m_page->ShowRecord(r);

    std::vector<int> expected;
    for (int i = 0; i < CFocusDirector::ItemCount; ++i) {
        const bool era = i == 9 || i == 14 || i == 18;
        const bool retire = i >= 18 && i <= 21;
        if ((era && c.dateForm == 0) || (retire && !c.retired)
            || std::find(c.stopsOff.begin(), c.stopsOff.end(), i) != c.stopsOff.end())
            continue;
        expected.push_back(i);
    }
    auto press = [&](bool backward) {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
        flush();
    };
    auto regist = m_view->control(QStringLiteral("IDC_REGIST"));
    m_view->control(QStringLiteral("IDC_CODE"))->setFocus();
    flush();
    std::vector<int> forward;
    for (size_t k = 0; k <= expected.size() && QApplication::focusWidget() != regist; ++k) {
        press(false);
        if (QApplication::focusWidget() != regist)
            forward.push_back(focusItem());
    }
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(QApplication::focusWidget(), regist);

    std::vector<int> backward;
    for (size_t k = 0; k < expected.size(); ++k) {
        press(true);
        backward.push_back(focusItem());
    }
    EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));
    press(true);
    EXPECT_EQ(QApplication::focusWidget(), m_view->control(QStringLiteral("IDC_HISTORY")));
}

INSTANTIATE_TEST_SUITE_P(
    Screens,
    MainPageKeyWalkTest,
    ::testing::Values(KeyWalkCase{"Era", 1, true, {}},
                      KeyWalkCase{"EraRetirementLocked", 1, false, {}},
                      KeyWalkCase{"WesternStopsOff", 0, true, {1, 4, 11, 22, 24, 38}},
                      KeyWalkCase{"StopsOffAtPageEdges", 1, false, {0, 23, 24, 36, 40}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MainPageTest, EnterAndArrowsFollowTheItemsToo)
{
    m_settings->TabStop[1] = false; // 姓（ふりがな）
    build();
    QLineEdit *e = edit(names(), NAME0);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(focusItem(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(focusItem(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focusItem(), 2);
    QTest::keyClick(QApplication::focusWidget(),
                    Qt::Key_Enter,
                    Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusItem(), 0);
}

} // namespace

namespace {

// Writes a picture of the page with a shown employee when QMX_PAGE_SHOT names a file
// (to be looked at; the test itself checks that the page paints).
TEST_F(MainPageTest, PagePicture)
{
    build();
    CDisplayInfo r;
    r.EmployeeLastName = u(u"佐藤");
    r.EmployeeLastKana = u(u"サトウ");
    r.Employee1stName = u(u"達也");
    r.Employee1stKana = u(u"タツヤ");
    r.EmployeeName = u(u"佐藤 達也");
    r.EmployeeKana = u(u"サトウ タツヤ");
    r.EmployeeOldName = u(u"鈴木");
    r.EmployeeOldKana = u(u"スズキ");
    r.EmployeeGender = 1;
    r.EmployeeBirthday = 19610519;
    r.EmployeeCondition = 3;
    r.EmployeeEnterDate = 19820401;
    r.EmployeeRetireDate = 20240331;
    r.EmployeeSoshikiCode = QStringLiteral("200");
    r.EmployeeSoshikiName = u(u"営業部");
    r.EmployeeSoshikiOldID = m_eigyo;
    r.EmployeePostCode = QStringLiteral("01");
    r.EmployeePostName = u(u"部長");
    r.EmployeePostOldID = m_bucho;
    QImage photo(120, 160, QImage::Format_RGB32);
    photo.fill(QColor(90, 140, 200));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    ASSERT_TRUE(m_host.pictures[0].LoadFromData(png));
    m_page->ShowRecord(r);
    m_page->resize(m_page->minimumSize());
    const QImage shot = m_page->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString path = qEnvironmentVariable("QMX_PAGE_SHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

} // namespace

namespace {

TEST_F(MainPageTest, WeekdayFollowsTheDateCells)
{
    build();
    m_page->ClearForNew();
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
    EXPECT_EQ(r.EmployeeEnterDate, 19900401);
}

} // namespace
