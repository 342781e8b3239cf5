// The contact page with real keys over the demo company, the built postal-code dictionary
// and the string component: the record round trip, the dictionary searches, the page
// without the dictionary.
#include "controls/inputrules.h"
#include "module/commonservices.h"
#include "pages/contactdlg.h"
#include "pages/contactrules.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "tests/common/typetext.h"
#include "tests/pages/otherpagesfixture.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QRadioButton>

using namespace ContactPageRules;

namespace {

constexpr int DemoEmployee = 2; // 000003

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Built from the program's own directory, so the result does not depend on the directory the tests
// are started from.
QString builtDictionary()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libQMXZAD.so");
}

// Contact page tests on page 1 of the fake view. Each test calls build itself, because the kana
// form and the mode have to be in m_host before the page is constructed.
class ContactPage : public OtherPagesTest
{
protected:
    // The path is a parameter so that a test can build the page with a dictionary that does not
    // exist.
    void build(const QString &zadPath = builtDictionary())
    {
        m_page = new CContactDlg(*m_director, QApplication::font(), m_host, nullptr, zadPath);
        place(m_page, 1);
        // The mode is 4 from the fixture's SetUp unless the test changed m_host.mode before build.
        m_page->SetScreenMode(m_host.mode);
    }
    QString cell(CQmxTbl2 *grid, const char *name) const
    {
        return grid->CellValue(0, QLatin1String(name)).toString();
    }
    CQmxEdit *zip() const { return m_page->ZipCodeField(); }
    CQmxTbl2 *address() const { return m_page->AddressGrid(); }
    // Types a postal code into the field and leaves it with a key.
    void typeZip(const QString &code, Qt::Key key = Qt::Key_Tab)
    {
        // Selecting all and deleting first empties the field, so a code shown earlier cannot mix
        // with the typed one. With an empty code only the deletion and the leaving key are sent,
        // which is how a test leaves an empty field.
        zip()->setFocus(Qt::OtherFocusReason);
        flush();
        zip()->selectAll();
        QTest::keyClick(zip(), Qt::Key_Delete);
        QTest::keyClicks(zip(), code);
        QTest::keyClick(zip(), key);
        flush();
    }

    CContactDlg *m_page = nullptr; // owned by the fake view
};

// Goes through the page's own table of cells, so a field added to cellFields is covered without
// changing this test.
TEST_F(ContactPage, ShowAndGatherOverTheWholeFieldTable)
{
    build();
    const CDisplayInfo shown = employee(DemoEmployee);
    // Without an address in the demo record the comparisons below could pass on empty texts alone.
    ASSERT_FALSE(shown.EmployeeAdoj.isEmpty());
    m_page->ShowRecord(shown);
    EXPECT_EQ(zip()->Text(), shown.EmployeeZipCode);
    // Showing a record also remembers its code as looked up; a later Tab out of the unchanged
    // field then starts no search.
    EXPECT_EQ(m_page->LastLookedUpCode(), shown.EmployeeZipCode);
    CDisplayInfo back;
    m_page->GatherRecord(back);
    EXPECT_EQ(back.EmployeeZipCode, shown.EmployeeZipCode);
    for (const CellField &f : cellFields())
        EXPECT_EQ(back.*f.member, shown.*f.member) << QString::fromUtf16(f.cell).toStdString();

    // Each cell lands in its own member: a distinct text per cell.
    int n = 0;
    // The running number makes every text different: the third field gets "3", or アアア if it holds
    // a reading. Two cells gathered into each other's members would therefore be noticed. Only one
    // branch of the conditional runs, so n grows by one per field.
    for (const CellField &f : cellFields()) {
        CQmxTbl2 *grid = f.grid == Grid::Address ? address() : m_page->ContactGrid();
        const QString text = f.kind == Text::Reading ? QStringLiteral("ア").repeated(++n)
                                                     : QString::number(++n);
        grid->SetCellValue(0, QString::fromUtf16(f.cell), 0, text);
    }
    CDisplayInfo typed;
    m_page->GatherRecord(typed);
    // Counting starts again and the table is walked in the same order, so each field's expected
    // text is the one it was given above.
    n = 0;
    for (const CellField &f : cellFields()) {
        const QString text = f.kind == Text::Reading ? QStringLiteral("ア").repeated(++n)
                                                     : QString::number(++n);
        EXPECT_EQ(typed.*f.member, text) << QString::fromUtf16(f.cell).toStdString();
    }
}

