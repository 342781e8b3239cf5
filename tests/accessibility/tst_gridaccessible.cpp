/*
 * Loads table layouts into a real CQmxTbl2 in an active window and checks what its accessibility
 * interface reports: rows, columns, captions, focus, actions and the end of old cells. Each test
 * goes through load, then reaches the grid by table() and single cells by cell(), which finds them
 * by their place on the screen. The window therefore has to be shown before a cell is looked up.
 * Tests that need the focus in the grid move it there themselves, since load leaves it in a
 * separate field.
 */
#include "controls/tables.h"
#include "suite/controls/qmxtbl2.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The grids of the screen as a screen reader meets them, over the module's own layouts.
class GridAccessibleTest : public ::testing::Test
{
protected:
    // Can be called again within a test: the first call creates the two children, later ones put
    // another layout into the same grid. A failed ASSERT leaves only this helper, and the test
    // body goes on after it.
    void load(const char *layout)
    {
        window.resize(900, 300);
        if (!grid) {
            before = new QLineEdit(&window); // holds the focus until a test gives it to the grid
            before->setGeometry(10, 260, 100, 24);
            grid = new CQmxTbl2(&window);
        }
        ASSERT_TRUE(grid->LoadTable(M7310Tables::ResourceRoot(), QString::fromLatin1(layout)));
        // Comes after LoadTable because the size hint is to be that of the layout just loaded.
        grid->setGeometry(QRect(QPoint(10, 10), grid->sizeHint()));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        before->setFocus();
    }

    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(grid); }

    // The cell child that shows the cell (by its id), or null.
    QAccessibleInterface *cell(const QString &id) const
    {
        // Compares rectangles in global coordinates, as QAccessibleInterface::rect() reports them,
        // and wants an exact match. A cell without an area gives an empty rectangle and so null,
        // which the test of the hidden cells relies on.
        const QRect r = grid->cellGeometry(id);
        const QRect global(grid->mapToGlobal(r.topLeft()), r.size());
        for (int i = 0; i < table()->childCount(); ++i) {
            QAccessibleInterface *c = table()->child(i);
            if (c && c->tableCellInterface() && !r.isEmpty() && c->rect() == global)
                return c;
        }
        return nullptr;
    }

    // The text for null makes a missing interface show up as a failed comparison instead of a
    // crash.
    static QString name(QAccessibleInterface *iface)
    {
        return iface ? iface->text(QAccessible::Name) : QStringLiteral("<none>");
    }

    // Parent of the field and the grid, which are deleted with it; the two pointers below do not
    // own them.
    QWidget window;
    QLineEdit *before = nullptr;
    CQmxTbl2 *grid = nullptr;
};

TEST_F(GridAccessibleTest, IsATableOfItsShownCellsWithTheirText)
{
    load("IDR_TBL_NAME");
    QAccessibleInterface *t = table();
    ASSERT_NE(t->tableInterface(), nullptr);
    EXPECT_EQ(t->role(), QAccessible::Table);
    // Four lines; titles, names and readings in three columns; the header row's captions.
    EXPECT_EQ(t->tableInterface()->rowCount(), 4);
    EXPECT_EQ(t->tableInterface()->columnCount(), 3);
    // Twelve body cells and two captions make 14 children. The captions count as children but not
    // as a row, so rowCount stays at 4.
    EXPECT_EQ(t->childCount(), 4 * 3 + 2);
    grid->SetCellValue(0, QStringLiteral("NAME0"), 0, QStringLiteral("山田"));
    QAccessibleInterface *name0 = t->tableInterface()->cellAt(0, 1);
    ASSERT_NE(name0, nullptr);
    EXPECT_EQ(name(name0), QStringLiteral("山田"));
    EXPECT_EQ(name0->role(), QAccessible::Cell);
    EXPECT_TRUE(name0->state().editable);
    // The way by row and column and the way by position on the screen must lead to the same child.
    EXPECT_EQ(t->indexOfChild(name0), t->indexOfChild(cell(QStringLiteral("NAME0"))));
    EXPECT_EQ(name0->parent(), t);
    EXPECT_EQ(name(t->tableInterface()->cellAt(2, 0)), QStringLiteral("略称"));
    EXPECT_EQ(t->tableInterface()->rowDescription(3), QStringLiteral("旧姓"));
    EXPECT_EQ(t->tableInterface()->columnDescription(2), QStringLiteral("ふりがな"));
}

