/*
 * Drives the CQmxTbl2 grid as a user would and checks its values, signals and focus. The fixtures
 * load a small layout, put the grid in a window and store the signals' arguments in members, which
 * the tests compare after the keys are sent. Typed text stays in the editor of the current cell;
 * it becomes the cell's value, with one change raised, when the cell is left, locked or
 * deselected. Input-method events are replayed step by step to check the reading the grid records
 * beside the text. The layout must be loaded before a cell can be entered.
 */
#include "layouttext.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/controls/tbl2flags.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Change
{
    QString cell;
    QVariant newValue;
    QVariant oldValue;
    QString reading; // the grid's recorded reading when the change was raised
};

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(800, 200);
        grid = new CQmxTbl2(&window);
        ASSERT_TRUE(
            grid->LoadTableData(LayoutText::sjis(LayoutText::small()), QStringLiteral("SMALL")))
            << qPrintable(grid->LastError());
        // The size is asked for after the load, so that it is that of the SMALL layout.
        grid->setGeometry(QRect(QPoint(0, 0), grid->sizeHint()));
        // Made after the grid, so it is the next stop for Tab when the focus leaves the grid.
        after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        after->setGeometry(10, 150, 100, 24);
        QObject::connect(
            grid,
            &CQmxTbl2::cellChanged,
            grid,
            [this](int, const QString &cell, int, const QVariant &n, const QVariant &o, int, int) {
                changes.append({cell, n, o, grid->ImeReading()});
            });
        QObject::connect(grid, &CQmxTbl2::focusExit, grid, [this](int, int, int key, bool *cancel) {
            // cancelExit is read at each exit, so a test can refuse one exit and allow the next
            // without connecting again.
            exitKeys.append(key);
            *cancel = cancelExit;
        });
        QObject::connect(grid,
                         &CQmxTbl2::cellButtonPressed,
                         grid,
                         [this](int, const QString &cell, int, int) { buttons.append(cell); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Focuses the grid on a cell and returns its editor.
    QWidget *edit(const QString &cell)
    {
        // A missing editor is only noted and comes back as null; the test itself goes on.
        grid->setFocus();
        EXPECT_TRUE(grid->SetCurrentCell(0, cell, 0));
        QWidget *editor = grid->editor();
        EXPECT_NE(editor, nullptr) << qPrintable(cell);
        return editor;
    }
    // Null as well when the cell's editor is not a line edit, as with the combo cells; the tests
    // that type into it check it first.
    QLineEdit *lineEdit(const QString &cell) { return qobject_cast<QLineEdit *>(edit(cell)); }

    QWidget window;
    CQmxTbl2 *grid = nullptr;
    QLineEdit *after = nullptr;
    QList<Change> changes;
    QList<int> exitKeys;
    QStringList buttons;
    bool cancelExit = false;
};

} // namespace

TEST_F(GridTest, TypedValueRaisesChangeWithNewAndOldValue)
{
    grid->SetCellValue(0, QStringLiteral("NAME0"), 0, QStringLiteral("山田"));
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("山田"));
    // The old text is selected so that typing replaces it; otherwise the new name would be added
    // to 山田.
    editor->selectAll();
    typeText(editor, QStringLiteral("佐藤"));
    EXPECT_TRUE(changes.isEmpty()) << "no change while typing";
    QTest::keyClick(editor, Qt::Key_Tab);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).cell, QStringLiteral("NAME0"));
    EXPECT_EQ(changes.at(0).newValue.toString(), QStringLiteral("佐藤"));
    EXPECT_EQ(changes.at(0).oldValue.toString(), QStringLiteral("山田"));
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("NAME0")).toString(), QStringLiteral("佐藤"));
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("KANA0"));
}

TEST_F(GridTest, LeavingAnUnchangedCellRaisesNothing)
{
    // Setting a value from code raises no change, and Tab over an equal text raises none either:
    // changes stays empty through both.
    grid->SetCellValue(0, QStringLiteral("NAME0"), 0, QStringLiteral("山田"));
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(GridTest, ClearingTheCurrentCellCommitsThePendingEdit)
{
    QLineEdit *editor = lineEdit(QStringLiteral("YEAR"));
    ASSERT_TRUE(editor);
    typeText(editor, QStringLiteral("58"));
    // An empty cell name means no current cell; the text still open in the editor is committed
    // first and not thrown away.
    EXPECT_TRUE(grid->SetCurrentCell(0, QString(), 0));
    EXPECT_EQ(grid->CurrentCell(), QString());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).newValue.toLongLong(), 58);
    EXPECT_EQ(changes.at(0).oldValue.toString(), QString());
}