// Takes two changed cells, one in each grid, through the page, the document and the page again.
TEST_F(ContactPage, ChangedAddressIsRegisteredAndReadBack)
{
    build();
    CDisplayInfo record = employee(DemoEmployee);
    m_page->ShowRecord(record);
    address()->SetCellValue(0, QStringLiteral("NAME3"), 0, u(u"新ビル"));
    m_page->ContactGrid()->SetCellValue(0, QStringLiteral("NAME3"), 0, QStringLiteral("a@b.jp"));
    // Gathered into the loaded record and not into an empty one, so what is registered starts from
    // the employee's existing data.
    m_page->GatherRecord(record);
    const CDisplayInfo back = registerAndReload(record, DemoEmployee);
    EXPECT_EQ(back.EmployeeBuilding, u(u"新ビル"));
    EXPECT_EQ(back.EmployeeEMail, QStringLiteral("a@b.jp"));
    // Showing the stored record and gathering it once more proves that the page does not alter
    // texts that it has already stored.
    m_page->ShowRecord(back);
    CDisplayInfo again;
    m_page->GatherRecord(again);
    for (const CellField &f : cellFields())
        EXPECT_EQ(again.*f.member, back.*f.member) << QString::fromUtf16(f.cell).toStdString();
}

// One way of typing the same postal code. The expected readings show the kana forms: 0 gives
// hiragana, 1 katakana and 2 half-width katakana.
struct ZipCase
{
    const char *name;
    const char *typed;
    Qt::Key key;
    int kanaForm;
    const char16_t *prefReading, *townReading;
};

class ZipTab
    : public ContactPage
    , public ::testing::WithParamInterface<ZipCase>
{};

TEST_P(ZipTab, UniqueCodeFillsPrefectureAndMunicipalityWithReadings)
{
    const ZipCase &c = GetParam();
    // Form and mode are set before build, which passes the host to the new page and then sets the
    // mode from it.
    m_host.kanaForm = qint16(c.kanaForm);
    m_host.mode = 1;
    build();
    ASSERT_TRUE(m_page->HasDictionary());
    m_page->ClearForNew();
    // Dropping the calls made while building leaves only those caused by the typed code and its
    // leaving key.
    m_host.calls.clear();
    typeZip(QString::fromLatin1(c.typed), c.key);
    EXPECT_EQ(cell(address(), "NAME0"), u(u"東京都"));
    EXPECT_EQ(cell(address(), "KANA0"), u(c.prefReading));
    EXPECT_EQ(cell(address(), "NAME1"), u(u"千代田区"));
    EXPECT_EQ(cell(address(), "KANA1"), u(c.townReading));
    EXPECT_EQ(zip()->Text(), QString::fromLatin1(c.typed)); // as typed
    // The code yields prefecture and municipality only, so the cursor goes past both to the next
    // cell that needs typing.
    EXPECT_EQ(address()->CurrentCell(), QStringLiteral("NAME2"));
    // The focus may sit on the grid itself or on the editor inside it, and either one counts.
    EXPECT_TRUE(address()->isAncestorOf(QApplication::focusWidget()) || address()->hasFocus());
    EXPECT_EQ(m_host.countOf(QStringLiteral("KeyNavigate")), 0); // the key was consumed
    EXPECT_EQ(m_page->LastLookedUpCode(), QString::fromLatin1(c.typed));

    // The gathered readings are the same in all the cases although the cells differ: ちよだく, チヨダク
    // and ﾁﾖﾀﾞｸ in the grid each come back as チヨダク.
    CDisplayInfo r;
    m_page->GatherRecord(r);
    EXPECT_EQ(r.EmployeeAdoj, u(u"東京都"));
    EXPECT_EQ(r.EmployeeAdojKana, u(u"トウキョウト")); // stored in katakana
    EXPECT_EQ(r.EmployeeTavKana, u(u"チヨダク"));
}