// One cell of a layout with the captions expected for it. An empty text equals the null QString
// that the test puts in for a missing header, so u"" passes only if there is no header or its name
// is empty.
struct HeaderCase
{
    const char *layout;
    const char *cell;
    const char16_t *rowHeader;    // empty: none
    const char16_t *columnHeader; // empty: none
    const char16_t *label;        // what the cell's editor is called
};

class GridHeaders
    : public GridAccessibleTest
    , public ::testing::WithParamInterface<HeaderCase>
{};

TEST_P(GridHeaders, CaptionsHeadTheirCells)
{
    const HeaderCase &c = GetParam();
    load(c.layout);
    QAccessibleInterface *iface = cell(QString::fromLatin1(c.cell));
    ASSERT_NE(iface, nullptr);
    QAccessibleTableCellInterface *tc = iface->tableCellInterface();
    ASSERT_NE(tc, nullptr);
    const auto rows = tc->rowHeaderCells();
    const auto columns = tc->columnHeaderCells();
    // Only the first header on each side is compared; further ones would go unnoticed.
    EXPECT_EQ(rows.isEmpty() ? QString() : name(rows.front()), QString::fromUtf16(c.rowHeader));
    EXPECT_EQ(columns.isEmpty() ? QString() : name(columns.front()),
              QString::fromUtf16(c.columnHeader));
    if (!rows.isEmpty())
        EXPECT_EQ(rows.front()->role(), QAccessible::RowHeader);
    if (!columns.isEmpty())
        EXPECT_EQ(columns.front()->role(), QAccessible::ColumnHeader);
    // The description joins the captions and may add a word of its own: MONTH is headed by 生年月日
    // alone but described as 生年月日 月. walkAccessible reports an editable cell where this text is
    // empty.
    EXPECT_EQ(iface->text(QAccessible::Description), QString::fromUtf16(c.label));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts,
    GridHeaders,
    ::testing::Values(HeaderCase{"IDR_TBL_NAME", "NAME0", u"姓", u"名称", u"姓 名称"},
                      HeaderCase{"IDR_TBL_NAME", "KANA2", u"略称", u"ふりがな", u"略称 ふりがな"},
                      HeaderCase{"IDR_TBL_PERSONALITY", "GENDER", u"性別", u"", u"性別"},
                      HeaderCase{"IDR_TBL_PERSONALITY", "MONTH", u"生年月日", u"", u"生年月日 月"},
                      HeaderCase{"IDR_TBL_CAREER", "ENTERYEAR", u"入社年月日", u"", u"入社年月日 年"},
                      HeaderCase{"IDR_TBL_CAREER", "SOSHIKINAME", u"所属", u"", u"所属"},
                      HeaderCase{"IDR_TBL_CAREER2", "SOSHIKINAME", u"所属", u"", u"所属"},
                      HeaderCase{"IDR_TBL_ADDRESS", "NAME3", u"ビル名", u"名称", u"ビル名 名称"},
                      HeaderCase{"IDR_TBL_HEADNAME", "NAME0", u"氏名", u"", u"氏名"}),
    [](const auto &info) {
        // Drops the eight characters of "IDR_TBL_", so the first case is called NAME_NAME0. The
        // layout has to stay in the name because SOSHIKINAME is tried in both CAREER and CAREER2,
        // and test names must be unique.
        return std::string(info.param.layout).substr(8) + "_" + info.param.cell;
    });

TEST_F(GridAccessibleTest, HiddenCellsOfTheReducedLayoutsAreNotShown)
{
    load("IDR_TBL_NAME2");
    EXPECT_EQ(cell(QStringLiteral("KANA3")), nullptr);
    EXPECT_EQ(table()->tableInterface()->rowCount(), 3);
    // A hidden cell must be missing from the children altogether, not be listed with an empty
    // rectangle.
    for (int i = 0; i < table()->childCount(); ++i)
        EXPECT_FALSE(table()->child(i)->rect().isEmpty()) << i;
    load("IDR_TBL_CAREER2");
    // 所属 over two lines beside the code and its name.
    QAccessibleInterface *title = table()->tableInterface()->cellAt(1, 0);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(name(title), QStringLiteral("所属"));
    // The title starts in row 1 and covers rows 1 and 2.
    EXPECT_EQ(title->tableCellInterface()->rowExtent(), 2);
}

