// A keyboard user's way through the screen: the pages' mnemonics from the header's fields,
// the focus after a command that changes nothing, the status guidance after 前コード/次コード.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"

namespace {

using QmxTest::ViewTest;

class ViewKeysTest : public ViewTest
{
protected:
    // The grid cell with the focus, "IDC_GRID.CELL", or the focused control's name.
    static QString focusPlace()
    {
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
            if (auto *grid = qobject_cast<CQmxTbl2 *>(w))
                return grid->objectName() + u'.' + grid->CurrentCell();
        }
        return focusName();
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        flush();
    }

    void toCodeField()
    {
        activate();
        key(Qt::Key_C, Qt::AltModifier);
        ASSERT_EQ(focusName(), QStringLiteral("IDC_CODE"));
    }
};

struct MnemonicCase
{
    const char *name;
    int tabKey; // the page shown
    Qt::Key key;
    const char *target; // "IDC_GRID.CELL" or a control; "" for nothing
};

void PrintTo(const MnemonicCase &c, std::ostream *os)
{
    *os << c.name;
}

class PageMnemonicFromTheHeader
    : public ViewKeysTest
    , public ::testing::WithParamInterface<MnemonicCase>
{};

} // namespace

// With an employee shown and the focus in the code field, the shown page's mnemonics take the
// user to their fields; an Alt letter without a target changes nothing.
TEST_P(PageMnemonicFromTheHeader, ReachesItsTarget)
{
    const MnemonicCase &c = GetParam();
    typeCode(QStringLiteral("000001"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    view->SelectPage(c.tabKey);
    flush();
    toCodeField();
    key(c.key, Qt::AltModifier);
    EXPECT_EQ(code()->text(), QStringLiteral("000001")) << "no letter typed";
    const QString expected = *c.target ? QString::fromLatin1(c.target) : QStringLiteral("IDC_CODE");
    EXPECT_EQ(focusPlace(), expected);
    EXPECT_EQ(boxes->count(), 0) << qPrintable(boxes->texts().join(u'|'));
}

INSTANTIATE_TEST_SUITE_P(
    Pages,
    PageMnemonicFromTheHeader,
    ::testing::Values(MnemonicCase{"Names", 0, Qt::Key_A, "IDC_NAMES.NAME0"},
                      MnemonicCase{"Personal", 0, Qt::Key_B, "IDC_PERSONAL.GENDER"},
                      MnemonicCase{"Career", 0, Qt::Key_G, "IDC_CAREER.COND"},
                      MnemonicCase{"NoTarget", 0, Qt::Key_Q, ""},
                      MnemonicCase{"Address", 1, Qt::Key_A, "IDC_ADDRESS.NAME0"},
                      MnemonicCase{"ZipCode", 1, Qt::Key_Z, "IDC_ZIPCODE"},
                      MnemonicCase{"ContactNoTarget", 1, Qt::Key_G, ""},
                      MnemonicCase{"ClosingDay", 3, Qt::Key_B, "IDC_SMB"},
                      MnemonicCase{"Account", 3, Qt::Key_Z, "IDC_ACCOUNT"}),
    [](const auto &info) { return std::string(info.param.name); });

// In the empty screen 登録(&S) is disabled: Alt+S types nothing into the code field.
TEST_F(ViewKeysTest, AltOfADisabledButtonDoesNothing)
{
    toCodeField();
    key(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(code()->text(), QString());
    EXPECT_EQ(focusName(), QStringLiteral("IDC_CODE"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
}

// 参照 where there is nothing to open leaves the focus in the cell the user was in.
TEST_F(ViewKeysTest, ReferenceWithNothingToOpenKeepsTheCell)
{
    typeCode(QStringLiteral("000003"));
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    activate();
    key(Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(focusPlace(), QStringLiteral("IDC_NAMES.NAME0"));
    command(M7310::ID_OPEN_REF);
    EXPECT_EQ(focusPlace(), QStringLiteral("IDC_NAMES.NAME0"));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(QApplication::focusWidget()->isVisible());
    key(Qt::Key_Tab);
    EXPECT_EQ(focusPlace(), QStringLiteral("IDC_NAMES.KANA0"));
}

struct EndCase
{
    const char *name;
    uint command;
    int employee; // demo index
    const char16_t *message;
};

void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

class NoMoreEmployees
    : public ViewKeysTest
    , public ::testing::WithParamInterface<EndCase>
{};

// At either end of the order the focus goes to the usage-period list, and the status line
// shows the list's guidance, not the button's that had the focus on the way.
TEST_P(NoMoreEmployees, StatusGuidanceIsTheList)
{
    const EndCase &c = GetParam();
    const QString first = area->codeOf(c.employee);
    typeCode(first);
    ASSERT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    boxes->clear();
    // On through the order until its end.
    for (int i = 0; i <= QmxTest::DemoArea::DefaultEmployees && boxes->count() == 0; ++i)
        command(c.command);
    ASSERT_EQ(boxes->texts(), QStringList{QString::fromUtf16(c.message)});
    EXPECT_EQ(focusName(), QStringLiteral("IDC_HISTORY"));
    EXPECT_EQ(main->MessageText(), M7310::ResourceText(2765));
}

INSTANTIATE_TEST_SUITE_P(
    Ends,
    NoMoreEmployees,
    ::testing::Values(EndCase{"Previous", M7310::ID_PREV, 0, u"前データはありません。"},
                      EndCase{"Next",
                              M7310::ID_NEXT,
                              QmxTest::DemoArea::DefaultEmployees - 1,
                              u"次データはありません。"}),
    [](const auto &info) { return std::string(info.param.name); });