TEST_F(GridTest, ComboByIndexReadsAndWritesPositions)
{
    const QString gender = QStringLiteral("GENDER");
    EXPECT_EQ(grid->CellValue(0, gender).toInt(), -1);
    EXPECT_TRUE(grid->SetCellValue(0, gender, 0, 1));
    EXPECT_EQ(grid->CellValue(0, gender).toInt(), 1);
    EXPECT_EQ(grid->CellText(gender), QStringLiteral("女"));
    EXPECT_TRUE(grid->SetCellValue(0, gender, 0, 0));
    EXPECT_EQ(grid->CellText(gender), QStringLiteral("男"));
    // The list has positions 0 and 1. Position 2 is refused, and the cell does not keep its
    // earlier 0 but goes to no choice, -1.
    EXPECT_FALSE(grid->SetCellValue(0, gender, 0, 2)) << "past the last item";
    EXPECT_EQ(grid->CellValue(0, gender).toInt(), -1);

    grid->SetCellValue(0, gender, 0, 0);
    auto *combo = qobject_cast<QComboBox *>(edit(gender));
    ASSERT_TRUE(combo);
    // Unlike typed text, a new choice in the combo raises its change at once, without leaving the
    // cell: Down goes from 0 to 1.
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).newValue, QVariant(int(1)));
    EXPECT_EQ(changes.at(0).oldValue, QVariant(int(0)));
}

TEST_F(GridTest, ComboWithoutIndexFlagUsesItemValues)
{
    const QString cond = QStringLiteral("COND");
    // Here the cell holds the item's value, "2", and not its position; CellText turns it into the
    // text shown.
    EXPECT_TRUE(grid->SetCellValue(0, cond, 0, QStringLiteral("2")));
    EXPECT_EQ(grid->CellValue(0, cond).toString(), QStringLiteral("2"));
    EXPECT_EQ(grid->CellText(cond), QStringLiteral("休職"));
}

TEST_F(GridTest, ReplacedComboListKeepsPositions)
{
    const QString gender = QStringLiteral("GENDER");
    grid->SetCellValue(0, gender, 0, 1);
    // The cell keeps the position and not the text: position 1 of the new list is 乙. The list of
    // one item below has no position 1, so the choice falls back to -1.
    EXPECT_TRUE(grid->SetCellAttribute(0,
                                       gender,
                                       CQmxTbl2::AttrCellData,
                                       0,
                                       QStringLiteral("1:甲|2:乙|3:丙")));
    EXPECT_EQ(grid->CellText(gender), QStringLiteral("乙"));
    EXPECT_TRUE(
        grid->SetCellAttribute(0, gender, CQmxTbl2::AttrCellData, 0, QStringLiteral("1:甲")));
    EXPECT_EQ(grid->CellValue(0, gender).toInt(), -1);
}

TEST_F(GridTest, LockingAndUnlockingSwitchesEditableAndColours)
{
    const QString name = QStringLiteral("NAME0");
    const int style = grid->CellAttribute(0, name, CQmxTbl2::AttrStyle).toInt();
    // CS_EDITABLE is the lowest bit, so masking with it gives 1 for an editable cell; clearing and
    // setting just this bit leaves the rest of the style alone.
    EXPECT_EQ(style & Tbl2::CS_EDITABLE, 1);
    // lock as the pages do: clear bit 1, back colour COLOR_3DFACE
    grid->SetCellAttribute(0, name, CQmxTbl2::AttrStyle, 0, style & ~1);
    grid->SetCellAttribute(0, name, CQmxTbl2::AttrTextColor, 0, QStringLiteral("COLOR_TEXT_SINGLE"));
    grid->SetCellAttribute(0, name, CQmxTbl2::AttrBackColor, 0, QStringLiteral("COLOR_3DFACE"));
    EXPECT_EQ(grid->CellAttribute(0, name, CQmxTbl2::AttrStyle).toInt(), style & ~1);
    EXPECT_EQ(grid->CellAttribute(0, name, CQmxTbl2::AttrBackColor).toString(),
              QStringLiteral("COLOR_3DFACE"));
    // A locked cell drops out of the Tab order as well; SetCurrentCell is still tried, to show
    // that no editor opens.
    EXPECT_FALSE(grid->TabSequence().contains(name));
    grid->setFocus();
    grid->SetCurrentCell(0, name, 0);
    EXPECT_EQ(grid->editor(), nullptr) << "a locked cell opens no editor";
    const QRect r = grid->cellGeometry(name);
    EXPECT_EQ(grid->grab().toImage().pixelColor(r.center()),
              grid->colorByName(QStringLiteral("COLOR_3DFACE"), Qt::red));

    grid->SetCellAttribute(0, name, CQmxTbl2::AttrStyle, 0, style | 1);
    grid->SetCellAttribute(0, name, CQmxTbl2::AttrBackColor, 0, QStringLiteral("COLOR_BACK_SINGLE"));
    EXPECT_TRUE(grid->TabSequence().contains(name));
    // The editor opens when a cell is entered, so the test goes by way of KANA0 to enter NAME0
    // afresh.
    grid->SetCurrentCell(0, QStringLiteral("KANA0"), 0);
    grid->SetCurrentCell(0, name, 0);
    EXPECT_NE(grid->editor(), nullptr);
}