// Every case after Plain changes one thing: the hyphen in the code, the leaving key or the kana
// form with its readings.
INSTANTIATE_TEST_SUITE_P(
    Codes,
    ZipTab,
    ::testing::Values(ZipCase{"Plain", "1000001", Qt::Key_Tab, 0, u"とうきょうと", u"ちよだく"},
                      ZipCase{"Hyphen", "100-0001", Qt::Key_Tab, 0, u"とうきょうと", u"ちよだく"},
                      ZipCase{"Enter", "1000001", Qt::Key_Return, 0, u"とうきょうと", u"ちよだく"},
                      ZipCase{"Katakana", "1000001", Qt::Key_Tab, 1, u"トウキョウト", u"チヨダク"},
                      ZipCase{"HalfWidth", "1000001", Qt::Key_Tab, 2, u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ContactPage, TabOutOfTheShownCodeDoesNotSearch)
{
    build();
    CDisplayInfo record = employee(DemoEmployee);
    record.EmployeeZipCode = QStringLiteral("100-0001");
    // This prefecture deliberately does not belong to the code, which stands for an address in
    // 東京都. A search would overwrite it and so be seen in the cell below.
    record.EmployeeAdoj = u(u"大阪府");
    m_page->ShowRecord(record);
    // Without a script any dialog that opens is still recorded by name and then rejected, so an
    // unwanted search shows up in names.
    ModalScript modals;
    m_host.calls.clear();
    zip()->setFocus(Qt::OtherFocusReason);
    flush();
    QTest::keyClick(zip(), Qt::Key_Tab);
    flush();
    EXPECT_EQ(m_host.countOf(QStringLiteral("KeyNavigate")), 1); // moved on normally
    EXPECT_EQ(cell(address(), "NAME0"), u(u"大阪府"));
    EXPECT_TRUE(modals.names.isEmpty());
}

TEST_F(ContactPage, TabOutOfAnEmptyCodeOpensTheAddressSearchWithWhatWasTyped)
{
    build();
    m_page->ClearForNew();
    // The address cells are filled while the code stays empty, which gives the search by address
    // something to start from.
    address()->SetCellValue(0, QStringLiteral("NAME0"), 0, u(u"東京都"));
    address()->SetCellValue(0, QStringLiteral("NAME1"), 0, u(u"千代田区"));
    QString fieldText;
    ModalScript modals([&](QDialog &d) {
        if (auto *first = d.findChild<QLineEdit *>())
            fieldText = first->text();
    });
    // The empty code is what turns Tab into a search by address. The script leaves the window
    // open, so the search ends as cancelled.
    typeZip(QString());
    ASSERT_EQ(modals.names, QStringList{QStringLiteral("IDD_ZAD_ADD2ZIP")});
    // The radio button and the reported direction have to change together, since the search was
    // started by the key and not by a click on the button.
    EXPECT_TRUE(childOf<QRadioButton>(*m_page, "IDC_SEARCH_BY_ADDRESS")->isChecked());
    EXPECT_EQ(m_page->SearchDirection(), ByAddress);
    EXPECT_TRUE(zip()->Text().isEmpty()); // nothing chosen: nothing changed
    EXPECT_EQ(address()->CurrentCell(), QStringLiteral("NAME2"));
}

// Calls the search directly and completes a partial code inside its window, so no leaving key is
// involved.
TEST_F(ContactPage, CodeChosenInTheWindowByKeyIsShownHyphenated)
{
    build();
    m_page->ClearForNew();
    ModalScript modals([](QDialog &d) {
        auto *code = childOf<QLineEdit>(d, "IDC_ZAD_ZIP");
        // A failed assertion returns from the script only. The dialog is then still open,
        // ModalScript rejects it, and the test body goes on to its own checks.
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->text(), QStringLiteral("100"));
        // End puts the cursor behind the digits brought over from the page and drops any
        // selection, so 0004 is added to 100 and makes 1000004.
        QTest::keyClick(code, Qt::Key_End);
        QTest::keyClicks(code, QStringLiteral("0004"));
        QTest::keyClick(code, Qt::Key_Return);
    });
    zip()->SetText(QStringLiteral("100"));
    // The field already holds 100, so the page asks once before it replaces the text.
    QmxTest::ScriptedMessageBoxes boxes({Platform::IDYES}); // replace what was typed
    m_page->DictionarySearch(true);
    ASSERT_EQ(modals.names, QStringList{QStringLiteral("IDD_ZAD_ZIP2ADD")});
    EXPECT_EQ(boxes.count(), 1);
    // A code chosen in the window is written with a hyphen, whereas a code looked up by Tab stays
    // exactly as it was typed.
    EXPECT_EQ(zip()->Text(), QStringLiteral("100-0004"));
    EXPECT_EQ(cell(address(), "NAME1"), u(u"千代田区"));
    EXPECT_EQ(address()->CurrentCell(), QStringLiteral("NAME2"));
}

// The counterpart of the test above: the same choice in the window, but with the replacement
// refused.
TEST_F(ContactPage, NoToTheReplacementKeepsCodeAndAddressButMovesToBanchi)
{
    build();
    CDisplayInfo record = employee(DemoEmployee);
    record.EmployeeZipCode = QStringLiteral("100");
    // Chosen to differ from the prefecture of 100-0004, so that keeping the old address can be
    // told from filling in the new one.
    record.EmployeeAdoj = u(u"大阪府");
    m_page->ShowRecord(record);
    QmxTest::ScriptedMessageBoxes boxes({Platform::IDNO});
    ModalScript modals([](QDialog &d) {
        auto *code = childOf<QLineEdit>(d, "IDC_ZAD_ZIP");
        QTest::keyClick(code, Qt::Key_End);
        QTest::keyClicks(code, QStringLiteral("0004"));
        QTest::keyClick(code, Qt::Key_Return);
    });
    m_page->DictionarySearch(true);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, M7310::ResourceText(879));
    EXPECT_EQ(boxes.last().style, 36u);
    EXPECT_EQ(boxes.last().caption, u(u"従業員の登録"));
    EXPECT_EQ(zip()->Text(), QStringLiteral("100"));
    EXPECT_EQ(cell(address(), "NAME0"), u(u"大阪府"));
    // The answer decides about the texts only; the cursor moves to NAME2 after either answer.
    EXPECT_EQ(address()->CurrentCell(), QStringLiteral("NAME2"));
}

