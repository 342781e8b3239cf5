#include "platform/document.h"
#include "suite/host/screenopening.h"
#include "suite/schema/comerror.h"
#include "tests/common/messageanswerer.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>

namespace {

using namespace Qt::StringLiterals;

TEST(ScreenOpening, AComponentErrorIsShownWithItsDescriptionAndReported)
{
    QmxTest::ScriptedMessageBoxes boxes;
    QWidget window;
    window.setWindowTitle(u"QMX88"_s);
    QString reason;
    Platform::Document *opened = openScreenGuarded(
        &window,
        []() -> Platform::Document * {
            throw ComError(ComCode::E_FAIL, u"IQmxBasicInfo"_s, u"会計期間が登録されていません。"_s);
        },
        reason);
    EXPECT_EQ(opened, nullptr);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, u"会計期間が登録されていません。"_s);
    EXPECT_EQ(boxes.last().caption, u"QMX88"_s);
    EXPECT_EQ(boxes.last().style, unsigned(Platform::MB_ICONEXCLAMATION));
    EXPECT_EQ(boxes.last().owner, &window);
    // The log line carries the whole error.
    EXPECT_TRUE(reason.contains(u"会計期間が登録されていません。"_s)) << qPrintable(reason);
    EXPECT_TRUE(reason.contains(u"IQmxBasicInfo"_s)) << qPrintable(reason);
    EXPECT_TRUE(reason.contains(u"0x80004005"_s)) << qPrintable(reason);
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
    EXPECT_EQ(boxes.last().text, u"アクセスが拒否されました。"_s);
    // Without an owner the box still blocks the whole application.
    EXPECT_EQ(boxes.last().style, unsigned(Platform::MB_ICONEXCLAMATION | Platform::MB_TASKMODAL));
}

TEST(ScreenOpening, OtherFailuresAreReportedWithoutABox)
{
    QmxTest::ScriptedMessageBoxes boxes;
    QString reason;
    EXPECT_EQ(openScreenGuarded(
                  nullptr,
                  []() -> Platform::Document * { throw std::runtime_error("no memory map"); },
                  reason),
              nullptr);
    EXPECT_EQ(reason, u"no memory map"_s);
    EXPECT_EQ(openScreenGuarded(
                  nullptr, []() -> Platform::Document * { throw 42; }, reason),
              nullptr);
    EXPECT_EQ(reason, u"unknown failure"_s);
    EXPECT_EQ(boxes.count(), 0);
}

TEST(ComErrorWhat, CarriesDescriptionInterfaceAndCode)
{
    const ComError error(qint32(0x80070057), u"IQmxEmployee"_s, u"コードが不正です。"_s);
    EXPECT_EQ(QString::fromUtf8(error.what()), u"コードが不正です。 (IQmxEmployee, 0x80070057)"_s);
    const ComError bare(ComCode::E_FAIL, {}, {});
    EXPECT_EQ(QString::fromUtf8(bare.what()), u"component error (0x80004005)"_s);
    // A copy keeps its own text.
    const ComError copy = error;
    EXPECT_STREQ(copy.what(), error.what());
}

} // namespace