TEST_F(GridTest, LockingTheCellUnderTheEditorCommitsIt)
{
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    ASSERT_TRUE(editor);
    typeText(editor, QStringLiteral("山"));
    // 0x4010 has the lowest bit clear, which locks the cell while its editor is open: the typed
    // text is committed and the editor closed.
    grid->SetCellAttribute(0, QStringLiteral("NAME0"), CQmxTbl2::AttrStyle, 0, 0x4010);
    EXPECT_EQ(grid->editor(), nullptr);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).newValue.toString(), QStringLiteral("山"));
}

struct TypingCase
{
    const char *cell;
    const char *typed;
    const char *kept;
};

class GridTypingTest
    : public GridTest
    , public ::testing::WithParamInterface<TypingCase>
{};

TEST_P(GridTypingTest, KeepsWhatTheLimitAndKindAllow)
{
    const TypingCase c = GetParam();
    QLineEdit *editor = lineEdit(QString::fromUtf8(c.cell));
    ASSERT_TRUE(editor);
    typeText(editor, QString::fromUtf8(c.typed));
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.kept)) << c.cell << " " << c.typed;
}

// The limit of NAME0 is reached by width: five kana make 10, and "ab漢字かな" is 2 + 4 × 2 = 10, so c
// no longer fits. For KANA0 が counts as two, so three such kana make 6. A refused character does
// not end the typing: in "1a23" the a is skipped, 2 is taken and 3 is over the limit of two.
INSTANTIATE_TEST_SUITE_P(Limits,
                         GridTypingTest,
                         ::testing::Values(
                             // NAME0: limit 10 in the text-width measure (full-width 2)
                             TypingCase{"NAME0", "あいうえおか", "あいうえお"},
                             TypingCase{"NAME0", "abcdefghijkl", "abcdefghij"},
                             TypingCase{"NAME0", "ab漢字かなcd", "ab漢字かな"},
                             // KANA0: limit 6 counted on the half-width reading
                             TypingCase{"KANA0", "あいうえおかき", "あいうえおか"},
                             TypingCase{"KANA0", "がぎぐげ", "がぎぐ"},
                             // YEAR: number of two, no sign
                             TypingCase{"YEAR", "-12", "12"},
                             TypingCase{"YEAR", "1a23", "12"},
                             // SOSHIKI: organisation code of six, half-width letters and digits
                             TypingCase{"SOSHIKI", "A1あ-2345", "A12345"}));

TEST_F(GridTest, FillZeroPadsCodesToTheLimit)
{
    QLineEdit *editor = lineEdit(QStringLiteral("SOSHIKI"));
    ASSERT_TRUE(editor);
    // The limit is six, so "12" gets four zeros. They are added before the change is raised, so
    // its receiver sees the full code.
    typeText(editor, QStringLiteral("12"));
    QTest::keyClick(editor, Qt::Key_Return);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).newValue.toString(), QStringLiteral("000012"));
}

