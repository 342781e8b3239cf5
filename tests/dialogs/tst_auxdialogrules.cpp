/*
 * Checks the rules behind the search, sort-order and initial-settings dialogs by calling them
 * directly, with no dialog open. Much of it concerns the two-way mapping between a list position
 * and the value stored for it, including unknown values, no selection and the reduced lists. The
 * rest covers the reference key, the handling of from/to ranges, the targets of the reference
 * buttons and the text of the closing day. The reference key is read from a settings file, so that
 * test first sets up a temporary home.
 */
#include "dialogs/initcfgrules.h"
#include "dialogs/orderdlgrules.h"
#include "dialogs/searchdlgids.h"
#include "dialogs/searchdlgrules.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace SearchDlgRules;
using namespace SearchDlgIds;

namespace {

// ---- Search dialog ------------------------------------------------------------------------

TEST(SearchRules, ListItemsAndStoredValues)
{
    EXPECT_EQ(genderItems(), QStringList({"※指定なし", "1:男", "2:女"}));
    EXPECT_EQ(conditionItems(), QStringList({"※指定なし", "1:在職", "2:休職", "3:退職"}));
    // The index is the list position and the element is the stored value.
    const qint16 genders[] = {-1, 1, 2};
    // The stored value is not the digit in the label: "3:退職" at position 3 is stored as 4.
    const qint16 conditions[] = {-1, 1, 2, 4};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(genderValue(p), genders[p]);
        EXPECT_EQ(genderPosition(genders[p]), p);
    }
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(conditionValue(p), conditions[p]);
        EXPECT_EQ(conditionPosition(conditions[p]), p);
    }
    // No selection stores -1; a fresh set (0) and unknown values show "※指定なし".
    EXPECT_EQ(genderValue(-1), -1);
    EXPECT_EQ(conditionValue(-1), -1);
    EXPECT_EQ(genderPosition(0), 0);
    // 3 is the digit in a label but not a stored value, so it counts as unknown and shows position
    // 0.
    EXPECT_EQ(conditionPosition(3), 0);
}

TEST(SearchRules, TrailingBlanksGoLeadingAndInnerStay)
{
    // The full-width blank U+3000 is cut like an ordinary one: three characters go at the end,
    // while the leading and inner blanks stay.
    EXPECT_EQ(withoutTrailingBlanks(QStringLiteral(" 高 橋 \u3000 ")), QStringLiteral(" 高 橋"));
    EXPECT_EQ(withoutTrailingBlanks(QStringLiteral("   ")), QString());
    EXPECT_EQ(withoutTrailingBlanks(QString()), QString());
}

struct KeyCase
{
    const char *name;
    // Null writes no file at all, while an empty text writes the entry with nothing after the
    // equals sign. The table covers both.
    const char *assigned; // QMX88.CFG [KEYASSIGN] ID_OPEN_REF; nullptr: none
    int key;
    Qt::KeyboardModifiers modifiers;
    bool matches;
};

class ReferenceKeyRule : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(ReferenceKeyRule, ShiftAndCtrlMustMatchExactly)
{
    // Has to exist before the file is written and the key is read, and gives each case a fresh
    // home.
    QmxTest::TestHome home;
    const KeyCase &c = GetParam();
    if (c.assigned)
        home.writeFile(QStringLiteral("QMX88.CFG"),
                       QByteArray("[KEYASSIGN]\r\nID_OPEN_REF=") + c.assigned + "\r\n");
    const QmxTools::KeyAssign key = readReferenceKey();
    EXPECT_EQ(isReferenceKey(key, c.key, c.modifiers), c.matches);
}

