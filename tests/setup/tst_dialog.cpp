/*
 * Drives the real setup dialog against a temporary SetupWorld and checks its layout, texts,
 * messages and effect on files. The fixture prepares one registered suite home holding an old era
 * table, and an answerer records message boxes so that none waits for a user. Each test opens a
 * GengoSetup in install or uninstall mode, builds the dialog on it, and sends clicks or keys where
 * an action is wanted. Results are then read from the dialog, the recorded requests and the
 * folders.
 */
#include "platform/messagebox.h"
#include "setup/cgengosetupdlg.h"
#include "setup/gengosetup.h"
#include "tests/setup/setupworld.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

using SetupTest::SetupWorld;

namespace {

// Records every message box and answers OK.
class AnsweredMessages
{
public:
    // The callback captures this, so the object must stay at one address while installed. The
    // answerer it replaces is kept and put back by the destructor, which keeps one test's
    // recording out of the next.
    AnsweredMessages()
    {
        m_previous = Platform::setMessageBoxAnswerer([this](const Platform::MessageBoxRequest &r) {
            requests.push_back(r);
            return Platform::IDOK;
        });
    }
    ~AnsweredMessages() { Platform::setMessageBoxAnswerer(m_previous); }

    std::vector<Platform::MessageBoxRequest> requests;

private:
    Platform::MessageBoxAnswerer m_previous;
};

class SetupDialogTest : public ::testing::Test
{
protected:
    // Only the suite home is registered; HomeKyu and the RZN key stay absent. The old table placed
    // here is the starting state that tells the outcomes apart: replaced after install, gone after
    // uninstall, unchanged after a cancel.
    SetupDialogTest()
    {
        m_world.registerHomes(QStringLiteral("suite"), QString(), QString());
        m_suite = m_world.bin(QStringLiteral("suite"));
        m_world.writeRevision(m_suite, QStringLiteral("3.45"));
        SetupWorld::writeFile(m_suite + QStringLiteral("/GENGO.cfg"), SetupWorld::oldEraTable());
    }

    QByteArray suiteEraTable() const
    {
        return SetupWorld::readFile(m_suite + QStringLiteral("/GENGO.cfg"));
    }

    // Input tests need a window that is exposed and active before they send events. Posted events
    // are flushed last, so work queued during showing is done before the first click or key.
    static void show(CGengoSetupDlg &dialog)
    {
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::sendPostedEvents();
    }

    SetupWorld m_world;
    QString m_suite;
    // Declared last, so it is destroyed first and the previous answerer is back before the folders
    // go away.
    AnsweredMessages m_messages;
};

TEST_F(SetupDialogTest, ShowsTheTemplate)
{
    const GengoSetup setup = m_world.open(false);
    CGengoSetupDlg dialog(setup);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("QMX Orvella 元号対応プログラム"));
    auto *text = dialog.findChild<QLabel *>(QStringLiteral("text1000"));
    auto *run = dialog.findChild<QPushButton *>(QStringLiteral("IDOK"));
    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL"));
    // Stops the test here if a child is missing, since the pointers are dereferenced below.
    ASSERT_TRUE(text && run && close);
    // Line breaks are removed because the dialog may split the text to fit its width, which
    // depends on the font. TextBreaksBetweenItsPhrases checks the split itself.
    EXPECT_EQ(text->text().remove(u'\n'),
              QStringLiteral("QMX Orvella 元号対応プログラムをインストールします。"));
    EXPECT_EQ(run->text(), QStringLiteral("実行"));
    EXPECT_EQ(close->text(), QStringLiteral("閉じる"));
    EXPECT_TRUE(run->isDefault());
    EXPECT_FALSE(dialog.windowIcon().isNull());

    // Dialog units: both buttons 50 x 14, the dialog 179 x 56, everything inside it.
    EXPECT_EQ(run->size(), close->size());
    // mapDialogRect turns dialog units into pixels for the dialog's font, so the expectations hold
    // with any font size. In units, the run button ends at 70 + 50 = 120 and the close button
    // starts at 122, leaving a gap of 2; that one ends at 172, within the width of 179.
    EXPECT_EQ(run->geometry(), dialog.mapDialogRect(70, 35, 50, 14));
    EXPECT_EQ(close->geometry(), dialog.mapDialogRect(122, 35, 50, 14));
    EXPECT_EQ(dialog.size(), dialog.mapDialogRect(0, 0, 179, 56).size());
    EXPECT_LT(run->geometry().right(), close->geometry().left());
    EXPECT_TRUE(dialog.rect().contains(close->geometry()));
    EXPECT_TRUE(dialog.rect().contains(text->geometry()));
    // A width of exactly 179 pixels would mean the units had been used as pixels without
    // conversion.
    EXPECT_GT(dialog.width(), 179);
}

TEST_F(SetupDialogTest, UninstallModeShowsTheUninstallText)
{
    const GengoSetup setup = m_world.open(true);
    CGengoSetupDlg dialog(setup);
    auto *text = dialog.findChild<QLabel *>(QStringLiteral("text1000"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text().remove(u'\n'),
              QStringLiteral("QMX Orvella 元号対応プログラムをアンインストールします。"));
}

// A text that needs two lines breaks after its object, each line whole within the text's width.
TEST_F(SetupDialogTest, TextBreaksBetweenItsPhrases)
{
    for (const bool uninstall : {false, true}) {
        const GengoSetup setup = m_world.open(uninstall);
        CGengoSetupDlg dialog(setup);
        auto *text = dialog.findChild<QLabel *>(QStringLiteral("text1000"));
        ASSERT_TRUE(text);
        const QFontMetrics metrics(text->font());
        // Whether a break is needed depends on the font in use, so a text that already fits is
        // skipped rather than failed.
        if (metrics.horizontalAdvance(text->text()) <= text->width())
            continue; // one line: nothing to break
        const QStringList lines = text->text().split(u'\n');
        ASSERT_EQ(lines.size(), 2) << uninstall;
        EXPECT_TRUE(lines.at(0).endsWith(u'を'));
        EXPECT_EQ(lines.at(1),
                  uninstall ? QStringLiteral("アンインストールします。")
                            : QStringLiteral("インストールします。"));
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), text->width()) << qPrintable(line);
    }
}