TEST_F(GridTest, TabOrderFollowsTheLayoutAndExitsAtTheEnds)
{
    EXPECT_EQ(grid->TabSequence(),
              (QStringList{"NAME0", "KANA0", "YEAR", "GENDER", "COND", "SOSHIKI"}));
    cancelExit = true;
    QWidget *editor = edit(QStringLiteral("SOSHIKI"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // 9 is the key code of Tab and 13 that of Enter. Shift+Tab before the first cell gives 9 too,
    // so the code alone does not tell the direction.
    EXPECT_EQ(exitKeys, QList<int>{9});
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("SOSHIKI")) << "a cancelled exit keeps the cell";
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    EXPECT_EQ(exitKeys, (QList<int>{9, 13}));

    editor = edit(QStringLiteral("NAME0"));
    QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(exitKeys, (QList<int>{9, 13, 9}));

    cancelExit = false;
    editor = edit(QStringLiteral("SOSHIKI"));
    QTest::keyClick(editor, Qt::Key_Tab);
    // With the exit allowed, Tab in the last cell hands the focus on to the next widget; the wait
    // gives the event loop time for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return after->hasFocus(); }));
}

TEST_F(GridTest, EnterAndDownMoveForwardUpAndShiftTabBackward)
{
    QWidget *editor = edit(QStringLiteral("KANA0"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("YEAR"));
    // The editor is fetched anew after each move, since it belongs to the cell that is current
    // now.
    QTest::keyClick(grid->editor(), Qt::Key_Up);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("KANA0"));
    QTest::keyClick(grid->editor(), Qt::Key_Down);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("YEAR"));
    QTest::keyClick(grid->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("KANA0"));
    QTest::keyClick(grid->editor(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("YEAR"));
}

TEST_F(GridTest, CancelledEntryKeepsTheCell)
{
    QObject::connect(grid,
                     &CQmxTbl2::cellEntered,
                     grid,
                     [](int, const QString &cell, int, bool *cancel) {
                         *cancel = cell == u"KANA0";
                     });
    QWidget *editor = edit(QStringLiteral("NAME0"));
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("NAME0"));
}

TEST_F(GridTest, ReferenceButtonOnlyForReferenceCells)
{
    edit(QStringLiteral("NAME0"));
    grid->PressRefButton();
    EXPECT_TRUE(buttons.isEmpty());
    edit(QStringLiteral("SOSHIKI"));
    grid->PressRefButton();
    EXPECT_EQ(buttons, QStringList{"SOSHIKI"});
    // a click on the button drawn in the cell
    const QRect r = grid->cellGeometry(QStringLiteral("SOSHIKI"));
    // The current cell is moved away first, so the click has to find the button by position: 3
    // pixels inside the right edge, at half height.
    grid->SetCurrentCell(0, QStringLiteral("NAME0"), 0);
    QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(r.right() - 3, r.center().y()));
    EXPECT_EQ(buttons, (QStringList{"SOSHIKI", "SOSHIKI"}));
}

TEST_F(GridTest, CaptionClickFocusesItsPartner)
{
    const QRect r = grid->cellGeometry(QStringLiteral("TITLE0"));
    QTest::mouseClick(grid, Qt::LeftButton, {}, r.center());
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("NAME0"));
}

TEST_F(GridTest, CellRectUsesWAndLUnits)
{
    int l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(grid->CellRect(0, QStringLiteral("YEAR"), 0, &l, &t, &r, &b));
    const int w = grid->unitWidth();
    const int line = grid->unitLine();
    // YEAR starts at unit 6 and is two units wide, in the second line: with a unit of 10 and a
    // line of 20 pixels the rectangle is 60, 20, 80, 40.
    EXPECT_EQ(l, 6 * w);
    EXPECT_EQ(t, line);
    EXPECT_EQ(r, 8 * w);
    EXPECT_EQ(b, 2 * line);
    EXPECT_FALSE(grid->CellRect(0, QStringLiteral("NOPE"), 0, &l, &t, &r, &b));
    EXPECT_FALSE(grid->HasCell(QStringLiteral("NOPE")));
    EXPECT_FALSE(grid->CellValue(0, QStringLiteral("NOPE")).isValid());
}

