// The dictionary plug-in as the contact page uses it: loaded by path, seven entry
// points resolved by name, windows driven with real keys.
#include "suite/tools/qmxtools.h"
#include "suite/zipdict/qmxzad.h"
#include "tests/common/messageanswerer.h"
#include "tests/common/typetext.h"
#include "tests/suite/zipdict/postalfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct Entries
{
    QmxZad::SetReadModeFn setReadMode = nullptr;
    QmxZad::SearchZip7UniqueFn unique = nullptr;
    QmxZad::GetKenStringFn ken = nullptr;
    QmxZad::GetShikuChosonStringFn city = nullptr;
    QmxZad::ShowButtonIconFn icons = nullptr;
    QmxZad::OpenZip2AddFn zip2add = nullptr;
    QmxZad::OpenAdd2ZipFn add2zip = nullptr;

    // Looks up all seven entry points by name and returns true only if none is missing, so a test
    // that goes on can call each of them without a check.
    bool resolve(QLibrary &lib)
    {
        setReadMode = reinterpret_cast<QmxZad::SetReadModeFn>(lib.resolve(QmxZad::SetReadMode));
        unique = reinterpret_cast<QmxZad::SearchZip7UniqueFn>(lib.resolve(QmxZad::SearchZip7Unique));
        ken = reinterpret_cast<QmxZad::GetKenStringFn>(lib.resolve(QmxZad::GetKenString));
        city = reinterpret_cast<QmxZad::GetShikuChosonStringFn>(
            lib.resolve(QmxZad::GetShikuChosonString));
        icons = reinterpret_cast<QmxZad::ShowButtonIconFn>(lib.resolve(QmxZad::ShowButtonIcon));
        zip2add = reinterpret_cast<QmxZad::OpenZip2AddFn>(lib.resolve(QmxZad::OpenZip2Add));
        add2zip = reinterpret_cast<QmxZad::OpenAdd2ZipFn>(lib.resolve(QmxZad::OpenAdd2Zip));
        return setReadMode && unique && ken && city && icons && zip2add && add2zip;
    }
};

const char16_t *w(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.utf16());
}

class Dictionary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Where the build puts it; at run time the suite's program folder.
        m_library.setFileName(QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QString::fromUtf16(QmxZad::FileName)));
        ASSERT_TRUE(m_library.load()) << m_library.errorString().toStdString();
        ASSERT_TRUE(z.resolve(m_library));
        // The plug-in keeps the mode between calls. Setting it here gives each test the same
        // start, whatever an earlier one chose.
        z.setReadMode(QmxZad::FullWidthKatakana);
    }

    // Passing -1 asks for the address found or chosen last instead of a numbered one. The list
    // holds prefecture, its reading, municipality and its reading, so at(2) in the tests is the
    // municipality.
    QStringList lastAddress() const
    {
        QString pref, prefKana, muni, muniKana;
        z.ken(-1, &pref, &prefKana);
        z.city(-1, -1, &muni, &muniKana);
        return {pref, prefKana, muni, muniKana};
    }

    ZipDictTest::PostalFixture fixture;
    QLibrary m_library;
    Entries z;
    QWidget page;
};

struct ModeCase
{
    int readMode;
    const char16_t *prefKana;
    const char16_t *cityKana;
};

class ReadModes
    : public Dictionary
    , public ::testing::WithParamInterface<ModeCase>
{};

TEST_P(ReadModes, UniqueCodeGivesPrefectureAndMunicipalityWithReadings)
{
    // The call returns the mode now in force, which is the one asked for if it is known.
    EXPECT_EQ(z.setReadMode(GetParam().readMode), GetParam().readMode);
    ASSERT_NE(z.unique(u"1000001"), -1);
    EXPECT_EQ(lastAddress(),
              (QStringList{QStringLiteral("東京都"),
                           QString::fromUtf16(GetParam().prefKana),
                           QStringLiteral("千代田区"),
                           QString::fromUtf16(GetParam().cityKana)}));
}

// The same address in the three kinds of kana: 0 is hiragana, 1 half-width and 2 full-width
// katakana. In half-width the voiced mark is a letter of its own, as in ﾁﾖﾀﾞｸ.
INSTANTIATE_TEST_SUITE_P(Table,
                         ReadModes,
                         ::testing::Values(ModeCase{0, u"とうきょうと", u"ちよだく"},
                                           ModeCase{1, u"ﾄｳｷｮｳﾄ", u"ﾁﾖﾀﾞｸ"},
                                           ModeCase{2, u"トウキョウト", u"チヨダク"}));

