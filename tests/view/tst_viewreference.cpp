// 参照 over the demo company, driven with real keys: the list of the focused field, a choice
// from the employee list, Esc in it, and the master lists with nothing to show.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/dialogs/referencewindow.h"

#include <QTableView>

namespace {

using namespace QmxTest;

// ---- 参照 ----------------------------------------------------------------------------------------

struct ReferenceCase
{
    const char *name;
    int page; // -1 the header
    const char *field;
    const char *cell; // of a grid, or ""
    const char16_t *title;
};

class ReferenceRouting
    : public ViewTest
    , public ::testing::WithParamInterface<ReferenceCase>
{};

// 参照 opens the list of the field that has the focus, beside its lookup button.
TEST_P(ReferenceRouting, OpensTheListOfTheFocusedField)
{
    const ReferenceCase c = GetParam();
    typeCode(QStringLiteral("000003"));
    QWidget *field = nullptr;
    if (c.page < 0) {
        field = control(c.field);
    } else {
        if (!view->FocusPage(c.page))
            GTEST_SKIP() << "page " << c.page << " is not built in";
        view->ShowFocusPage(c.page);
        flush();
        field = view->FocusPage(c.page)->findChild<QWidget *>(QLatin1String(c.field));
    }
    ASSERT_NE(field, nullptr);
    activate();
    if (*c.cell)
        static_cast<CQmxTbl2 *>(field)->SetCurrentCell(0, QLatin1String(c.cell));
    field->setFocus(Qt::OtherFocusReason);
    flush();
    command(M7310::ID_OPEN_REF);
    EXPECT_EQ(boxes->texts(), QStringList());
    QStringList open;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CReferenceWindow *>(w) && w->isVisible())
            open << w->windowTitle();
    }
    EXPECT_EQ(open, QStringList{QString::fromUtf16(c.title)});
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<CReferenceWindow *>(w))
            w->close();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields,
    ReferenceRouting,
    ::testing::Values(ReferenceCase{"CodeField", -1, "IDC_CODE", "", u"従業員の参照"},
                      ReferenceCase{"Organisation", 0, "IDC_CAREER", "SOSHIKI", u"組織の参照"},
                      ReferenceCase{"Post", 0, "IDC_CAREER", "POST", u"役職の参照"},
                      ReferenceCase{"HandlingAccount", 3, "IDC_ACCOUNT", "", u"取扱口座の参照"},
                      ReferenceCase{"ClosingDay", 3, "IDC_SMB", "", u"締日の参照"}),
    [](const auto &info) { return std::string(info.param.name); });

// A choice from the employee list is the same as typing the code.
TEST_F(ViewTest, ChoiceFromTheEmployeeListIsLikeTypingTheCode)
{
    activate();
    code()->setFocus();
    flush();
    QTest::keyClicks(code(), QStringLiteral("000003"));
    command(M7310::ID_OPEN_REF);
    auto *window = control<QWidget>("IDC_CODE_REF")->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window->Table(), Qt::Key_Down);
    const QString chosen = window->CurrentRow()->value(QStringLiteral("EmployeeCode")).toString();
    ASSERT_NE(chosen, QStringLiteral("000003"));
    QTest::keyClick(window->Table(), Qt::Key_Return);
    flush();
    EXPECT_EQ(boxes->texts(), QStringList());
    EXPECT_EQ(code()->text(), chosen);
    EXPECT_EQ(view->LastCode(), chosen);
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(document->GetRecord().EmployeeCode, chosen);
}

// The code's lookup button pressed with the space bar opens the employee list; Esc there
// gives the focus back to the code field and changes nothing.
TEST_F(ViewTest, EscapeInTheEmployeeListGivesTheFocusBackToTheCode)
{
    typeCode(QStringLiteral("000003"));
    QWidget *button = control("IDC_CODE_REF");
    activate();
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Space);
    flush();
    auto *window = button->findChild<CReferenceWindow *>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->CurrentRow()->value(QStringLiteral("EmployeeCode")).toString(),
              QStringLiteral("000003"));
    QTest::keyClick(window->Table(), Qt::Key_Escape);
    flush();
    activate();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), code());
    EXPECT_EQ(code()->text(), QStringLiteral("000003"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    EXPECT_EQ(boxes->texts(), QStringList());
}

// ---- 1795 ----------------------------------------------------------------------------------------

struct EmptyListCase
{
    const char *name;
    const char *emptied; // the statement that empties the master
    int page;            // -1 the header
    const char *field;
};

class EmptyMasterList
    : public ViewTest
    , public ::testing::WithParamInterface<EmptyListCase>
{};

// A master reference list with nothing to show answers 1: the user reads 1795.
TEST_P(EmptyMasterList, Shows1795)
{
    const EmptyListCase c = GetParam();
    typeCode(QStringLiteral("000003"));
    changeData(c.emptied);
    command(M7310::ID_EDIT_REFRESH);
    QWidget *field = c.page < 0 ? control(c.field)
                     : view->FocusPage(c.page)
                         ? view->FocusPage(c.page)->findChild<QWidget *>(QLatin1String(c.field))
                         : nullptr;
    if (!field)
        GTEST_SKIP() << c.field << " is not built in";
    if (c.page >= 0)
        view->ShowFocusPage(c.page);
    activate();
    field->setFocus(Qt::OtherFocusReason);
    flush();
    boxes->clear();
    command(M7310::ID_OPEN_REF);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, M7310::ResourceText(1795));
    EXPECT_EQ(boxes->last().style, 64u);
}

INSTANTIATE_TEST_SUITE_P(
    Lists,
    EmptyMasterList,
    ::testing::Values(
        EmptyListCase{"Employees", "DELETE FROM Employee", -1, "IDC_CODE"},
        EmptyListCase{"HandlingAccounts", "DELETE FROM HandlingAccount", 3, "IDC_ACCOUNT"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
