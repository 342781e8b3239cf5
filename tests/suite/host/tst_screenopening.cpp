/*
 * Checks how failures become visible: as a message box, as a reason text for the caller or as a
 * log line. The first tests pass openScreenGuarded an opener that throws and read the scripted
 * message boxes and the reason it fills in. The later ones check the text that ComError builds for
 * what(), and that a frame's command guard writes that information to the log. A component error
 * gets a box, while other exceptions yield only the reason.
 */
#include "platform/document.h"
#include "platform/mainframe.h"
#include "suite/host/screenopening.h"
#include "suite/schema/comerror.h"
#include "tests/common/messageanswerer.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>

namespace {

TEST(ScreenOpening, AComponentErrorIsShownWithItsDescriptionAndReported)
{
    // Stands in for the real boxes for as long as it lives, so it is created before the guarded
    // call and records what would have been shown.
    QmxTest::ScriptedMessageBoxes boxes;
    QWidget window;
    window.setWindowTitle(QStringLiteral("QMX88"));
    QString reason;
    Platform::Document *opened = openScreenGuarded(
        &window,
        []() -> Platform::Document * {
            throw ComError(ComCode::E_FAIL,
                           QStringLiteral("IQmxBasicInfo"),
                           QStringLiteral("会計期間が登録されていません。"));
        },
        reason);
    EXPECT_EQ(opened, nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("会計期間が登録されていません。"));
    EXPECT_EQ(boxes.last().caption, QStringLiteral("QMX88"));
    // With an owner the style is the exclamation icon alone. The next test has no owner and
    // expects the task-modal flag added to it.
    EXPECT_EQ(boxes.last().style, unsigned(Platform::MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.last().owner, &window);
    // The log line carries the whole error.
    EXPECT_TRUE(reason.contains(QStringLiteral("会計期間が登録されていません。")))
        << qPrintable(reason);
    EXPECT_TRUE(reason.contains(QStringLiteral("IQmxBasicInfo"))) << qPrintable(reason);
    EXPECT_TRUE(reason.contains(QStringLiteral("0x80004005"))) << qPrintable(reason);
}

TEST(ScreenOpening, AComponentErrorWithoutDescriptionShowsTheCodesText)
{
    QmxTest::ScriptedMessageBoxes boxes;
    QString reason;
    openScreenGuarded(
        nullptr,
        []() -> Platform::Document * { throw ComError(ComCode::E_ACCESSDENIED, {}, {}); },
        reason);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("アクセスが拒否されました。"));
    // Without an owner the box still blocks the whole application.
    EXPECT_EQ(boxes.last().style, unsigned(Platform::MB_ICONEXCLAMATION | Platform::MB_TASKMODAL));
}

TEST(ScreenOpening, OtherFailuresAreReportedWithoutABox)
{
    QmxTest::ScriptedMessageBoxes boxes;
    // The same string serves both calls, so the second one must replace "no memory map" and not
    // append to it.
    QString reason;
    EXPECT_EQ(openScreenGuarded(
                  nullptr,
                  []() -> Platform::Document * { throw std::runtime_error("no memory map"); },
                  reason),
              nullptr);
    EXPECT_EQ(reason, QStringLiteral("no memory map"));
    // An int is not derived from std::exception and carries no text, hence the fixed reason.
    EXPECT_EQ(openScreenGuarded(
                  nullptr, []() -> Platform::Document * { throw 42; }, reason),
              nullptr);
    EXPECT_EQ(reason, QStringLiteral("unknown failure"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ComErrorWhat, CarriesDescriptionInterfaceAndCode)
{
    // The code has its top bit set, so as a qint32 it is negative (-2147024809). The text must
    // still print it as the eight hex digits 80070057.
    const ComError error(qint32(0x80070057),
                         QStringLiteral("IQmxEmployee"),
                         QStringLiteral("コードが不正です。"));
    EXPECT_EQ(QString::fromUtf8(error.what()),
              QStringLiteral("コードが不正です。 (IQmxEmployee, 0x80070057)"));
    const ComError bare(ComCode::E_FAIL, {}, {});
    EXPECT_EQ(QString::fromUtf8(bare.what()), QStringLiteral("component error (0x80004005)"));
    // A copy keeps its own text.
    const ComError copy = error;
    EXPECT_STREQ(copy.what(), error.what());
}

// The platform's guard logs a component error whole (description, interface, code).
class ThrowingFrame : public Platform::MainFrame
{
public:
    // Command 7 does nothing but throw, so sending it exercises the guard around command handlers.
    ThrowingFrame()
    {
        AddCommand(7, [] {
            throw ComError(ComCode::E_FAIL,
                           QStringLiteral("IQmxEmployee"),
                           QStringLiteral("従業員が別の端末で更新されました。"));
        });
    }
};

// The message handler is a plain function pointer and its lambda can capture nothing, so the lines
// are collected in a static reached through this function.
QStringList &logged()
{
    static QStringList lines;
    return lines;
}

TEST(PlatformGuards, ACommandsComponentErrorIsLoggedWhole)
{
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { logged() << text; });
    {
        // The frame lives and dies while the handler is installed, so a line logged by its
        // destructor would be counted too.
        ThrowingFrame frame;
        EXPECT_TRUE(frame.SendCommand(7)); // handled: nothing escapes into the event loop
    }
    // The previous handler goes back before the first assertion, because a failing ASSERT returns
    // at once and would leave the collecting handler in place.
    qInstallMessageHandler(previous);
    ASSERT_EQ(logged().size(), 1) << qPrintable(logged().join(u'|'));
    const QString &line = logged().front();
    EXPECT_TRUE(line.contains(QStringLiteral("従業員が別の端末で更新されました。")))
        << qPrintable(line);
    EXPECT_TRUE(line.contains(QStringLiteral("IQmxEmployee"))) << qPrintable(line);
    EXPECT_TRUE(line.contains(QStringLiteral("0x80004005"))) << qPrintable(line);
}

} // namespace
