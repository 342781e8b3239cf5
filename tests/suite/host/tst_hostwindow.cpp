/*
 * Drives a HostWindow inside the test's own process with the real M7310 plug-in, from loading
 * through menus and open screens to unloading. Most tests share a fixture that loads the module
 * into a fresh window and afterwards shuts the window down and checks that the library has left
 * the process. Menu commands are found by the text they show. The tests deliver posted messages by
 * hand with sendPostedEvents, so a test can compare the state before and after delivery. The tests
 * without the fixture cover remembered geometry, modules that are missing, and a module loaded
 * before there is a window.
 */
#include "platform/childframe.h"
#include "platform/desktoppalette.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/view.h"
#include "platform/windowmessage.h"
#include "suite/host/hostapplication.h"
#include "suite/host/hostmodule.h"
#include "suite/host/hostwindow.h"
#include "tests/suite/host/hosttesthome.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QProcess>
#include <QStyle>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

const QString kModule = QStringLiteral("M7310");

using QmxTest::PrepareHome;

// Tells whether the plug-in's library is in the process, independently of which modules the window
// says it has.
bool moduleMapped()
{
    return QmxTest::Mapped("libM7310.so");
}

// Searches the menu bar afresh on each call, because the menu comes with a module and goes with
// it. Null means that no module's menu is merged, and several tests rely on that answer.
QMenu *fileMenu(HostWindow &window)
{
    for (QAction *action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == QStringLiteral("ファイル"))
            return action->menu();
    }
    return nullptr;
}

// Gives null both when the menu is missing and when no action has exactly this text, so check the
// result before using it.
QAction *commandAction(HostWindow &window, const char16_t *text)
{
    QMenu *menu = fileMenu(window);
    // Without a menu the loop runs over an empty list. Either branch gives a temporary list that
    // the range-for keeps alive until the loop ends.
    for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (action->text() == QString::fromUtf16(text))
            return action;
    }
    return nullptr;
}

class HostWindowTest : public ::testing::Test
{
protected:
    // The home is prepared before the module is loaded. If the load fails, the fatal assertion
    // skips the test body but TearDown still runs, so no test body sees a null module.
    void SetUp() override
    {
        PrepareHome();
        ASSERT_TRUE(window.LoadModule(kModule, QCoreApplication::applicationDirPath()))
            << window.ErrorString().toStdString();
        module = window.Module(kModule);
    }
    void TearDown() override
    {
        // The fixture's window is still alive here, so the shutdown has to be explicit: the
        // library must be gone before the window's destructor runs.
        window.ShutDown();
        EXPECT_FALSE(moduleMapped());
    }

    HostWindow window;
    // Borrowed from the window, which owns the module; do not use it after ShutDown.
    HostModule *module = nullptr;
};

TEST_F(HostWindowTest, TheModuleRegistersItsCommandsThroughTheRealPlugin)
{
    const QStringList expected = {"ID_FILE_REGIST",
                                  "ID_FILE_REGIST_AS",
                                  "ID_GET_STDDATE",
                                  "ID_MOD_CODE",
                                  "ID_PREV",
                                  "ID_NEXT",
                                  "ID_COPY_MASTER",
                                  "ID_EDIT_DEL",
                                  "ID_EDIT_REFRESH",
                                  "ID_FIND_MASTER",
                                  "ID_OPEN_REF",
                                  "ID_FILE_CLOSE",
                                  "ID_SET_FIRST",
                                  "ID_HELP_OPEN",
                                  "ID_EDIT_DEFAULT",
                                  "ID_TURN_DISP",
                                  "ID_FACE",
                                  "ID_MAP"};
    QStringList names;
    for (const HostModule::Command &command : module->Commands())
        names.append(command.name);
    // Lists are compared, so the order of registration counts as well as the names: a command
    // added, dropped or moved fails here.
    EXPECT_EQ(names, expected);
    EXPECT_EQ(module->CommandId(QStringLiteral("ID_FIND_MASTER")), 57636u);
    EXPECT_EQ(module->Template()->GetResourceId(), 19000u);
}

TEST_F(HostWindowTest, FileMenuShowsTheEighteenCommandsWithTheTextsOfMenu19000)
{
    QMenu *menu = fileMenu(window);
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *action : menu->actions())
        texts.append(action->text());
    // The menu has an order of its own: 閉じる is tenth here, while ID_FILE_CLOSE is twelfth in the
    // registration. A separator would appear as an empty text and fail the comparison.
    const QStringList expected = {u"登録"_qs,
                                  u"基準日"_qs,
                                  u"コード変更"_qs,
                                  u"前コード"_qs,
                                  u"次コード"_qs,
                                  u"削除"_qs,
                                  u"更新"_qs,
                                  u"検索"_qs,
                                  u"参照"_qs,
                                  u"閉じる"_qs,
                                  u"初期設定"_qs,
                                  u"ヘルプ"_qs,
                                  u"顔写真"_qs,
                                  u"地図"_qs,
                                  u"並び順"_qs,
                                  u"リセット"_qs,
                                  u"履歴登録"_qs,
                                  u"マスター複写"_qs};
    EXPECT_EQ(texts, expected);
    // The toolbar takes commands by name; 閉じる is one of them.
    EXPECT_TRUE(window.ToolBar()->actions().contains(commandAction(window, u"閉じる")));
}

