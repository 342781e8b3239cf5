// The basic-information page: guidance, the names lock, mnemonics, the face photo, the walk of
// its 41 items with real keys, and its picture.
#include "tests/pages/mainpagefixture.h"

#include "record/displayinfo.h"

#include <QBuffer>
#include <QTest>

namespace {

// ---- Guidance, names lock, keys ---------------------------------------------------------------

TEST_F(MainPageTest, EnteringACellBeginsTheEditAndShowsItsGuide)
{
    build();
    // Dropping the calls recorded so far leaves only those caused by entering the three cells.
    m_host.calls.clear();
    edit(names(), KANA1);
    edit(personal(), QStringLiteral("MONTH"));
    edit(career(), QStringLiteral("SOSHIKI"));
    EXPECT_EQ(m_host.callsOf(QStringLiteral("SetStatusText")),
              (QStringList{QStringLiteral("SetStatusText(5176,)"),
                           QStringLiteral("SetStatusText(3284,)"),
                           QStringLiteral("SetStatusText(2788,)")}));
    // Asking for value(0) yields an empty string when nothing was recorded, so a missing call
    // shows up as a failed comparison instead of an out-of-range access.
    EXPECT_EQ(m_host.callsOf(QStringLiteral("BeginEdit")).value(0), QStringLiteral("BeginEdit(1)"));
}

TEST_F(MainPageTest, NamesLockAndUnlock)
{
    build();
    m_page->SetNamesEditable(false);
    for (const QString &cell : {NAME0, KANA0, NAME1, KANA1})
        EXPECT_FALSE(editable(names(), cell)) << qPrintable(cell);
    // The lock covers only the first two names and their readings; this cell of the same grid
    // stays open.
    EXPECT_TRUE(editable(names(), NAME2));
    EXPECT_EQ(names()->CellAttribute(0, NAME0, CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_3DFACE"));
    m_page->SetNamesEditable(true);
    EXPECT_TRUE(editable(names(), KANA1));
    // Unlocking has to restore the background as well as the editing, or the cells would still
    // look locked.
    EXPECT_EQ(names()->CellAttribute(0, NAME0, CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_BACK_SINGLE"));
}

TEST_F(MainPageTest, AltMnemonicsJumpToTheFirstItemOfEachGrid)
{
    build();
    m_page->ClearForNew();
    m_settings->TabStop[8] = false; // 性別 is no input stop: Alt+B lands on the birth era
    // The walk starts in the career grid, so the first jump has to leave one grid for another.
    QWidget *from = edit(career(), QStringLiteral("SOSHIKI"));
    QTest::keyClick(from, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 0);
    // Each jump moves the focus to another widget, so the next key goes to whichever has it now,
    // not to the editor the test began with.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 9);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(focusItem(), 13);
}

// ---- Face photo -------------------------------------------------------------------------------

TEST_F(MainPageTest, FacePhotoIsPaintedScaledIntoItsRectangle)
{
    build();
    const QRect r = m_page->PhotoRect();
    // At twice the width and the same height the picture is scaled by one half: it fills the
    // rectangle's full width but only its upper half, which puts the border at r.height() / 2.
    QImage big(r.width() * 2, r.height(), QImage::Format_RGB32); // too wide only
    big.fill(QColor(200, 0, 0));
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        big.save(&buffer, "PNG");
    }
    ASSERT_TRUE(m_host.pictures[0].LoadFromData(png));
    // The picture is changed behind the page's back in the host, so the page has to be told before
    // the grab.
    m_page->RefreshPictures();
    QImage shot = m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor face = m_page->palette().color(QPalette::Button);
    EXPECT_EQ(QColor(shot.pixel(r.left() + 2, r.top() + 2)), QColor(200, 0, 0));
    // Half the height: below it the button face.
    EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.top() + r.height() / 2 - 3)), QColor(200, 0, 0));
    // Sampling three pixels either side of the border keeps clear of rounding and blended rows.
    EXPECT_EQ(QColor(shot.pixel(r.center().x(), r.top() + r.height() / 2 + 3)), face);

    m_host.pictures[0].Clear();
    m_page->RefreshPictures();
    shot = m_page->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The spot that was red shows the plain face again, so clearing removes the old drawing too.
    EXPECT_EQ(QColor(shot.pixel(r.left() + 2, r.top() + 2)), face);
}

// ---- The 41 items with real keys ----------------------------------------------------------------

struct KeyWalkCase
{
    const char *name;
    // Form 0 is the one without era cells; the walk then expects items 9, 14 and 18 to be passed
    // over.
    int dateForm;
    bool retired;
    // Item numbers whose tab stop is switched off before the page is built.
    std::vector<int> stopsOff;
};

// MainPageTest is already a complete fixture, so the parameter comes in through WithParamInterface
// instead of a second test base.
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
    // Condition 3 opens the retirement items 18 to 21; with 1 they are locked and the walk must
    // skip them.
    r.EmployeeCondition = c.retired ? 3 : 1;
    m_page->ShowRecord(r);

    // The expected stops are worked out from the case and not from the page. Of the 41 items,
    // "Era" keeps all, "EraRetirementLocked" loses 4 and keeps 37, and the two others keep 32: 41
    // - 3 - 6 and 41 - 4 - 5.
    std::vector<int> expected;
    for (int i = 0; i < CFocusDirector::ItemCount; ++i) {
        // Item 18 is in both groups: it is the era of the retirement date, so either condition
        // alone removes it.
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
    // The walk starts on the code field outside the items, so the first Tab has to land on the
    // first expected one.
    m_view->control(QStringLiteral("IDC_CODE"))->setFocus();
    flush();
    std::vector<int> forward;
    // The limit allows one press more than there are stops, the one that goes from the last item
    // to IDC_REGIST. With 37 stops that is 38 presses, after which a walk that never gets there
    // ends as a failure instead of looping.
    for (size_t k = 0; k <= expected.size() && QApplication::focusWidget() != regist; ++k) {
        press(false);
        if (QApplication::focusWidget() != regist)
            forward.push_back(focusItem());
    }
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(QApplication::focusWidget(), regist);

    std::vector<int> backward;
    // The focus is still on IDC_REGIST here, so the first Shift+Tab must reach the last item.
    for (size_t k = 0; k < expected.size(); ++k) {
        press(true);
        backward.push_back(focusItem());
    }
    EXPECT_EQ(backward, std::vector<int>(expected.rbegin(), expected.rend()));
    press(true);
    // Going back past the first item leads to IDC_HISTORY, not to the code field where the forward
    // walk began.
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
    // With item 1 off, Enter goes from 0 to 2 and the way back from 2 must skip it as well, ending
    // on 0.
    m_settings->TabStop[1] = false; // 姓（ふりがな）
    build();
    QLineEdit *e = edit(names(), NAME0);
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(focusItem(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(focusItem(), 3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(focusItem(), 2);
    // The keypad's Enter arrives as a different key with its own modifier, so it is tested here
    // together with Shift for the backward step.
    QTest::keyClick(QApplication::focusWidget(),
                    Qt::Key_Enter,
                    Qt::KeypadModifier | Qt::ShiftModifier);
    EXPECT_EQ(focusItem(), 0);
}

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
    // Condition 3 goes with the retirement date below, so the retirement cells are open in the
    // picture.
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
    // The smallest allowed size is the tightest layout and gives the picture fixed dimensions
    // independent of the window.
    m_page->resize(m_page->minimumSize());
    const QImage shot = m_page->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QString path = qEnvironmentVariable("QMX_PAGE_SHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(shot.save(path));
    }
}

} // namespace