// A missing library must not stop the page from being built or used. Only the lookups fall away.
TEST_F(ContactPage, WithoutTheDictionaryThePageIsAPlainInputPage)
{
    build(QStringLiteral("/nonexistent/libQMXZAD.so"));
    EXPECT_FALSE(m_page->HasDictionary());
    auto *button = childOf<CQmxButton>(*m_page, "IDC_ZIP_DICT");
    // The button remains in place without a dictionary, so the click further down has a visible
    // target.
    EXPECT_TRUE(button->isVisible());
    ModalScript modals;
    m_page->ClearForNew();
    m_host.calls.clear();
    typeZip(QStringLiteral("1000001"));
    // Nothing takes the key for a lookup, so it reaches the host once as ordinary navigation. With
    // the dictionary and a known code the count is 0.
    EXPECT_EQ(m_host.countOf(QStringLiteral("KeyNavigate")), 1);
    EXPECT_TRUE(cell(address(), "NAME0").isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(modals.names.isEmpty());
    CDisplayInfo r;
    m_page->GatherRecord(r);
    // The code is gathered as typed, and no hyphen is added.
    EXPECT_EQ(r.EmployeeZipCode, QStringLiteral("1000001"));
}

TEST_F(ContactPage, DictionaryButtonFollowsTheMode)
{
    build();
    auto *button = childOf<CQmxButton>(*m_page, "IDC_ZIP_DICT");
    EXPECT_FALSE(button->Icon().isNull());
    // Mode 0 is the only one of the five that disables the button.
    for (int mode : {0, 1, 2, 3, 4}) {
        m_page->SetScreenMode(mode);
        EXPECT_EQ(button->isEnabled(), mode != 0) << mode;
    }
    // 参照 in mode 0 does nothing.
    m_page->SetScreenMode(0);
    ModalScript modals;
    // The focus is set by hand because OpenReferenceForFocus acts on the focused field. It stays
    // on the code for both calls, so the mode alone decides whether the window opens.
    zip()->setFocus(Qt::OtherFocusReason);
    flush();
    m_page->OpenReferenceForFocus();
    EXPECT_TRUE(modals.names.isEmpty());
    m_page->SetScreenMode(4);
    m_page->OpenReferenceForFocus();
    EXPECT_EQ(modals.names, QStringList{QStringLiteral("IDD_ZAD_ZIP2ADD")});
}

TEST_F(ContactPage, EntryBeginsTheEditAndGuides)
{
    build();
    m_host.calls.clear();
    zip()->setFocus(Qt::OtherFocusReason);
    flush();
    // The order counts here: the page asks to begin the edit before it sets the guide text. The
    // later checks look only for their own text among the calls made since the last clear.
    EXPECT_EQ(m_host.calls.mid(0, 2),
              (QStringList{QStringLiteral("BeginEdit(1)"), QStringLiteral("SetStatusText(2300,)")}));
    m_host.calls.clear();
    address()->setFocus(Qt::OtherFocusReason);
    address()->SetCurrentCell(0, QStringLiteral("KANA3"));
    flush();
    EXPECT_TRUE(m_host.calls.contains(QStringLiteral("SetStatusText(2309,)")));
    m_host.calls.clear();
    m_page->ContactGrid()->setFocus(Qt::OtherFocusReason);
    m_page->ContactGrid()->SetCurrentCell(0, QStringLiteral("NAME3"));
    flush();
    EXPECT_TRUE(m_host.calls.contains(QStringLiteral("SetStatusText(2314,)")));
    m_host.calls.clear();
    // The radio button has a guide text of its own, set here by a mouse click.
    QTest::mouseClick(childOf<QRadioButton>(*m_page, "IDC_SEARCH_BY_ADDRESS"), Qt::LeftButton);
    EXPECT_TRUE(m_host.calls.contains(QStringLiteral("SetStatusText(2302,)")));
}

TEST_F(ContactPage, SetEditableLocksEveryInputCell)
{
    build();
    m_page->SetEditable(false);
    for (const CellField &f : cellFields()) {
        CQmxTbl2 *grid = f.grid == Grid::Address ? address() : m_page->ContactGrid();
        // Bit 0 of the cell style means that the cell takes input. The other bits do not matter
        // for this check.
        EXPECT_FALSE(grid->CellAttribute(0, QString::fromUtf16(f.cell), CQmxTbl2::AttrStyle).toInt()
                     & 1);
    }
    // Unlocking again proves that the lock can be undone on every cell in the table, in both
    // grids.
    m_page->SetEditable(true);
    for (const CellField &f : cellFields()) {
        CQmxTbl2 *grid = f.grid == Grid::Address ? address() : m_page->ContactGrid();
        EXPECT_TRUE(grid->CellAttribute(0, QString::fromUtf16(f.cell), CQmxTbl2::AttrStyle).toInt()
                    & 1);
    }
}

TEST_F(ContactPage, ClearForNewEmptiesEverything)
{
    build();
    m_page->ShowRecord(employee(DemoEmployee));
    // Moves the direction away from its starting value, so that the return to ByZipCode below
    // proves something.
    childOf<QRadioButton>(*m_page, "IDC_SEARCH_BY_ADDRESS")->click();
    m_page->ClearForNew();
    EXPECT_TRUE(zip()->Text().isEmpty());
    // The remembered code has to go as well, or the next employee would start with the code of the
    // previous one.
    EXPECT_TRUE(m_page->LastLookedUpCode().isEmpty());
    EXPECT_EQ(m_page->SearchDirection(), ByZipCode);
    CDisplayInfo r;
    m_page->GatherRecord(r);
    for (const CellField &f : cellFields())
        EXPECT_TRUE((r.*f.member).isEmpty());
}

TEST_F(ContactPage, NameTypedWithTheInputMethodFillsItsEmptyReading)
{
    // Form 1 makes the page write the collected reading in katakana although the input method
    // delivers hiragana.
    m_host.kanaForm = 1;
    build();
    m_page->ClearForNew();
    address()->setFocus(Qt::OtherFocusReason);
    address()->SetCurrentCell(0, QStringLiteral("NAME3"));
    flush();
    auto *editor = qobject_cast<QLineEdit *>(address()->editor());
    ASSERT_NE(editor, nullptr);
    // The second pre-edit extends the first, so the reading has to follow the latest text: みなとびる
    // and not みなとみなとびる.
    for (const QString &preedit : {u(u"みなと"), u(u"みなとびる")}) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(editor, &event);
    }
    // The commit carries 港ビル and an empty pre-edit, so the reading can only come from the events
    // before it.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(u(u"港ビル"));
    QApplication::sendEvent(editor, &commit);
    address()->SetCurrentCell(0, QStringLiteral("KANA3")); // leaves the name: it is changed
    flush();
    EXPECT_EQ(cell(address(), "NAME3"), u(u"港ビル"));
    EXPECT_EQ(cell(address(), "KANA3"), u(u"ミナトビル")); // in the kana form (katakana)

    // A reading already there is left alone.
    address()->SetCellValue(0, QStringLiteral("KANA0"), 0, u(u"トウキョウ"));
    address()->SetCurrentCell(0, QStringLiteral("NAME0"));
    flush();
    // Fetched again because the editor belongs to the cell being edited and the current cell has
    // changed since.
    editor = qobject_cast<QLineEdit *>(address()->editor());
    // This pre-edit would give トウキョウト, one character longer than the reading already in the cell,
    // so an overwrite would be noticed.
    QInputMethodEvent pre(u(u"とうきょうと"), {});
    QApplication::sendEvent(editor, &pre);
    QInputMethodEvent done(QString(), {});
    done.setCommitString(u(u"東京都"));
    QApplication::sendEvent(editor, &done);
    address()->SetCurrentCell(0, QStringLiteral("KANA0"));
    flush();
    EXPECT_EQ(cell(address(), "KANA0"), u(u"トウキョウ"));
}

