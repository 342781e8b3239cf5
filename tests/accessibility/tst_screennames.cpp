/*
 * Opens the employee screen in several states, walks its pages, dialogs and reference lists with
 * accessibleFaults and expects no fault. The fixture ScreenNames gathers faults, each with the
 * place it was found, and walked, the names of what was opened. A modal dialog holds up its
 * caller, so walkDialogs installs its runner before the command or click that opens one, and the
 * checks follow when that call returns. The parameterized fixtures add the setting, command or
 * page button to try.
 */
#include "accessiblewalk.h"
#include "module/commandids.h"
#include "module/m7310module.h"
#include "tests/common/dialogkeys.h"
#include "tests/view/viewfixture.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QTabWidget>
#include <QTreeWidget>

#include <string>

using namespace QmxTest;

namespace {

// Every page and dialog of the screen walked as a screen reader walks it.
class ScreenNames : public ViewTest
{
protected:
    // With the payroll-side companion beside the tests, so that the dependents page is there.
    void SetUp() override
    {
        // Set before the module is attached and the screen is built. TearDown undoes the steps in
        // reverse order and removes the variable, so that later tests in the process do not
        // inherit it.
        qputenv("BIN_KYU", QFile::encodeName(QCoreApplication::applicationDirPath()));
        M7310::ProcessAttach();
        ViewTest::SetUp();
    }
    void TearDown() override
    {
        ViewTest::TearDown();
        M7310::ProcessDetach();
        qunsetenv("BIN_KYU");
    }