// Shift and Ctrl must agree in both directions: a missing one and an extra one each fail. The
// keypad flag is ignored. The last case presses key 0, so an empty assignment must not match
// merely because both sides are zero. Case names become part of the test name, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table,
    ReferenceKeyRule,
    ::testing::Values(
        KeyCase{"ShiftF4", "Shift+F4", Qt::Key_F4, Qt::ShiftModifier, true},
        KeyCase{"ShiftF4WithoutShift", "Shift+F4", Qt::Key_F4, Qt::NoModifier, false},
        KeyCase{"ShiftF4WithCtrlToo",
                "Shift+F4",
                Qt::Key_F4,
                Qt::ShiftModifier | Qt::ControlModifier,
                false},
        KeyCase{"ShiftF4OtherKey", "Shift+F4", Qt::Key_F5, Qt::ShiftModifier, false},
        KeyCase{"CtrlR", "Ctrl+R", Qt::Key_R, Qt::ControlModifier, true},
        KeyCase{"PlainF2", "F2", Qt::Key_F2, Qt::NoModifier, true},
        KeyCase{"PlainF2KeypadHeld", "F2", Qt::Key_F2, Qt::KeypadModifier, true},
        KeyCase{"NoneNeverMatches", nullptr, Qt::Key_F4, Qt::NoModifier, false},
        KeyCase{"UnreadableNeverMatches", "Hyper+F4", Qt::Key_F4, Qt::NoModifier, false},
        KeyCase{"EmptyNeverMatches", "", 0, Qt::NoModifier, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SearchRules, VirtualKeysOfQtKeys)
{
    EXPECT_EQ(virtualKeyOf(Qt::Key_F1), 0x70);
    // The function keys run without a gap: 0x70 + 23 = 0x87.
    EXPECT_EQ(virtualKeyOf(Qt::Key_F24), 0x87);
    EXPECT_EQ(virtualKeyOf(Qt::Key_A), 'A');
    EXPECT_EQ(virtualKeyOf(Qt::Key_7), '7');
    EXPECT_EQ(virtualKeyOf(Qt::Key_Return), 0x0D);
    EXPECT_EQ(virtualKeyOf(Qt::Key_Down), 0x28);
    // A key without a mapping, here Shift pressed alone, gives 0.
    EXPECT_EQ(virtualKeyOf(Qt::Key_Shift), 0);
}

TEST(SearchRules, LeavingARangeOrdersItMovingInsideItDoesNot)
{
    // The second argument tells whether the focus stays within the range. Leaving the From edit
    // asks for completion in either case, but ordering waits until the range is left, so a
    // half-entered pair is not swapped while the user moves on to To.
    EXPECT_TRUE(rangeStepOnCommit(RangeEnd::From, true).complete);
    EXPECT_FALSE(rangeStepOnCommit(RangeEnd::From, true).order);
    EXPECT_TRUE(rangeStepOnCommit(RangeEnd::From, false).complete);
    EXPECT_TRUE(rangeStepOnCommit(RangeEnd::From, false).order);
    // The To edit does not ask for completion; leaving the range from it asks for ordering alone.
    EXPECT_FALSE(rangeStepOnCommit(RangeEnd::To, false).complete);
    EXPECT_TRUE(rangeStepOnCommit(RangeEnd::To, false).order);
    EXPECT_FALSE(rangeStepOnCommit(RangeEnd::To, true).order);
}

TEST(SearchRules, ReferenceAnswersByButton)
{
    struct Row
    {
        int button;
        const char *column;
        int edit;
        ThenStep then;
        int next;
    };
    // A From button is followed by Complete, a To button by Order, and the single root field by
    // neither. The next focus is the following edit, so the answers lead from the code range
    // through organisation and post to the gender list.
    const Row rows[] = {
        {IDC_CODE_FROM_REF, "EmployeeCode", IDC_CODE_FROM, ThenStep::Complete, IDC_CODE_TO},
        {IDC_CODE_TO_REF, "EmployeeCode", IDC_CODE_TO, ThenStep::Order, IDC_SOSHIKI_ROOT},
        {IDC_SOSHIKI_ROOT_REF, "SoshikiCode", IDC_SOSHIKI_ROOT, ThenStep::None, IDC_SOSHIKI_FROM},
        {IDC_SOSHIKI_FROM_REF, "SoshikiCode", IDC_SOSHIKI_FROM, ThenStep::Complete, IDC_SOSHIKI_TO},
        {IDC_SOSHIKI_TO_REF, "SoshikiCode", IDC_SOSHIKI_TO, ThenStep::Order, IDC_POST_FROM},
        {IDC_POST_FROM_REF, "PostCode", IDC_POST_FROM, ThenStep::Complete, IDC_POST_TO},
        {IDC_POST_TO_REF, "PostCode", IDC_POST_TO, ThenStep::Order, IDC_GENDER},
    };
    for (const Row &r : rows) {
        const ReferenceAnswer *a = referenceAnswer(r.button);
        ASSERT_NE(a, nullptr) << r.button;
        EXPECT_STREQ(a->column, r.column);
        EXPECT_EQ(a->edit, r.edit);
        EXPECT_EQ(a->then, r.then);
        EXPECT_EQ(a->nextFocus, r.next);
        // The two lookups must be inverse to each other for each pair in the table.
        EXPECT_EQ(editOfButton(r.button), r.edit);
        EXPECT_EQ(buttonOfEdit(r.edit), r.button);
    }
    // A button that opens no reference gives null, and an edit without such a button gives 0.
    EXPECT_EQ(referenceAnswer(IDOK), nullptr);
    EXPECT_EQ(buttonOfEdit(IDC_NAME), 0);
}

// ---- Sort-order dialog --------------------------------------------------------------------

TEST(OrderRules, ItemsFullAndReduced)
{
    using namespace OrderDlgRules;
    // The reduced list drops 役職コード, so ※無指定 moves from position 3 to 2. A position therefore means
    // nothing without the reduced flag.
    EXPECT_EQ(groupingItems(false),
              QStringList({"組織階層", "組織コード", "役職コード", "※無指定"}));
    EXPECT_EQ(groupingItems(true), QStringList({"組織階層", "組織コード", "※無指定"}));
    EXPECT_EQ(employeeOrderItems(false), QStringList({"従業員コード", "従業員カナ"}));
    EXPECT_EQ(employeeOrderItems(true), QStringList({"従業員コード"}));
}

struct OrderValueCase
{
    qint16 stored;
    bool reduced;
    int position;
};

TEST(OrderRules, PositionsOfStoredValuesAndBack)
{
    using namespace OrderDlgRules;
    // Stored values with no entry of their own show ※無指定: 0 and 7 at position 3 in the full list,
    // 3 at position 2 in the reduced one.
    const OrderValueCase grouping[] = {
        {1, false, 0},
        {2, false, 1},
        {3, false, 2},
        {-1, false, 3},
        {0, false, 3},
        {7, false, 3},
        {1, true, 0},
        {2, true, 1},
        {3, true, 2},
        {-1, true, 2},
    };
    for (const OrderValueCase &c : grouping) {
        EXPECT_EQ(groupingPosition(c.stored, c.reduced), c.position) << c.stored << c.reduced;
        // 99 is the value to keep when nothing is selected. Each position here is a real
        // selection, so 99 must not come back.
        const qint16 back = groupingValue(c.position, c.reduced, 99);
        // Values with an entry survive the round trip; the others turn into -1. For example, 3 in
        // the reduced list goes to position 2 and returns as -1.
        EXPECT_EQ(back, (c.stored >= 1 && c.stored <= (c.reduced ? 2 : 3)) ? c.stored : -1);
    }
    // This list has no unspecified entry, so an unknown 5, or 2 in the reduced list, falls back to
    // position 0.
    const OrderValueCase employee[] = {{1, false, 0}, {2, false, 1}, {5, false, 0}, {2, true, 0}};
    for (const OrderValueCase &c : employee)
        EXPECT_EQ(employeeOrderPosition(c.stored, c.reduced), c.position) << c.stored << c.reduced;
    EXPECT_EQ(employeeOrderValue(1, false, 9), 2);
    EXPECT_EQ(employeeOrderValue(0, true, 9), 1);
    // No selection keeps what was stored.
    EXPECT_EQ(groupingValue(-1, false, 2), 2);
    EXPECT_EQ(employeeOrderValue(-1, false, 2), 2);
}

// ---- Initial settings ---------------------------------------------------------------------

TEST(InitCfgRules, EveryOfferedStopOnceAndTheButtonsNever)
{
    using namespace InitCfgRules;
    for (bool reduced : {false, true}) {
        // The set drops duplicates while count does not, so equal sizes below prove that no stop
        // is offered twice, even in two different lists.
        QSet<int> stops;
        int count = 0;
        for (int list : shownLists(reduced)) {
            for (const InputItem &item : inputItems(list, reduced)) {
                stops.insert(item.stop);
                ++count;
            }
        }
        EXPECT_EQ(stops.size(), count);
        EXPECT_FALSE(stops.contains(39));
        EXPECT_FALSE(stops.contains(40));
        if (reduced)
            EXPECT_EQ(stops, QSet<int>({0, 1, 2, 3, 4, 5, 22, 37, 38}));
        else
            EXPECT_EQ(stops.size(), 39);
    }
    EXPECT_EQ(inputItems(BasicList, false).at(7).label, QStringLiteral("旧姓（ふりがな）"));
    // Row and stop number agree here but not in general: row 11 of the contact list is stop 35.
    EXPECT_EQ(inputItems(BasicList, false).at(7).stop, 7);
    EXPECT_EQ(inputItems(ContactList, false).at(11).label, QStringLiteral("E-Mail"));
    EXPECT_EQ(inputItems(ContactList, false).at(11).stop, 35);
    EXPECT_EQ(inputItems(PayList, true).at(1).label, QStringLiteral("取扱銀行／支店"));
    EXPECT_TRUE(inputItems(FuyoList, true).isEmpty());
}

TEST(InitCfgRules, ClosingDayText)
{
    using namespace InitCfgRules;
    // Pads to two digits and does not shorten longer values.
    EXPECT_EQ(initValueText(0), QStringLiteral("00"));
    EXPECT_EQ(initValueText(5), QStringLiteral("05"));
    EXPECT_EQ(initValueText(15), QStringLiteral("15"));
    EXPECT_EQ(initValueText(1025), QStringLiteral("1025"));
    EXPECT_EQ(initValueOf(QString()), 0);
    // Reading stops at the first character that is not an ASCII digit, so leading zeros vanish,
    // "12ab" gives 12, and a text without leading digits gives 0.
    EXPECT_EQ(initValueOf(QStringLiteral("0015")), 15);
    EXPECT_EQ(initValueOf(QStringLiteral("15")), 15);
    EXPECT_EQ(initValueOf(QStringLiteral("12ab")), 12);
    EXPECT_EQ(initValueOf(QStringLiteral("１５")), 0); // full-width digits are not read
}

} // namespace