TEST_F(GridAccessibleTest, TheCurrentCellIsFocusedAndItsEditorNamedByItsCaptions)
{
    load("IDR_TBL_NAME");
    grid->setFocus();
    // Making an editable cell current opens its editor, which takes the focus from the grid; the
    // next line depends on that.
    ASSERT_TRUE(grid->SetCurrentCell(0, QStringLiteral("KANA1"), 0));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QAccessibleInterface *e = QAccessible::queryAccessibleInterface(editor);
    EXPECT_EQ(name(e), QStringLiteral("名 ふりがな"));
    // With an editor open the focus child is the editor, not the cell beneath it, while the cell
    // still reports itself focused and selected.
    EXPECT_EQ(table()->focusChild(), e);
    EXPECT_EQ(e->parent(), table());
    // The open editor is an extra child behind the cells.
    EXPECT_EQ(table()->indexOfChild(e), table()->childCount() - 1);
    QAccessibleInterface *kana1 = cell(QStringLiteral("KANA1"));
    EXPECT_TRUE(kana1->state().focused);
    EXPECT_TRUE(kana1->tableCellInterface()->isSelected());
    EXPECT_EQ(table()->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{kana1});
    // Typing is read back as the cell's text once it is committed.
    QTest::keyClicks(editor, QStringLiteral("taro"));
    // Tab commits the text and moves on from the reading in the second line to the name in the
    // third, whose editor now has the focus. That is why the captions expected below are 略称 名称.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(name(kana1), QStringLiteral("taro"));
    EXPECT_FALSE(kana1->state().focused);
    EXPECT_EQ(name(QAccessible::queryAccessibleInterface(QApplication::focusWidget())),
              QStringLiteral("略称 名称"));
}

TEST_F(GridAccessibleTest, ALockedCurrentCellIsTheFocusChildOfTheGrid)
{
    load("IDR_TBL_CAREER");
    grid->SetCellAttribute(0, QStringLiteral("POST"), 1, 0, 0x4010); // locked as the pages do
    grid->setFocus();
    ASSERT_TRUE(grid->SetCurrentCell(0, QStringLiteral("POST"), 0));
    // A locked cell gets no editor, so the keyboard focus stays on the grid and the cell itself
    // has to be the focus child.
    EXPECT_EQ(QApplication::focusWidget(), grid);
    QAccessibleInterface *post = cell(QStringLiteral("POST"));
    EXPECT_EQ(table()->focusChild(), post);
    EXPECT_TRUE(post->state().focused);
    EXPECT_TRUE(post->state().readOnly);
    EXPECT_EQ(post->actionInterface(), nullptr); // a locked cell offers no reference
}

TEST_F(GridAccessibleTest, AReferenceCellOffersItsButtonAsAnAction)
{
    load("IDR_TBL_CAREER");
    QStringList pressed;
    // Collects the ids of the pressed buttons, so the comparison below also catches a second
    // signal or one for another cell.
    QObject::connect(grid,
                     &CQmxTbl2::cellButtonPressed,
                     grid,
                     [&](int, const QString &id, int, int) { pressed << id; });
    QAccessibleInterface *soshiki = cell(QStringLiteral("SOSHIKI"));
    ASSERT_NE(soshiki->actionInterface(), nullptr);
    EXPECT_EQ(soshiki->actionInterface()->actionNames(), QStringList{QStringLiteral("参照")});
    soshiki->actionInterface()->doAction(QStringLiteral("参照"));
    EXPECT_EQ(pressed, QStringList{QStringLiteral("SOSHIKI")});
    // The action makes its cell current as well as sending the signal.
    EXPECT_EQ(grid->CurrentCell(), QStringLiteral("SOSHIKI"));
    // A cell without a reference button has no action interface at all, rather than one with an
    // empty list.
    EXPECT_EQ(cell(QStringLiteral("ENTERYEAR"))->actionInterface(), nullptr);
}

TEST_F(GridAccessibleTest, ANewLayoutRetiresTheCellsOfTheOldOne)
{
    load("IDR_TBL_NAME");
    QAccessibleInterface *old = cell(QStringLiteral("KANA3"));
    ASSERT_NE(old, nullptr);
    // Taken while the cell is still valid. After the second load the old pointer must report
    // itself invalid and the id must no longer resolve, so a client that kept either one does not
    // read a cell of the old layout.
    const QAccessible::Id id = QAccessible::uniqueId(old);
    load("IDR_TBL_HEADNAME");
    EXPECT_FALSE(old->isValid());
    EXPECT_EQ(table()->childCount(), 2);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(table()->text(QAccessible::Name), QStringLiteral("氏名"));
}

} // namespace