    // Each page of the open employee walked, none with a fault.
    void expectEveryPageNamed()
    {
        for (int position = 0; position < tab()->count(); ++position) {
            // Each page has to be made current before it is walked, because walkAccessible turns
            // back at invisible interfaces and would pass a hidden page without looking at it.
            tab()->setCurrentIndex(position);
            flush();
            for (const QString &f : accessibleFaults(main.get()))
                faults << tab()->tabText(position) + QStringLiteral(": ") + f;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }

    // Each modal dialog is walked where it stands and then cancelled.
    void walkDialogs()
    {
        // Only installs the runner; nothing is walked until a dialog is opened.
        modals->setRunner(drivenBy([this](QDialog &dialog) {
            // Checked separately because walkAccessible asks for a name only on focusable
            // controls.
            if (QWidget *image = dialog.findChild<QWidget *>(QStringLiteral("IDC_IMAGE"));
                image
                && QAccessible::queryAccessibleInterface(image)->text(QAccessible::Name).isEmpty())
                faults << dialog.objectName() + QStringLiteral(": the picture has no name");
            // A sheet is walked on each of its pages.
            QList<QTabWidget *> sheets = dialog.findChildren<QTabWidget *>();
            // A dialog without tabs gets one round as page 0. With tabs, the pages of the first
            // tab widget found are turned.
            const int pages = sheets.isEmpty() ? 1 : sheets.front()->count();
            for (int page = 0; page < pages; ++page) {
                if (!sheets.isEmpty()) {
                    sheets.front()->setCurrentIndex(page);
                    // Delivers what the page change has posted before the page is walked.
                    QCoreApplication::sendPostedEvents();
                }
                for (const QString &f : accessibleFaults(&dialog))
                    faults << dialog.objectName() + QStringLiteral(" ") + QString::number(page)
                                  + QStringLiteral(": ") + f;
            }
            // Without this record a test whose dialog never opened would pass with an empty fault
            // list.
            walked << dialog.objectName();
        }));
    }

    QStringList faults;
    QStringList walked;
};

TEST_F(ScreenNames, EveryPageOfAnEmployeeIsNamed)
{
    typeCode(QStringLiteral("000001"));
    expectEveryPageNamed();
    // The pictures are named too, though they take no focus.
    tab()->setCurrentIndex(tab()->PositionOfKey(0));
    flush();
    // Asked for directly, since the walk does not report a nameless control that takes no focus.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control("IDC_FACE_PHOTO"))
                  ->text(QAccessible::Name),
              QStringLiteral("顔写真"));
}

// One setting to write before the screen is opened; name becomes the last part of the test's name.
struct ScreenSetting
{
    const char *name;
    const char *setting; // of the basic-information component, null for the defaults
    qint32 value;
};

class SettingNames
    : public ScreenNames
    , public ::testing::WithParamInterface<ScreenSetting>
{};

// The reduced item set (hidden cells) and Western dates (other layouts) read as well.
TEST_P(SettingNames, EveryPageIsNamed)
{
    // Written to the database first, so that the screen opened next finds the setting there.
    MasterWriter(area->databasePath())
        .SetSetting(QString::fromLatin1(GetParam().setting), Variant(GetParam().value));
    openScreen();
    typeCode(QStringLiteral("000001"));
    expectEveryPageNamed();
}

INSTANTIATE_TEST_SUITE_P(Settings,
                         SettingNames,
                         ::testing::Values(ScreenSetting{"Reduced", "SysReducedItemSet", 1},
                                           ScreenSetting{"Western", "DateForm", 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// No code has been typed, so the screen is walked without an employee.
TEST_F(ScreenNames, TheEmptyScreenIsNamed)
{
    const QStringList found = accessibleFaults(main.get());
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

// A command that opens a dialog, and whether employee 000001 has to be on the screen first.
struct DialogCommand
{
    const char *name;
    uint command;
    bool withEmployee;
};

class ScreenDialogNames
    : public ScreenNames
    , public ::testing::WithParamInterface<DialogCommand>
{};

TEST_P(ScreenDialogNames, EveryControlOfTheDialogIsNamed)
{
    if (GetParam().withEmployee)
        typeCode(QStringLiteral("000001"));
    walkDialogs();
    // Returns after the runner has walked and cancelled the dialog, so both lists are complete for
    // the checks below.
    command(GetParam().command);
    EXPECT_FALSE(walked.isEmpty()) << "no dialog was shown";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands,
    ScreenDialogNames,
    ::testing::Values(DialogCommand{"StandardDate", M7310::ID_GET_STDDATE, false},
                      DialogCommand{"Search", M7310::ID_FIND_MASTER, false},
                      DialogCommand{"Order", M7310::ID_TURN_DISP, false},
                      DialogCommand{"InitialSettings", M7310::ID_SET_FIRST, false},
                      DialogCommand{"CopyMaster", M7310::ID_COPY_MASTER, true},
                      DialogCommand{"ModifyCode", M7310::ID_MOD_CODE, true},
                      DialogCommand{"RegisterAs", M7310::ID_FILE_REGIST_AS, true},
                      DialogCommand{"Face", M7310::ID_FACE, true},
                      DialogCommand{"Map", M7310::ID_MAP, true}),
    [](const auto &info) { return std::string(info.param.name); });

// The state of the screen before the button is pressed: an employee just called up, another code
// typed for a new one, or an employee with a cell already changed.
enum class Start { Shown, New, Editing };

struct PageButton
{
    const char *name;
    // A key, not a position: the test turns it into the current position with PositionOfKey, and a
    // negative result means that the page is not there.
    int tab; // its key: 0 basic, 1 contact, 2 dependents, 3 payment
    const char *button;
    Start start;
};

class PageDialogNames
    : public ScreenNames
    , public ::testing::WithParamInterface<PageButton>
{
protected:
    // New types 009990 and stops there. The other two call up 000001, and Editing then changes
    // NAME3 as well, so that the screen holds an unsaved change.
    void start()
    {
        if (GetParam().start == Start::New) {
            typeCode(QStringLiteral("009990"));
            return;
        }
        typeCode(QStringLiteral("000001"));
        if (GetParam().start == Start::Editing)
            editMainCell("IDC_NAMES", QStringLiteral("NAME3"), QStringLiteral("旧"));
    }

    // A reference list is a window of its own beside the page, not a modal dialog.
    void walkReferenceList()
    {
        // topLevelWidgets returns a list of its own, so closing a window inside the loop does not
        // disturb the iteration. The title is recorded before the window is closed.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits("CReferenceWindow") && w->isVisible()) {
                for (const QString &f : accessibleFaults(w))
                    faults << w->windowTitle() + QStringLiteral(": ") + f;
                walked << w->windowTitle();
                w->close();
            }
        }
    }
};

// The dialogs and lists the pages open from their buttons, over an employee with dependents.
TEST_P(PageDialogNames, EveryControlOfTheDialogIsNamed)
{
    start();
    ASSERT_GE(tab()->PositionOfKey(GetParam().tab), 0) << "no such tab";
    tab()->setCurrentIndex(tab()->PositionOfKey(GetParam().tab));
    flush();
    // Selects the first dependent when editing, so that the change button has a row to work on.
    // This has to come before the check that the button is enabled.
    if (auto *list = main->findChild<QTreeWidget *>(QStringLiteral("IDC_FUYOLIST"));
        list && list->topLevelItemCount() > 0 && GetParam().start == Start::Editing)
        list->setCurrentItem(list->topLevelItem(0));
    auto *button = main->findChild<QAbstractButton *>(QLatin1String(GetParam().button));
    ASSERT_NE(button, nullptr);
    // A click on a disabled button does nothing, so this tells a locked button from one that opens
    // nothing.
    ASSERT_TRUE(button->isEnabled());
    // Prepares for both kinds of window: a modal dialog is walked during the click, a reference
    // list afterwards by walkReferenceList. Either one fills walked.
    walkDialogs();
    button->click();
    flush();
    walkReferenceList();
    EXPECT_FALSE(walked.isEmpty()) << "nothing was opened";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pages,
    PageDialogNames,
    ::testing::Values(PageButton{"Dependent", 2, "IDC_CHANGE", Start::Editing},
                      PageButton{"NewDependent", 2, "IDC_ADD", Start::New},
                      PageButton{"ZipDictionary", 1, "IDC_ZIP_DICT", Start::Shown},
                      PageButton{"TransferAccount", 3, "IDC_ACCOUNT_REF", Start::Editing},
                      PageButton{"ClosingDay", 3, "IDC_SMB_REF", Start::Editing},
                      PageButton{"TransferSheet", 3, "IDC_TRANSFER_SET", Start::Editing}),
    [](const auto &info) { return std::string(info.param.name); });

// The reference list a clerk opens on the code field.
TEST_F(ScreenNames, TheReferenceListIsNamed)
{
    activate();
    // The command is meant for the code field, so the field gets the focus before it is sent.
    code()->setFocus();
    flush();
    command(M7310::ID_OPEN_REF);
    QWidget *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("CReferenceWindow") && w->isVisible())
            window = w;
    }
    // The list may also sit inside the screen instead of in a window of its own; then the first
    // direct child widget of IDC_CODE_REF is walked.
    if (!window)
        window = control<QWidget>("IDC_CODE_REF")
                     ->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(window, nullptr);
    const QStringList found = accessibleFaults(window);
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
    window->close();
}

} // namespace