TEST_F(HostWindowTest, OnADarkToolBarTheClosePictureIsDrawnLight)
{
    QAction *close = commandAction(window, u"閉じる");
    ASSERT_NE(close, nullptr);
    const QPalette desktop = QApplication::palette();
    const QSize size(24, 24);
    // The light case sets the style's standard palette itself, so that the result does not depend
    // on the desktop's colours. There the icon must equal the style's own picture, pixel for
    // pixel.
    QApplication::setPalette(QApplication::style()->standardPalette());
    const QImage onLight = close->icon().pixmap(size).toImage();
    EXPECT_EQ(onLight,
              window.style()->standardIcon(QStyle::SP_DialogCloseButton).pixmap(size).toImage());
    QApplication::setPalette(Platform::darkPalette());
    // The same action is asked again after the palette change, so its icon has to follow the
    // palette without the module being reloaded.
    const QImage onDark = close->icon().pixmap(size).toImage().convertToFormat(
        QImage::Format_ARGB32);
    // The palette belongs to the whole application; it is put back before the pixel checks so that
    // later tests do not inherit the dark one.
    QApplication::setPalette(desktop);
    int opaque = 0;
    for (int y = 0; y < onDark.height(); ++y) {
        for (int x = 0; x < onDark.width(); ++x) {
            const QColor c = onDark.pixelColor(x, y);
            // Pixels less than half opaque, such as soft edges, say little about the drawn colour
            // and are left out.
            if (c.alpha() < 128)
                continue;
            ++opaque;
            EXPECT_GE(c.lightness(), 128) << x << "," << y;
        }
    }
    // An empty or fully transparent picture would pass the loop without one check, so at least one
    // opaque pixel is required.
    EXPECT_GT(opaque, 0);
}

TEST_F(HostWindowTest, CommandStatesFollowTheOpenScreen)
{
    QAction *close = commandAction(window, u"閉じる");
    QAction *regist = commandAction(window, u"登録");
    ASSERT_TRUE(close && regist);
    EXPECT_FALSE(close->isEnabled());
    ASSERT_TRUE(window.OpenScreen(kModule));
    EXPECT_TRUE(close->isEnabled());
    // An open screen alone does not enable every command: 登録 stays off here while 閉じる is on.
    EXPECT_FALSE(regist->isEnabled());
    module->CloseScreens();
    // The screens were closed through the module and not through a window command, so the test
    // asks for the new states itself.
    window.RefreshCommandStates();
    EXPECT_FALSE(close->isEnabled());
}

struct CloseRequest
{
    const char16_t *name;
    bool closes;
};

class CloseModuleMessage
    : public HostWindowTest
    , public ::testing::WithParamInterface<CloseRequest>
{};

TEST_P(CloseModuleMessage, ClosesTheNamedModulesDocumentAndFrame)
{
    ASSERT_TRUE(window.OpenScreen(kModule));
    Platform::Document *document = module->Template()->Documents().value(0);
    ASSERT_NE(document, nullptr);
    // QPointer turns null when its object is destroyed, which lets the test ask about the three
    // objects after the close without touching freed memory.
    QPointer<QObject> doc(document), view(document->FirstView()),
        frame(document->FirstView()->GetParentFrame());

    // The message carries the address of the name, which must still be valid at delivery; string
    // literals are. The null case sends 0.
    Platform::postMessage(&window,
                          Platform::UM_CLOSE_MODULE,
                          reinterpret_cast<Platform::WPARAM>(GetParam().name),
                          0);
    QCoreApplication::sendPostedEvents();

    // For M7310 this expects no screens, no frames and three null pointers; for the other names
    // one screen, one frame and all three objects alive.
    const bool closes = GetParam().closes;
    EXPECT_EQ(module->OpenScreens(), closes ? 0 : 1);
    EXPECT_EQ(window.ChildFrames().size(), closes ? 0 : 1);
    EXPECT_EQ(doc.isNull(), closes);
    EXPECT_EQ(view.isNull(), closes);
    EXPECT_EQ(frame.isNull(), closes);
}

INSTANTIATE_TEST_SUITE_P(Names,
                         CloseModuleMessage,
                         ::testing::Values(CloseRequest{u"M7310", true},
                                           CloseRequest{u"M7311", false},
                                           CloseRequest{u"", false},
                                           CloseRequest{nullptr, false}));

TEST_F(HostWindowTest, TheCloseCommandClosesTheScreenThroughTheHost)
{
    ASSERT_TRUE(window.OpenScreen(kModule));
    QAction *close = commandAction(window, u"閉じる");
    ASSERT_NE(close, nullptr);
    close->trigger();
    EXPECT_EQ(module->OpenScreens(), 1); // the request is posted
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(module->OpenScreens(), 0);
    EXPECT_TRUE(window.ChildFrames().isEmpty());
}