TEST_F(SetupDialogTest, RunInstallsReportsAndCloses)
{
    const GengoSetup setup = m_world.open(false);
    CGengoSetupDlg dialog(setup);
    show(dialog);

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);

    // Spins the event loop until the dialog hides, and fails if that doesn't happen before the
    // timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(m_messages.requests.size(), 1u);
    EXPECT_EQ(m_messages.requests[0].text, QStringLiteral("インストールが正常に終了しました。"));
    EXPECT_EQ(m_messages.requests[0].caption, QCoreApplication::applicationName());
    EXPECT_EQ(m_messages.requests[0].style, 64u);
    EXPECT_EQ(m_messages.requests[0].owner, &dialog);
    // The payload table differs from the old one written by the fixture, so equality proves that
    // the file was replaced.
    EXPECT_EQ(suiteEraTable(), SetupWorld::eraTable());
    EXPECT_EQ(SetupWorld::readFile(m_suite + QStringLiteral("/libM7310.so")),
              SetupWorld::moduleBytes());
}

TEST_F(SetupDialogTest, EnterRunsTheDefaultButtonInUninstallMode)
{
    const GengoSetup setup = m_world.open(true);
    CGengoSetupDlg dialog(setup);
    show(dialog);

    // The key goes to the dialog, not to a button, so this relies on QDialog passing Enter to its
    // default button.
    QTest::keyClick(&dialog, Qt::Key_Return);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    ASSERT_EQ(m_messages.requests.size(), 1u);
    EXPECT_EQ(m_messages.requests[0].text, QStringLiteral("アンインストールが正常に終了しました。"));
    EXPECT_FALSE(QFileInfo::exists(m_suite + QStringLiteral("/GENGO.cfg")));
}

TEST_F(SetupDialogTest, FailureIsReportedWithTheWarningIcon)
{
    // A folder occupying the target's name makes the copy into the system folder fail, while the
    // suite home stays writable.
    QDir().mkpath(m_world.systemFolder() + QStringLiteral("/GENGO.cfg")); // cannot be replaced
    const GengoSetup setup = m_world.open(false);
    CGengoSetupDlg dialog(setup);
    show(dialog);

    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);

    ASSERT_EQ(m_messages.requests.size(), 1u);
    EXPECT_EQ(m_messages.requests[0].text, QStringLiteral("インストールが失敗しました。"));
    EXPECT_EQ(m_messages.requests[0].style, 48u);
    // The suite still receives the new table: a failure at one target doesn't keep the other from
    // being updated.
    EXPECT_EQ(suiteEraTable(), SetupWorld::eraTable());
}

enum class CloseBy { Escape, CloseButton, CloseBox };

// The base fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SetupDialogCloseTest
    : public SetupDialogTest
    , public ::testing::WithParamInterface<CloseBy>
{};

TEST_P(SetupDialogCloseTest, EndsWithoutAction)
{
    const GengoSetup setup = m_world.open(false);
    CGengoSetupDlg dialog(setup);
    show(dialog);

    switch (GetParam()) {
    case CloseBy::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case CloseBy::CloseButton:
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("IDCANCEL")),
                          Qt::LeftButton);
        break;
    case CloseBy::CloseBox:
        // Takes the same route as the title bar's close box: a close event, which QDialog turns
        // into a rejection.
        dialog.close();
        break;
    }

    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    // Rejected is also the result a QDialog starts with, so the checks below on messages and files
    // are what show that nothing was run.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(m_messages.requests.empty());
    EXPECT_EQ(suiteEraTable(), SetupWorld::oldEraTable());
    EXPECT_FALSE(QFileInfo::exists(m_suite + QStringLiteral("/libM7310.so")));
    EXPECT_FALSE(QFileInfo::exists(m_world.systemFolder() + QStringLiteral("/GENGO.cfg")));
}

INSTANTIATE_TEST_SUITE_P(Ways,
                         SetupDialogCloseTest,
                         ::testing::Values(CloseBy::Escape,
                                           CloseBy::CloseButton,
                                           CloseBy::CloseBox));

// Pictures of both modes in the build folder, for a person to look at.
TEST_F(SetupDialogTest, ScreenshotsOfBothModes)
{
    for (bool uninstall : {false, true}) {
        const GengoSetup setup = m_world.open(uninstall);
        CGengoSetupDlg dialog(setup);
        show(dialog);
        // Each mode has its own file name, so the second pass doesn't overwrite the first picture.
        const QString file = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(uninstall ? QStringLiteral("setup-uninstall.png")
                                                     : QStringLiteral("setup-install.png"));
        const QImage image = dialog.grab().toImage();
        // A grabbed image is measured in device pixels and the dialog in logical ones: at a ratio
        // of 2, a 300 x 100 dialog gives a 600 x 200 image.
        EXPECT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
        EXPECT_TRUE(image.save(file)) << file.toStdString();
    }
}

} // namespace
