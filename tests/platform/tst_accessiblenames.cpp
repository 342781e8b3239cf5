/*
 * Checks that controls without a name of their own get one a screen reader can speak. A small
 * dialog is built from real Qt widgets, shown, and passed once to nameUnnamedControls(); the test
 * then reads the names back through QAccessible. A separate table feeds label texts to
 * labelAsName(), which turns a visible caption into a plain name.
 */
#include "platform/accessiblenames.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Asks the accessibility interface and not accessibleName(), because Qt can derive a spoken name,
// for instance from a buddy label, while the property itself stays empty.
QString spoken(QWidget *w)
{
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
}

// A dialog as the suite lays them out: a range on one line, a list in a group, a list under its
// caption, a button with only an icon.
class UnnamedControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.setWindowTitle(QStringLiteral("検索条件"));
        auto *grid = new QGridLayout(&window);
        auto *label = new QLabel(QStringLiteral("従業員コード(&C):"), &window);
        from = new QLineEdit(&window);
        // The buddy already gives this field a spoken name, so the naming must leave its property
        // empty. The second field of the range has no buddy.
        label->setBuddy(from);
        to = new QLineEdit(&window);
        grid->addWidget(label, 0, 0);
        grid->addWidget(from, 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("～"), &window), 0, 2);
        grid->addWidget(to, 0, 3);
        lookup = new QPushButton(&window);
        lookup->setToolTip(QStringLiteral("参照"));
        grid->addWidget(lookup, 0, 4);
        auto *group = new QGroupBox(QStringLiteral("基本情報"), &window);
        grouped = new QListWidget(group);
        (new QVBoxLayout(group))->addWidget(grouped);
        grid->addWidget(group, 1, 0, 1, 5);
        grid->addWidget(new QLabel(QStringLiteral("扶養控除対象者"), &window), 2, 0, 1, 5);
        captioned = new QListWidget(&window);
        grid->addWidget(captioned, 3, 0, 1, 5);
        named = new QLineEdit(&window);
        named->setAccessibleName(QStringLiteral("備考"));
        grid->addWidget(named, 4, 1);
        window.show();
        // The window is shown and its events are processed first, so that the layout has placed
        // the controls before they are named.
        QCoreApplication::processEvents();
        nameUnnamedControls(&window);
    }

    // The window owns the controls as their Qt parent, so the plain pointers below need no
    // deletion and are valid as long as the fixture.
    QWidget window;
    QLineEdit *from = nullptr, *to = nullptr, *named = nullptr;
    QPushButton *lookup = nullptr;
    QListWidget *grouped = nullptr, *captioned = nullptr;
};

TEST_F(UnnamedControls, AreNamedAsTheirLabelsSayAndNamedOnesKeepTheirNames)
{
    EXPECT_EQ(spoken(from), QStringLiteral("従業員コード(C):")); // Qt's own, from its buddy
    EXPECT_EQ(from->accessibleName(), QString());
    // The end of the range takes its name from two labels on its line: the caption without
    // mnemonic and colon, then the ～ directly before it.
    EXPECT_EQ(spoken(to), QStringLiteral("従業員コード ～"));
    EXPECT_EQ(spoken(lookup), QStringLiteral("参照"));
    EXPECT_EQ(spoken(grouped), QStringLiteral("基本情報"));
    EXPECT_EQ(spoken(captioned), QStringLiteral("扶養控除対象者"));
    EXPECT_EQ(spoken(named), QStringLiteral("備考"));
}

struct LabelText
{
    const char16_t *label;
    const char16_t *name;
};

class LabelAsName : public ::testing::TestWithParam<LabelText>
{};

TEST_P(LabelAsName, DropsMnemonicsMarkupAndTheColon)
{
    EXPECT_EQ(labelAsName(QString::fromUtf16(GetParam().label)),
              QString::fromUtf16(GetParam().name));
}

// A bracketed mnemonic such as (&A) goes as a whole, while in &Name only the marker goes. A
// doubled && is a literal ampersand and becomes one, the full-width colon is dropped like the
// ASCII one, and blanks alone give an empty name.
INSTANTIATE_TEST_SUITE_P(Texts,
                         LabelAsName,
                         ::testing::Values(LabelText{u"名称(&A):", u"名称"},
                                           LabelText{u"&Name:", u"Name"},
                                           LabelText{u"コード：", u"コード"},
                                           LabelText{u"<u>C</u>ode", u"Code"},
                                           LabelText{u"R&&D", u"R&D"},
                                           LabelText{u"  ", u""}));

} // namespace