TEST_F(Dictionary, OnlyACodeOfExactlyOneAddressIsUnique)
{
    EXPECT_NE(z.unique(u"104-0061"), -1); // the hyphen is ignored
    EXPECT_EQ(lastAddress().at(2), QStringLiteral("中央区"));
    // The code exists but belongs to two towns, so there is no single answer, and it gives the
    // same -1 as the unknown code below.
    EXPECT_EQ(z.unique(u"1920083"), -1); // two towns
    EXPECT_EQ(z.unique(u"9999999"), -1);
    // Six digits are too few; the next code has seven characters, but one of them is the letter O.
    EXPECT_EQ(z.unique(u"100001"), -1);
    EXPECT_EQ(z.unique(u"10O0001"), -1);
    EXPECT_EQ(z.unique(nullptr), -1);
    EXPECT_EQ(z.setReadMode(7), QmxZad::FullWidthKatakana); // unknown mode: kept
}

TEST_F(Dictionary, ZipWindowNarrowsAsYouTypeAndEnterChooses)
{
    z.icons(1);
    // The script runs in place of the modal loop: it gets the open dialog, sends it keys and
    // returns the dialog's result.
    QmxTest::ScriptedModals modals([](QDialog &dialog) {
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_ZIP"));
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("IDC_ZAD_LIST"));
        EXPECT_EQ(code->text(), QStringLiteral("100")); // as typed on the page
        // The field now begins with 100000, which fits 1000001, 1000004 and 1000005.
        QmxTest::typeText(code, QStringLiteral("000"));
        EXPECT_EQ(list->topLevelItemCount(), 3); // 100-0001, -0004, -0005
        // The first row is already current while typing, so two steps down lead to the third,
        // 100-0005. The keys go to the input field, which has to pass them on to the list.
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClick(code, Qt::Key_Down);
        QTest::keyClick(code, Qt::Key_Return);
        return dialog.result();
    });
    // The chosen code comes back as a number. The choice also sets the address that lastAddress
    // reads.
    EXPECT_EQ(z.zip2add(&page, u"100", 10, -1, -1), 1000005);
    EXPECT_EQ(modals.names(), QStringList{QStringLiteral("IDD_ZAD_ZIP2ADD")});
    EXPECT_EQ(lastAddress().at(2), QStringLiteral("千代田区"));
}

// Alt with a letter is no text in the search field (nor a new search).
TEST_F(Dictionary, AltLetterIsNoTextInTheSearchField)
{
    z.icons(1);
    QString after;
    QmxTest::ScriptedModals modals([&](QDialog &dialog) {
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_ZIP"));
        // Puts the cursor at the end with nothing selected, so a letter wrongly taken as text
        // would show up behind the 100.
        code->end(false);
        QTest::keyClick(code, Qt::Key_Q, Qt::AltModifier);
        after = code->text();
        return int(QDialog::Rejected);
    });
    z.zip2add(&page, u"100", 10, -1, -1);
    EXPECT_EQ(after, QStringLiteral("100"));
}

TEST_F(Dictionary, AddressWindowGoesPrefectureMunicipalityTownByReading)
{
    z.setReadMode(QmxZad::Hiragana);
    QmxTest::ScriptedModals modals([](QDialog &dialog) {
        auto *pref = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_PREF"));
        auto *city = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_CITY"));
        auto *town = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_TOWN"));
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("IDC_ZAD_LIST"));
        QmxTest::typeText(pref, QStringLiteral("とう"));
        // Enter takes the first match, writes its full name into the field and goes on to the next
        // level, so the municipalities are listed next.
        QTest::keyClick(pref, Qt::Key_Return);
        EXPECT_EQ(pref->text(), QStringLiteral("東京都"));
        QmxTest::typeText(city, QStringLiteral("ちよ"));
        // Column 4 holds the reading, in the hiragana mode set at the start of the test.
        EXPECT_EQ(list->topLevelItem(0)->text(4), QStringLiteral("ちよだく"));
        QTest::keyClick(city, Qt::Key_Return);
        EXPECT_EQ(city->text(), QStringLiteral("千代田区"));
        EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("IDC_ZAD_GUIDE"))
                        ->text()
                        .startsWith(QStringLiteral("町域")));
        // Half-width katakana finds the town although the mode is hiragana: the mode decides how
        // readings are shown, not how they may be typed.
        QmxTest::typeText(town, QStringLiteral("ﾏﾙﾉ"));
        EXPECT_EQ(list->topLevelItemCount(), 1);
        // At the last level Enter no longer moves on but chooses the town and ends the dialog.
        QTest::keyClick(town, Qt::Key_Return);
        return dialog.result();
    });
    EXPECT_EQ(z.add2zip(&page, u"", 10, -1, -1), 1000005);
    EXPECT_EQ(lastAddress(),
              (QStringList{QStringLiteral("東京都"),
                           QStringLiteral("とうきょうと"),
                           QStringLiteral("千代田区"),
                           QStringLiteral("ちよだく")}));
}

