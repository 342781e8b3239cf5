/*
 * Fills in the search dialog as a user would and checks the CSearchCondition that comes out of it.
 * The first group passes that condition to the document's Search and compares the hits, and
 * stepping through them, with an SQL query on the same database. The later tests look at the
 * dialog alone: stored texts and choices, Cancel, the ordering of code ranges, the reduced item
 * set, edit settings and help texts. Most go through runSearchDialog, which runs a fill function
 * on the open dialog and returns the condition; the Cancel test builds the dialog itself because
 * it needs starting values.
 */
#include "searchdriver.h"

#include "dialogs/searchdlg.h"
#include "suite/controls/qmxedit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

using namespace AuxTest;
using namespace SearchDlgIds;
using QmxTest::DemoArea;

namespace {

// ---- Searches over the demo company -----------------------------------------------------

struct SearchCase
{
    const char *name;
    // Runs while the dialog is open, so a case can also check the fields as it fills them.
    std::function<void(QDialog &)> fill;
    const char *sql; // ?1 the reference date
    // States beforehand whether the query should find somebody, so that a query which wrongly
    // finds nothing cannot agree with a search that finds nothing either.
    bool expectSome;
};

// DemoDocTest supplies the document and the database path, so the search and the query work on the
// same data.
class SearchFinds
    : public DemoDocTest
    , public ::testing::WithParamInterface<SearchCase>
{};

TEST_P(SearchFinds, ExactlyTheEmployeesOfADirectQueryAtTheReferenceDate)
{
    const SearchCase &c = GetParam();
    // Starts at 0, which is neither the result of OK nor that of Cancel.
    int result = 0;
    const CSearchCondition conditions = runSearchDialog(c.fill, &result);
    ASSERT_EQ(result, 1);
    const QStringList expected = directCodes(databasePath(),
                                             c.sql,
                                             {{true, QString::number(DemoArea::ReferenceDate)}});
    // Checks the query before the search is judged by it. A failure lists the codes found.
    ASSERT_EQ(!expected.isEmpty(), c.expectSome) << expected.join(u',').toStdString();

    // Search returns whether there was a hit. The document is in search mode afterwards in both
    // cases, which is why the mode is checked before the early return.
    ASSERT_EQ(m_doc->Search(conditions), !expected.isEmpty());
    EXPECT_EQ(m_doc->GetMode(), CM7310Doc::ModeSearch);
    // Everything below takes the first hit of the expected list, which an empty list does not
    // have.
    if (expected.isEmpty())
        return;
    // A successful search makes its first hit the current employee, and the walk below starts from
    // there.
    EXPECT_EQ(m_doc->GetCurrentCode(), expected.first());
    // Stepping stays inside the result, forward and backward.
    QStringList forward{m_doc->GetCurrentCode()};
    // The second argument chooses the direction, false for forward. The loop relies on an empty
    // code after the last hit; a walk that left the result would show up as extra codes.
    for (QString code = m_doc->GetAdjacentCode(forward.last(), false); !code.isEmpty();
         code = m_doc->GetAdjacentCode(code, false))
        forward << code;
    EXPECT_EQ(forward, expected);
    // Starts from the last code reached. Putting each code in front restores the forward order, so
    // both walks are compared with the same list.
    QStringList backward{forward.last()};
    for (QString code = m_doc->GetAdjacentCode(backward.last(), true); !code.isEmpty();
         code = m_doc->GetAdjacentCode(code, true))
        backward.prepend(code);
    EXPECT_EQ(backward, expected);
}

// Compares the first two characters of the reading with the two characters typed in the case, so
// the search must treat the entry as a prefix.
const char *const kReadingSql = "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1"
                                " AND EmployeeEndDate > ?1 AND substr(EmployeeLastKana, 1, 2) = "
                                "'タカ' ORDER BY EmployeeCode";
// BETWEEN includes both ends. The codes are text, and the comparison follows the numbers only
// because they are all padded to six digits.
const char *const kCodeRangeSql
    = "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1 AND EmployeeEndDate > ?1"
      " AND EmployeeCode BETWEEN '000005' AND '000020' ORDER BY EmployeeCode";
// Organisations under 200 (営業本部) with codes 210 to 230, posts 06 to 08, all at the date.
const char *const kOrganisationSql
    = "WITH RECURSIVE under(k) AS ("
      " SELECT SoshikiOldID FROM Soshiki WHERE SoshikiCode = '200'"
      "  AND SoshikiStartDate <= ?1 AND SoshikiEndDate > ?1"
      " UNION SELECT s.SoshikiOldID FROM Soshiki s JOIN under ON s.SoshikiParentOldID = under.k"
      "  WHERE s.SoshikiStartDate <= ?1 AND s.SoshikiEndDate > ?1)"
      " SELECT e.EmployeeCode FROM Employee e"
      " JOIN Soshiki s ON s.SoshikiOldID = e.EmployeeSoshikiOldID"
      "  AND s.SoshikiStartDate <= ?1 AND s.SoshikiEndDate > ?1"
      " JOIN Post p ON p.PostOldID = e.EmployeePostOldID"
      "  AND p.PostStartDate <= ?1 AND p.PostEndDate > ?1"
      " WHERE e.EmployeeStartDate <= ?1 AND e.EmployeeEndDate > ?1"
      "  AND s.SoshikiOldID IN under AND s.SoshikiCode BETWEEN '210' AND '230'"
      "  AND p.PostCode BETWEEN '06' AND '08' ORDER BY e.EmployeeCode";
// The column holds the plain number 3. The dialog's condition for the same list entry is 4, so
// Search has to translate between the two.
const char *const kRetiredSql = "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1"
                                " AND EmployeeEndDate > ?1 AND EmployeeCondition = 3"
                                " ORDER BY EmployeeCode";
// The two numbers equal the list positions chosen in the case that uses this query.
const char *const kOnLeaveWomenSql
    = "SELECT EmployeeCode FROM Employee WHERE EmployeeStartDate <= ?1 AND EmployeeEndDate > ?1"
      " AND EmployeeCondition = 1 AND EmployeeGender = 2 ORDER BY EmployeeCode";
// WHERE 0 keeps the result empty whatever the data. The parameter stays in the text because the
// test binds the reference date for all queries alike.
const char *const kNoneSql = "SELECT EmployeeCode FROM Employee WHERE 0 AND ?1";

INSTANTIATE_TEST_SUITE_P(
    Demo,
    SearchFinds,
    ::testing::Values(
        SearchCase{"ReadingPrefix",
                   [](QDialog &d) { typeInto(d, "IDC_KANA", QStringLiteral("タカ")); },
                   kReadingSql,
                   true},
        SearchCase{"CodeRangeTypedInReverse",
                   [](QDialog &d) {
                       // Leaving this field also copies its code into the empty to-end, which the
                       // next entry then replaces.
                       typeInto(d, "IDC_CODE_FROM", QStringLiteral("000020"));
                       tabFrom(control(d, "IDC_CODE_FROM"));
                       // The reference buttons belong to the range, so the tabs pass through them.
                       // Only the tab from the last one leaves the range and puts it in order.
                       tabFrom(control(d, "IDC_CODE_FROM_REF"));
                       typeInto(d, "IDC_CODE_TO", QStringLiteral("000005"));
                       tabFrom(control(d, "IDC_CODE_TO"));
                       tabFrom(control(d, "IDC_CODE_TO_REF"));
                       // Leaving the range put it in order.
                       EXPECT_EQ(textOf(d, "IDC_CODE_FROM"), QStringLiteral("000005"));
                       // The entries 000020 and 000005 have changed places, so the query can use
                       // the lower code first.
                       EXPECT_EQ(textOf(d, "IDC_CODE_TO"), QStringLiteral("000020"));
                   },
                   kCodeRangeSql,
                   true},
        SearchCase{"OrganisationAndPostRange",
                   [](QDialog &d) {
                       // The root limits the search to one branch, and the two codes below limit
                       // it further. Both must hold, just as the query joins them with AND.
                       typeInto(d, "IDC_SOSHIKI_ROOT", QStringLiteral("200"));
                       typeInto(d, "IDC_SOSHIKI_FROM", QStringLiteral("230"));
                       // Entered in reverse on purpose. No tab is needed afterwards, because
                       // typing into the post fields takes the focus out of the organisation
                       // range.
                       typeInto(d, "IDC_SOSHIKI_TO", QStringLiteral("210"));
                       typeInto(d, "IDC_POST_FROM", QStringLiteral("06"));
                       typeInto(d, "IDC_POST_TO", QStringLiteral("08"));
                       tabFrom(control(d, "IDC_POST_TO"));
                       EXPECT_EQ(textOf(d, "IDC_SOSHIKI_FROM"), QStringLiteral("210"));
                       EXPECT_EQ(textOf(d, "IDC_SOSHIKI_TO"), QStringLiteral("230"));
                   },
                   kOrganisationSql,
                   true},
        SearchCase{"WorkStatusRetired",
                   [](QDialog &d) { chooseWithKeys(child<QComboBox>(d, "IDC_CONDITION"), 3); },
                   kRetiredSql,
                   true},
        SearchCase{"WomenAtWork",
                   [](QDialog &d) {
                       // Two choices at once, which must both apply to a hit.
                       chooseWithKeys(child<QComboBox>(d, "IDC_GENDER"), 2);
                       chooseWithKeys(child<QComboBox>(d, "IDC_CONDITION"), 1);
                   },
                   kOnLeaveWomenSql,
                   true},
        SearchCase{"NothingMatches",
                   [](QDialog &d) { typeInto(d, "IDC_KANA", QStringLiteral("ヲヲヲ")); },
                   kNoneSql,
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- What the dialog stores ---------------------------------------------------------------

TEST(SearchDialog, OkWithNothingEnteredStoresEmptyTextsAndNoChoice)
{
    // The area comes first in these tests, since the dialog works on the demo company's data and
    // its reference date.
    QmxTest::DemoArea area;
    int result = 0;
    const CSearchCondition c = runSearchDialog([](QDialog &) {}, &result);
    EXPECT_EQ(result, 1);
    // Goes through pointers so that the condition's own sixteen texts are checked in one loop
    // without copying them. A text must be empty, not merely blank, to set no limit.
    for (const QString *text : {&c.employeeCodeFrom,
                                &c.employeeCodeTo,
                                &c.familyName,
                                &c.familyKana,
                                &c.firstName,
                                &c.firstKana,
                                &c.soshikiCodeRoot,
                                &c.soshikiCodeFrom,
                                &c.soshikiCodeTo,
                                &c.postCodeFrom,
                                &c.postCodeTo,
                                &c.zip,
                                &c.tel,
                                &c.fax,
                                &c.email,
                                &c.mobile})
        EXPECT_TRUE(text->isEmpty());
    // No choice is stored as -1, although the entry shown for it is the first in the list.
    EXPECT_EQ(c.gender, -1);
    EXPECT_EQ(c.condition, -1);
    EXPECT_EQ(c.referenceDate, DemoArea::ReferenceDate);
}

TEST(SearchDialog, ListsAndTextsAsStoredWithoutTrailingBlanks)
{
    QmxTest::DemoArea area;
    const CSearchCondition c = runSearchDialog([](QDialog &d) {
        EXPECT_EQ(child<QComboBox>(d, "IDC_GENDER")->currentText(), QStringLiteral("※指定なし"));
        EXPECT_EQ(child<QComboBox>(d, "IDC_CONDITION")->currentText(), QStringLiteral("※指定なし"));
        // The two blanks at the end must be gone in the stored name. The postal code below has one
        // such blank and keeps its hyphen.
        typeInto(d, "IDC_NAME", QStringLiteral("高橋  "));
        typeInto(d, "IDC_ZIP", QStringLiteral("100-0001 "));
        typeInto(d, "IDC_TEL", QStringLiteral("03-1234"));
        typeInto(d, "IDC_FAX", QStringLiteral("03-9876"));
        typeInto(d, "IDC_MOBILE", QStringLiteral("090-1"));
        typeInto(d, "IDC_EMAIL", QStringLiteral("a@b.jp"));
        chooseWithKeys(child<QComboBox>(d, "IDC_GENDER"), 2);
        chooseWithKeys(child<QComboBox>(d, "IDC_CONDITION"), 3);
    });
    EXPECT_EQ(c.familyName, QStringLiteral("高橋"));
    EXPECT_EQ(c.zip, QStringLiteral("100-0001"));
    EXPECT_EQ(c.tel, QStringLiteral("03-1234"));
    EXPECT_EQ(c.fax, QStringLiteral("03-9876"));
    EXPECT_EQ(c.mobile, QStringLiteral("090-1"));
    EXPECT_EQ(c.email, QStringLiteral("a@b.jp"));
    EXPECT_EQ(c.gender, 2);    // 2:女
    EXPECT_EQ(c.condition, 4); // 3:退職 is the bit 4
}

TEST(SearchDialog, CancelLeavesTheConditionSetAlone)
{
    QmxTest::DemoArea area;
    // Filled with values of its own, so that the test can tell restored values from empty ones.
    CSearchCondition conditions(DemoArea::ReferenceDate);
    conditions.familyName = QStringLiteral("元");
    conditions.gender = 1;
    DialogDriver driver([](QDialog &d) {
        EXPECT_EQ(textOf(d, "IDC_NAME"), QStringLiteral("元"));
        // The stored gender 1 selects list position 1, as position 0 is the entry for no choice.
        EXPECT_EQ(child<QComboBox>(d, "IDC_GENDER")->currentIndex(), 1);
        typeInto(d, "IDC_NAME", QStringLiteral("変更"));
        chooseWithKeys(child<QComboBox>(d, "IDC_GENDER"), 2);
        // Escape is pressed while the focus is in a list, after both a text and a choice have been
        // changed.
        QTest::keyClick(control(d, "IDC_GENDER"), Qt::Key_Escape);
    });
    CSearchDlg dialog(conditions, false);
    EXPECT_EQ(dialog.DoModal(), 2);
    // The condition must be the one handed in, not the changed text still standing in the field.
    EXPECT_EQ(dialog.Conditions().familyName, QStringLiteral("元"));
    EXPECT_EQ(dialog.Conditions().gender, 1);
}

// ---- Code ranges ------------------------------------------------------------------------

TEST(SearchDialog, LeavingTheCodeFromCompletesTheCodeTo)
{
    QmxTest::DemoArea area;
    const CSearchCondition c = runSearchDialog([](QDialog &d) {
        // Only four digits, to show that the entry is taken over as typed and is not padded to the
        // company's six.
        typeInto(d, "IDC_CODE_FROM", QStringLiteral("0100"));
        tabFrom(control(d, "IDC_CODE_FROM"));
        auto *to = child<QLineEdit>(d, "IDC_CODE_TO");
        EXPECT_EQ(to->text(), QStringLiteral("0100"));
        // The copied code is selected, so typing another end replaces it at once, while leaving it
        // alone gives a range of one code.
        EXPECT_EQ(to->selectedText(), QStringLiteral("0100"));
    });
    EXPECT_EQ(c.employeeCodeFrom, QStringLiteral("0100"));
    EXPECT_EQ(c.employeeCodeTo, QStringLiteral("0100"));
}

TEST(SearchDialog, MovingBetweenTheEndsLeavesTheRangeAloneLeavingItOrdersIt)
{
    QmxTest::DemoArea area;
    runSearchDialog([](QDialog &d) {
        // Higher than the to-end typed next, so the range is in the wrong order until the focus
        // leaves it.
        typeInto(d, "IDC_CODE_FROM", QStringLiteral("0200"));
        typeInto(d, "IDC_CODE_TO", QStringLiteral("0100")); // focus moved inside the pair
        EXPECT_EQ(textOf(d, "IDC_CODE_FROM"), QStringLiteral("0200"));
        // Back to the from-end and on to its reference button: still inside the pair.
        control(d, "IDC_CODE_FROM")->setFocus(Qt::TabFocusReason);
        // Tab from the from-end reaches its reference button and not the to-end, which shows that
        // the button counts as part of the pair.
        tabFrom(control(d, "IDC_CODE_FROM"));
        EXPECT_EQ(QApplication::focusWidget(), control(d, "IDC_CODE_FROM_REF"));
        EXPECT_EQ(textOf(d, "IDC_CODE_FROM"), QStringLiteral("0200"));
        // On to the organisation: the range is put in order.
        control(d, "IDC_CODE_TO")->setFocus(Qt::TabFocusReason);
        // The organisation field lies outside the pair, so this change of focus triggers the swap
        // from 0200 and 0100 to 0100 and 0200.
        control(d, "IDC_SOSHIKI_ROOT")->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(textOf(d, "IDC_CODE_FROM"), QStringLiteral("0100"));
        EXPECT_EQ(textOf(d, "IDC_CODE_TO"), QStringLiteral("0200"));
    });
}

// ---- Reduced item set --------------------------------------------------------------------

TEST(SearchDialog, ReducedItemSetShowsOnlyNameKanaCodeAndOrganisation)
{
    QmxTest::DemoArea area;
    runSearchDialog(
        [](QDialog &d) {
            // Visibility has to be checked while the dialog is open, because the children of a
            // closed dialog are not visible either. A failure prints the name of the control.
            for (const char *shown : {"IDC_NAME",
                                      "IDC_KANA",
                                      "IDC_CODE_FROM",
                                      "IDC_CODE_TO",
                                      "IDC_CODE_FROM_REF",
                                      "IDC_SOSHIKI_ROOT",
                                      "IDC_SOSHIKI_FROM",
                                      "IDC_SOSHIKI_TO",
                                      "IDC_SOSHIKI_TO_REF",
                                      "IDOK",
                                      "IDCANCEL"})
                EXPECT_TRUE(control(d, shown)->isVisible()) << shown;
            // Labels, the range sign and the reference buttons are listed along with the fields,
            // so that nothing of a hidden item is left standing on its own.
            for (const char *hidden :
                 {"IDC_POST_LABEL",      "IDC_POST_FROM",  "IDC_POST_TO",      "IDC_POST_FROM_REF",
                  "IDC_POST_TO_REF",     "IDC_POST_TILDE", "IDC_GENDER_LABEL", "IDC_GENDER",
                  "IDC_CONDITION_LABEL", "IDC_CONDITION",  "IDC_ZIP_LABEL",    "IDC_ZIP",
                  "IDC_TEL_LABEL",       "IDC_TEL",        "IDC_FAX_LABEL",    "IDC_FAX",
                  "IDC_MOBILE_LABEL",    "IDC_MOBILE",     "IDC_EMAIL_LABEL",  "IDC_EMAIL"})
                EXPECT_FALSE(control(d, hidden)->isVisible()) << hidden;
        },
        nullptr,
        true);
}

// ---- Edits follow the code settings -------------------------------------------------------

TEST(SearchDialog, EditsFollowTheCodeSettingsOfTheReferenceDate)
{
    QmxTest::DemoArea area;
    runSearchDialog([](QDialog &d) {
        // Fetched as CQmxEdit, not as QLineEdit, because the settings checked here belong to that
        // class.
        auto *code = child<CQmxEdit>(d, "IDC_CODE_FROM");
        EXPECT_EQ(code->InputKind(), 2048);
        EXPECT_EQ(code->IndexedSetting(1), 6); // the demo company's six digits
        EXPECT_EQ(code->CharMode(), 1);
        EXPECT_FALSE(code->CodeForm()); // code kind 0
        auto *soshiki = child<CQmxEdit>(d, "IDC_SOSHIKI_ROOT");
        EXPECT_EQ(soshiki->InputKind(), 16423);
        // For the three code fields this setting equals the length of the codes used in the
        // searches above: 6 for 000005, 3 for 200 and 2 for 06.
        EXPECT_EQ(soshiki->IndexedSetting(1), 3);
        EXPECT_TRUE(soshiki->CodeForm());
        auto *post = child<CQmxEdit>(d, "IDC_POST_TO");
        EXPECT_EQ(post->InputKind(), 1);
        EXPECT_EQ(post->IndexedSetting(1), 2);
        EXPECT_EQ(child<CQmxEdit>(d, "IDC_NAME")->CharMode(), 3);
        EXPECT_EQ(child<CQmxEdit>(d, "IDC_KANA")->CharMode(), 3); // kana form 1
        EXPECT_EQ(child<CQmxEdit>(d, "IDC_KANA")->IndexedSetting(3), 16);
        EXPECT_EQ(child<CQmxEdit>(d, "IDC_ZIP")->IndexedSetting(1), 8);
        EXPECT_EQ(child<CQmxEdit>(d, "IDC_EMAIL")->IndexedSetting(1), 16);
        EXPECT_EQ(child<QLabel>(d, "IDC_HINT")->text(),
                  QStringLiteral("条件を指示します。すべてを満たすマスターが対象となります。"));
    });
}

TEST(SearchDialog, ContextHelpOfTheFields)
{
    QmxTest::DemoArea area;
    runSearchDialog([](QDialog &d) {
        // The cast holds because runSearchDialog opens a CSearchDlg. ContextHelpText belongs to
        // that class and not to QDialog.
        auto &dialog = static_cast<CSearchDlg &>(d);
        EXPECT_EQ(dialog.ContextHelpText(control(d, "IDC_FAX")),
                  QStringLiteral("FAX番号で絞り込みを行う場合に入力します。"));
        EXPECT_EQ(dialog.ContextHelpText(control(d, "IDC_MOBILE")),
                  QStringLiteral("携帯電話番号で絞り込みを行う場合に入力します。"));
        EXPECT_EQ(dialog.ContextHelpText(control(d, "IDC_NAME")),
                  QStringLiteral("従業員名で絞り込みを行う場合に入力します。"));
        EXPECT_EQ(dialog.ContextHelpText(control(d, "IDOK")),
                  QStringLiteral("入力した条件でマスターを検索します。"));
    });
}

} // namespace