TEST_F(GridTest, ClearAllEmptiesEveryCellSilently)
{
    grid->SetCellValue(0, QStringLiteral("NAME0"), 0, QStringLiteral("山田"));
    grid->SetCellValue(0, QStringLiteral("GENDER"), 0, 1);
    grid->SetCellValue(0, QStringLiteral("YEAR"), 0, 12);
    // An editor is open during ClearAll: its text must go as well, or the Tab below would commit
    // 山田 again as a change.
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    grid->ClearAll();
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("NAME0")).toString(), QString());
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("GENDER")).toInt(), -1);
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("YEAR")).toString(), QString());
    EXPECT_EQ(editor->text(), QString());
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(GridTest, AFailedLoadLeavesAnEmptyGridWithAClearError)
{
    // SetUp has loaded a good layout, so the empty cell list also shows that a failed load drops
    // the earlier cells. The message names the table, the line, counted from 1, and the text at
    // fault.
    EXPECT_FALSE(
        grid->LoadTableData(QByteArray(
                                "TS_EDITMODE\t1\t0\t0\t0\tL\t0\r\nBODY_COL\tCOL0\t0\t0\t5Q\r\n"),
                            QStringLiteral("BROKEN")));
    EXPECT_EQ(grid->LastError(),
              QStringLiteral("BROKEN: line 2: bad length unit in \"5Q\" (W, L or C)"));
    EXPECT_TRUE(grid->CellIds().isEmpty());
    EXPECT_FALSE(grid->SetCurrentCell(0, QStringLiteral("NAME0"), 0));
    grid->Redraw();
    grid->grab(); // paints without cells
    EXPECT_FALSE(grid->LoadTable(QStringLiteral(":/nowhere"), QStringLiteral("IDR_TBL_NAME")));
    EXPECT_TRUE(grid->LastError().contains(QStringLiteral("no such layout")));
}

// ---- the reading recorded from the input method -------------------------------------------

struct ImeStep
{
    // Text still being composed; it is not part of the cell's text yet.
    const char *preedit;
    const char *commit;
};

struct ImeCase
{
    const char *name;
    std::vector<ImeStep> steps;
    const char *text;
    const char *reading;
};

class GridImeTest
    : public GridTest
    , public ::testing::WithParamInterface<ImeCase>
{};

TEST_P(GridImeTest, RecordsTheReadingOfWhatWasTyped)
{
    const ImeCase c = GetParam();
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    ASSERT_TRUE(editor);
    for (const ImeStep &step : c.steps) {
        QInputMethodEvent event(QString::fromUtf8(step.preedit), {});
        event.setCommitString(QString::fromUtf8(step.commit));
        QApplication::sendEvent(editor, &event);
    }
    EXPECT_EQ(editor->text(), QString::fromUtf8(c.text)) << c.name;
    EXPECT_EQ(grid->ImeReading(), QString::fromUtf8(c.reading)) << c.name;
    QTest::keyClick(editor, Qt::Key_Tab);
    // The cell starts empty, so a case that ends with no text has nothing to commit and Tab raises
    // no change.
    if (*c.text) {
        ASSERT_EQ(changes.size(), 1) << c.name;
        EXPECT_EQ(changes.at(0).reading, QString::fromUtf8(c.reading))
            << "read by the change handler";
    } else {
        EXPECT_TRUE(changes.isEmpty());
    }
    grid->ResetImeReading();
    EXPECT_EQ(grid->ImeReading(), QString());
}

// The reading is the last kana seen before the conversion: in "converted" it is やまだ, and the
// preedit 山田 does not replace it. Two commits add up, やま and だ. A cancelled composing leaves
// nothing behind, so た stands alone in "cancelThenType". Kana committed without a preedit are
// their own reading; Latin letters have none. 山田太郎三郎 is 6 × 2 = 12 wide against a limit of 10: it
// is refused whole, and its reading with it.
INSTANTIATE_TEST_SUITE_P(
    Sequences,
    GridImeTest,
    ::testing::Values(
        ImeCase{"converted",
                {{"や", ""}, {"やま", ""}, {"やまだ", ""}, {"山田", ""}, {"", "山田"}},
                "山田",
                "やまだ"},
        ImeCase{"cancelled", {{"や", ""}, {"やま", ""}, {"", ""}}, "", ""},
        ImeCase{"kanaCommit", {{"た", ""}, {"たろう", ""}, {"", "たろう"}}, "たろう", "たろう"},
        ImeCase{"directKana", {{"", "やまだ"}}, "やまだ", "やまだ"},
        ImeCase{"twoSegments",
                {{"やま", ""}, {"山", ""}, {"", "山"}, {"だ", ""}, {"田", ""}, {"", "田"}},
                "山田",
                "やまだ"},
        ImeCase{"cancelThenType", {{"や", ""}, {"", ""}, {"た", ""}, {"", "田"}}, "田", "た"},
        ImeCase{"latinCommit", {{"", "abc"}}, "abc", ""},
        ImeCase{"refusedTooLong",
                {{"やまだたろうさぶろう", ""}, {"山田太郎三郎", ""}, {"", "山田太郎三郎"}},
                "",
                ""},
        ImeCase{"refusedThenShorter",
                {{"やまだたろうさぶろう", ""},
                 {"", "山田太郎三郎"},
                 {"やまだ", ""},
                 {"山田", ""},
                 {"", "山田"}},
                "山田",
                "やまだ"}));