TEST_F(HostWindowTest, ShutDownWithTheScreenOpenUnloadsTheModuleAndTheHostCarriesOn)
{
    // Opening through the window twice gives two screens of one module, so the shutdown has more
    // than one document to close.
    ASSERT_TRUE(window.OpenScreen(kModule));
    ASSERT_TRUE(window.OpenScreen(kModule));
    // The start-up message of each view is still queued when the host shuts down.
    ASSERT_TRUE(moduleMapped());
    window.ShutDown();
    EXPECT_FALSE(moduleMapped());
    EXPECT_TRUE(window.ChildFrames().isEmpty());
    EXPECT_EQ(fileMenu(window), nullptr);
    // A message still queued for a destroyed view would now run code that is no longer mapped;
    // delivering the queue here shows that none is left. Refreshing the commands must also work
    // with no module loaded.
    QCoreApplication::sendPostedEvents();
    window.RefreshCommandStates();
    // A module unloaded at exit can be loaded again.
    ASSERT_TRUE(window.LoadModule(kModule, QCoreApplication::applicationDirPath()));
    ASSERT_TRUE(window.OpenScreen(kModule));
    EXPECT_EQ(window.ChildFrames().size(), 1);
}

TEST_F(HostWindowTest, TheScreenFinishesItsStartUpAfterThePostedInitialLoad)
{
    ASSERT_TRUE(window.OpenScreen(kModule));
    // OpenScreen returns before the initial load has run, so a caller that needs a finished screen
    // must let the posted events through first.
    EXPECT_FALSE(window.ScreensReady());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(window.ScreensReady());
}

TEST(HostWindowGeometry, IsRememberedBetweenRuns)
{
    {
        // The first window is closed and destroyed before the second is built, so the size has to
        // come from what was stored. The position is not compared.
        HostWindow first;
        first.show();
        first.setGeometry(40, 50, 700, 500);
        first.close();
    }
    HostWindow second;
    EXPECT_EQ(second.size(), QSize(700, 500));
}

TEST(HostModuleLoad, AMissingModuleIsReportedAndNothingIsMerged)
{
    HostWindow window;
    EXPECT_FALSE(window.LoadModule(QStringLiteral("M9999"), QCoreApplication::applicationDirPath()));
    EXPECT_FALSE(window.ErrorString().isEmpty());
    EXPECT_EQ(window.Module(QStringLiteral("M9999")), nullptr);
    EXPECT_EQ(fileMenu(window), nullptr);
}

// The start loads the module before the window exists, then hands it over.
TEST(HostModuleLoad, AModuleLoadedWithoutAWindowIsMergedWhenAdded)
{
    PrepareHome();
    QString error;
    // The caller owns the module until AddModule takes it by move. After that this pointer is
    // null, so nothing outside the window's block keeps the library loaded at the last check.
    std::unique_ptr<HostModule> loaded
        = HostWindow::LoadDetached(kModule, QCoreApplication::applicationDirPath(), &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_TRUE(moduleMapped());
    {
        HostWindow window;
        EXPECT_EQ(fileMenu(window), nullptr);
        window.AddModule(std::move(loaded));
        ASSERT_NE(window.Module(kModule), nullptr);
        EXPECT_NE(fileMenu(window), nullptr);
        ASSERT_TRUE(window.OpenScreen(kModule)) << window.ErrorString().toStdString();
        window.ShutDown();
    }
    EXPECT_FALSE(moduleMapped());
}

TEST(HostModuleLoad, AMissingModuleLoadedWithoutAWindowSaysWhy)
{
    QString error;
    EXPECT_EQ(HostWindow::LoadDetached(QStringLiteral("M9999"),
                                       QCoreApplication::applicationDirPath(),
                                       &error),
              nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("M9999"))) << error.toStdString();
}

} // namespace

TEST_F(HostWindowTest, TheWindowAndTheScreensFrameShowTheProgramsIcon)
{
    // The fixture built the window before this call, so the icon must also reach a window that
    // already exists.
    setUpHostApplication();
    ASSERT_TRUE(window.OpenScreen(kModule));
    ASSERT_EQ(window.ChildFrames().size(), 1);
    const QIcon programs = QApplication::windowIcon();
    // Copies of one QIcon share a cache key, so equal keys mean the same icon and not merely a
    // similar one.
    EXPECT_EQ(window.windowIcon().cacheKey(), programs.cacheKey());
    EXPECT_EQ(window.ChildFrames().first()->windowIcon().cacheKey(), programs.cacheKey());
    // The card's blue frame, not the toolkit's logo.
    const QImage image = programs.pixmap(32, 32).toImage();
    // rgb() carries 0xff in its top byte; the mask drops it, so 0xff2f5d8a compares as 0x2f5d8a.
    EXPECT_EQ(image.pixelColor(3, 16).rgb() & 0xffffff, 0x2f5d8au);
}