TEST_F(Dictionary, AddressWindowStartsFromTheJoinedAddressOfThePage)
{
    // The page passes one joined string, 北海道札幌市中央区. The window splits it into prefecture and
    // municipality and starts at the town level, so a single Enter is enough.
    QmxTest::ScriptedModals modals([](QDialog &dialog) {
        auto *pref = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_PREF"));
        auto *city = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_CITY"));
        auto *town = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_TOWN"));
        auto *list = dialog.findChild<QTreeWidget *>(QStringLiteral("IDC_ZAD_LIST"));
        EXPECT_EQ(pref->text(), QStringLiteral("北海道"));
        EXPECT_EQ(city->text(), QStringLiteral("札幌市中央区"));
        EXPECT_EQ(list->topLevelItemCount(), 1); // the towns already
        QTest::keyClick(town, Qt::Key_Return);
        return dialog.result();
    });
    // The code is 0600001. As a number it loses its leading zero, so a caller has to pad it to
    // seven digits again.
    EXPECT_EQ(z.add2zip(&page, u"北海道札幌市中央区", 10, -1, -1), 600001);
}

TEST_F(Dictionary, EscapeAndABuildingWithoutFloorChooseNothing)
{
    QmxTest::ScriptedModals modals([](QDialog &dialog) {
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_ZIP"));
        // 1006 leads to the building, stored under 10060. Five digits are no complete code, so
        // Enter just fills in the field and the dialog goes on waiting for the floor.
        QTest::keyClick(code, Qt::Key_Return); // the building: its floors have codes
        EXPECT_EQ(code->text(), QStringLiteral("100-60"));
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 0);
        QTest::keyClick(code, Qt::Key_Escape);
        return dialog.result();
    });
    // 0 means that nothing was chosen, here after Escape.
    EXPECT_EQ(z.zip2add(&page, u"1006", 0, -1, -1), 0);
    modals.setRunner([](QDialog &dialog) {
        // The code in the field is complete and would be chosen by Enter there. On the cancel
        // button the same key must cancel.
        QTest::keyClick(dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL")), Qt::Key_Return);
        return dialog.result();
    });
    EXPECT_EQ(z.zip2add(&page, u"1000001", 0, -1, -1), 0); // Enter on キャンセル
    modals.setRunner([](QDialog &dialog) {
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_ZIP"));
        QTest::keyClick(code, Qt::Key_Return);
        return dialog.result();
    });
    // With the floor's digits the code is complete, and the building's entry yields the full
    // 1006001, with the hyphen ignored.
    EXPECT_EQ(z.zip2add(&page, u"100-6001", 0, -1, -1), 1006001); // a floor is a code
}

TEST(DictionaryAbsent, TheCallerFindsNoLibraryInAnEmptySuiteFolder)
{
    QmxTest::TestHome home;
    // The path lies in the program folder of the new, empty suite home and not in the folder where
    // the build puts the plug-in.
    QLibrary lib(
        QmxTools::JoinPath(QmxTools::ProgramFolder(), QString::fromUtf16(QmxZad::FileName)));
    EXPECT_FALSE(lib.load());
    // Resolving from a library that did not load gives null, so a caller can tell from the pointer
    // alone that there is no dictionary.
    EXPECT_EQ(lib.resolve(QmxZad::SearchZip7Unique), nullptr);
}

TEST(DictionaryNoMaster, AMissingDatabaseAnswersNotFoundAndNothingChosen)
{
    QmxTest::TestHome home; // no database in it
    // The plug-in itself comes from the build folder and loads; what is absent is its database.
    QLibrary lib(
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf16(QmxZad::FileName)));
    ASSERT_TRUE(lib.load());
    Entries z;
    ASSERT_TRUE(z.resolve(lib));
    EXPECT_EQ(z.unique(u"1000001"), -1);
    QmxTest::ScriptedModals modals([](QDialog &dialog) {
        auto *code = dialog.findChild<QLineEdit *>(QStringLiteral("IDC_ZAD_ZIP"));
        QTest::keyClick(code, Qt::Key_Return);
        return dialog.result();
    });
    // Even a full seven-digit code chooses nothing without a master to find it in. The window must
    // also cope with having no parent.
    EXPECT_EQ(z.zip2add(nullptr, u"1000001", 0, -1, -1), 0);
}

} // namespace