TEST_F(ContactPage, LookedUpTextsAreCutByTheWorkField)
{
    build();
    // The hidden edit is used to apply the same input limits to dictionary texts as to typed ones.
    CQmxEdit *work = childOf<CQmxEdit>(*m_page, "IDC_WORK_EDIT");
    ASSERT_NE(work, nullptr);
    EXPECT_FALSE(work->isVisible());
    // The second argument is the kana form; 2 asks for the limit of half-width readings.
    const Cut reading = cutFor(Piece::PrefectureReading, 2);
    // Fifteen characters go in and the first thirteen come back, so ｾ and ｿ are dropped.
    const QString kept = InputRules::CutToTextInput(*work,
                                                    reading.limitKind,
                                                    reading.limit,
                                                    reading.inputType,
                                                    QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿ"));
    EXPECT_EQ(kept, QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ")); // 13 half-width characters
    const Cut town = cutFor(Piece::Municipality, 0);
    // A full-width character counts as two: twenty of them have width 40 and are cut at 30, which
    // leaves fifteen.
    EXPECT_EQ(InputRules::CutToTextInput(*work,
                                         town.limitKind,
                                         town.limit,
                                         town.inputType,
                                         QStringLiteral("市").repeated(20)),
              QStringLiteral("市").repeated(15)); // width 30
}

} // namespace
