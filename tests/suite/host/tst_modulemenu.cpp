/*
 * Checks the menu that offers the installed screen modules, using real plug-ins and a real host
 * window. Modules are found by file name in a folder and put in the menu, and a module not yet in
 * the window is loaded when its screen is first chosen. The tests follow that path from the offer
 * through opening, switching and shutting down, and cover a library that cannot be loaded. Each
 * ModuleMenu works on a HostWindow declared before it, so the window outlives the menu.
 */
#include "platform/childframe.h"
#include "suite/host/hostapplication.h"
#include "suite/host/hostmodule.h"
#include "suite/host/hostwindow.h"
#include "suite/host/modulemenu.h"
#include "tests/suite/host/hosttesthome.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using QmxTest::Mapped;
using QmxTest::PrepareHome;

} // namespace

TEST(ModuleMenuTest, TheInstalledModulesAreTheScreenLibrariesBesideTheHost)
{
    QTemporaryDir folder;
    // The files are empty, so the names alone must decide. An extra letter (libM7310K.so), another
    // prefix, too few digits (libM73.so) or a missing "lib" each rule a file out.
    for (const char *name :
         {"libM7310.so", "libM7310K.so", "libQMXZAD.so", "libM7320.so", "libM73.so", "M7330.so"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(ModuleMenu::InstalledModules(folder.path()),
              (QStringList{QStringLiteral("M7310"), QStringLiteral("M7320")}));
    EXPECT_EQ(ModuleMenu::ScreenTitle(QStringLiteral("M7320")), QStringLiteral("従業員名簿"));
    // A module without a known title is shown under its own name.
    EXPECT_EQ(ModuleMenu::ScreenTitle(QStringLiteral("M7999")), QStringLiteral("M7999"));
}

TEST(ModuleMenuTest, BothScreensOpenFromTheMenuAndStayOpenSideBySide)
{
    PrepareHome();
    {
        HostWindow window;
        ASSERT_TRUE(
            window.LoadModule(QStringLiteral("M7310"), QCoreApplication::applicationDirPath()));
        ModuleMenu screens(window);
        screens.OfferInstalled(QCoreApplication::applicationDirPath());
        // Offered, not loaded: the lists module comes in when it is first chosen.
        EXPECT_EQ(window.Module(QStringLiteral("M7320")), nullptr);
        EXPECT_FALSE(Mapped("libM7320.so"));
        QStringList texts;
        for (QAction *action : screens.Menu()->actions())
            texts.append(action->text());
        // The empty text is the separator between the screens and the history command.
        EXPECT_EQ(texts,
                  (QStringList{QStringLiteral("&1 従業員の登録"),
                               QStringLiteral("&2 従業員名簿"),
                               QString(),
                               QStringLiteral("表示中の従業員の変更履歴(&H)")}));
        // Without an employee shown it opens nothing and says why.
        EXPECT_FALSE(screens.ShowChangeHistory());
        window.show();
        // Actions are looked up by object name, "screen_" and the module, so the test does not
        // depend on the numbered texts. M7310 is triggered last and therefore has to be the active
        // frame below.
        screens.Menu()->findChild<QAction *>(QStringLiteral("screen_M7320"))->trigger();
        screens.Menu()->findChild<QAction *>(QStringLiteral("screen_M7310"))->trigger();
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(Mapped("libM7320.so"));
        ASSERT_EQ(window.ChildFrames().size(), 2);
        EXPECT_EQ(window.ActiveChildFrame()->windowTitle(), QStringLiteral("従業員の登録"));
        // Chosen again, the open lists screen comes to the front instead of a second one.
        EXPECT_TRUE(screens.Open(QStringLiteral("M7320")));
        EXPECT_EQ(window.ChildFrames().size(), 2);
        EXPECT_EQ(window.MdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("従業員名簿"));
        // The lists screen's menu sits beside the employee screen's.
        QStringList menus;
        for (QAction *action : window.menuBar()->actions())
            menus.append(action->text());
        EXPECT_TRUE(menus.contains(QStringLiteral("名簿(&L)"))) << menus.join(u' ').toStdString();
        EXPECT_TRUE(menus.contains(QStringLiteral("ファイル")));
        window.ShutDown();
    }
    // The module loaded later through the menu must be unloaded by ShutDown just like the one
    // loaded at the start.
    EXPECT_FALSE(Mapped("libM7320.so"));
}

TEST(ModuleMenuTest, TheListsScreensFrameShowsTheProgramsIconAlsoMaximized)
{
    PrepareHome();
    setUpHostApplication();
    {
        HostWindow window;
        ASSERT_TRUE(
            window.LoadModule(QStringLiteral("M7310"), QCoreApplication::applicationDirPath()));
        ModuleMenu screens(window);
        screens.OfferInstalled(QCoreApplication::applicationDirPath());
        window.show();
        ASSERT_TRUE(screens.Open(QStringLiteral("M7320")));
        QMdiSubWindow *frame = window.MdiArea()->activeSubWindow();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
        // Maximized, the frame's icon moves into the menu bar's corner: the card's blue frame,
        // not the toolkit's logo.
        frame->showMaximized();
        QCoreApplication::sendPostedEvents();
        // A maximized subwindow's icon is drawn by a widget that QMdiArea puts in the menu bar's
        // corner, so it has to be checked apart from the frame's own icon.
        QWidget *corner = window.menuBar()->cornerWidget(Qt::TopLeftCorner);
        ASSERT_NE(corner, nullptr);
        // The widget is rendered to a picture and its pixels of exactly the frame's blue are
        // counted, each match adding 1. Scaling blends some edges into other shades, so the test
        // asks for more than 10 and not for an exact number.
        const QImage shown = corner->grab().toImage();
        int blue = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                blue += (shown.pixelColor(x, y).rgb() & 0xffffff) == 0x2f5d8au;
        }
        EXPECT_GT(blue, 10);
        window.ShutDown();
    }
}

TEST(ModuleMenuTest, AModuleThatWillNotLoadIsReportedWhenChosenAndTheOthersStillOpen)
{
    PrepareHome();
    QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("libM7399.so")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    // Closing writes the buffered text to disk, so that the load below meets a file with contents
    // and not an empty one.
    broken.close();
    {
        HostWindow window;
        ASSERT_TRUE(
            window.LoadModule(QStringLiteral("M7310"), QCoreApplication::applicationDirPath()));
        ModuleMenu screens(window);
        // This folder holds the broken library alone. M7310 can still be opened below because the
        // window has already loaded it.
        screens.OfferInstalled(folder.path());
        ASSERT_NE(screens.Menu()->findChild<QAction *>(QStringLiteral("screen_M7399")), nullptr);
        EXPECT_FALSE(screens.Open(QStringLiteral("M7399")));
        EXPECT_FALSE(window.ErrorString().isEmpty());
        EXPECT_FALSE(screens.Open(QStringLiteral("M7398"))); // not offered
        EXPECT_TRUE(screens.Open(QStringLiteral("M7310")));
        // One frame, from M7310: the two failed attempts left none behind.
        EXPECT_EQ(window.ChildFrames().size(), 1);
        window.ShutDown();
    }
}