TEST_F(GridTest, ReadingIsRecordedOnlyInRecordingCells)
{
    QLineEdit *editor = lineEdit(QStringLiteral("KANA0"));
    ASSERT_TRUE(editor);
    // The same kind of steps would record やま in NAME0; KANA0 is not a recording cell, so the
    // reading stays empty.
    QInputMethodEvent preedit(QStringLiteral("やま"), {});
    QApplication::sendEvent(editor, &preedit);
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QStringLiteral("山"));
    QApplication::sendEvent(editor, &commit);
    EXPECT_EQ(grid->ImeReading(), QString());
}

TEST_F(GridTest, AltWithALetterNeverBecomesCellText)
{
    grid->SetCellValue(0, QStringLiteral("NAME0"), 0, QStringLiteral("山田"));
    QLineEdit *editor = lineEdit(QStringLiteral("NAME0"));
    ASSERT_TRUE(editor);
    // Takes the selection off and puts the caret last, so a Q that got through would be added to
    // 山田 and raise a change on Tab.
    editor->end(false);
    QTest::keyClick(editor, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("NAME0")).toString(), QStringLiteral("山田"));
    EXPECT_TRUE(changes.isEmpty());
}

namespace {

// The grid below a menu bar, as in the host's frame.
class GridUnderMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bar = window.menuBar();
        // A native menu bar would belong to the system and get no key events from the test; here
        // it has to be a widget that can take the focus.
        bar->setNativeMenuBar(false);
        menu = bar->addMenu(QStringLiteral("ファイル"));
        menu->addAction(QStringLiteral("登録(&S)"));
        auto *central = new QWidget(&window);
        grid = new CQmxTbl2(central);
        ASSERT_TRUE(
            grid->LoadTableData(LayoutText::sjis(LayoutText::small()), QStringLiteral("SMALL")));
        grid->setGeometry(QRect(QPoint(0, 0), grid->sizeHint()));
        window.setCentralWidget(central);
        window.resize(800, 200);
        QObject::connect(grid,
                         &CQmxTbl2::cellChanged,
                         grid,
                         [this](int,
                                const QString &cell,
                                int,
                                const QVariant &,
                                const QVariant &,
                                int,
                                int) { changed.append(cell); });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        ASSERT_TRUE(grid->SetCurrentCell(0, QStringLiteral("NAME0")));
    }

    // Alt to the menu bar, Down opens the first menu, Esc closes it, Esc leaves the bar.
    void openAndLeaveMenu()
    {
        // The focus moves during these steps, so a key goes to whichever widget holds it at that
        // moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), bar);
        QTest::keyClick(bar, Qt::Key_Down);
        ASSERT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Delivers the events Qt has queued on the way out, so that the focus has settled when the
        // test looks.
        QCoreApplication::sendPostedEvents();
    }

    QMainWindow window;
    QMenuBar *bar = nullptr;
    QMenu *menu = nullptr;
    CQmxTbl2 *grid = nullptr;
    QStringList changed;
};

} // namespace

// A menu left without a command gives the focus back to the cell being edited, with what
// was typed in it; the next Tab goes on to the next cell.
TEST_F(GridUnderMenuTest, MenuLeftWithoutACommandGivesTheCellBack)
{
    auto *editor = qobject_cast<QLineEdit *>(grid->editor());
    ASSERT_TRUE(editor);
    typeText(editor, QStringLiteral("山"));
    openAndLeaveMenu();
    EXPECT_EQ(QApplication::focusWidget(), grid->editor());
    ASSERT_TRUE(grid->editor());
    EXPECT_TRUE(grid->editor()->isVisible());
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("NAME0"));
    // The pointer was taken before the menu opened, so this shows that the same editor, with its
    // typed text, has come through.
    EXPECT_EQ(editor->text(), QStringLiteral("山"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("KANA0"));
    // One change in all: the way through the menu and the Tab together commit the text a single
    // time.
    EXPECT_EQ(changed, QStringList{QStringLiteral("NAME0")});
    EXPECT_EQ(grid->CellValue(0, QStringLiteral("NAME0")).toString(), QStringLiteral("山"));
}
