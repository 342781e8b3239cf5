// The change history as a clerk meets it: 旧姓 edited on the screen and registered leaves one
// entry that qmxadmin history prints (old and new 旧姓, the operation, who and where), and the
// host's Ctrl+Shift+H opens the lists screen's history tab on the employee shown, where the
// message bar leaves the employee screen's guidance behind.
#include "tests/e2e/hostjourney.h"

#include "suite/host/hostwindow.h"
#include "suite/host/modulemenu.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using QmxTest::HostJourney;

TEST(JourneyChangeHistory, FormerNameEditedOnTheScreenIsOneEntryAndCtrlShiftHShowsIt)
{
    HostJourney j;
    QMX_ASSERT_JOURNEY_READY(j);
    EXPECT_TRUE(j.historyLines(QStringLiteral("000002")).isEmpty());
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();

    j.enterCode(QStringLiteral("000002"));
    ASSERT_EQ(j.state(), 3);
    const QString before = j.pagesShown().value(QStringLiteral("IDC_NAMES.NAME3"));
    ASSERT_TRUE(j.tabTo(QStringLiteral("IDC_NAMES.NAME3")));
    j.key(Qt::Key_A, Qt::ControlModifier);
    j.typeIme({QStringLiteral("き"), QStringLiteral("きた")}, QStringLiteral("北"));
    j.tab();
    ASSERT_TRUE(j.command(QStringLiteral("登録")));
    EXPECT_EQ(j.boxes().texts(), QStringList());

    const QStringList lines = j.historyLines(QStringLiteral("000002"));
    const QString whoWhere = j.historyWho() + u'@' + QSysInfo::machineHostName();
    QStringList formerName;
    for (const QString &line : lines) {
        EXPECT_TRUE(line.contains(QStringLiteral("  %1  更新  ").arg(whoWhere)))
            << line.toStdString();
        if (line.contains(QStringLiteral("  旧姓: ")))
            formerName.append(line);
    }
    ASSERT_EQ(formerName.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(formerName.first().endsWith(QStringLiteral("旧姓: %1 → 北").arg(before)))
        << formerName.first().toStdString();

    // The employee shown again; the host's key opens its history on the lists screen.
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    // The host window owns its menu of screens.
    auto *screens = new ModuleMenu(*j.host());
    screens->OfferInstalled(QCoreApplication::applicationDirPath());
    j.enterCode(QStringLiteral("000002"));
    ASSERT_EQ(j.state(), 3);
    const QString guide = j.statusText();
    ASSERT_FALSE(guide.isEmpty());
    j.key(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    HostJourney::flush();
    auto *tabs = j.find<QTabWidget>(QStringLiteral("listsTabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("historyTab"));
    EXPECT_EQ(j.find<QLineEdit>(QStringLiteral("historyCode"))->text(), QStringLiteral("000002"));
    const QAbstractItemModel *rows = j.find<QTableView>(QStringLiteral("historyTable"))->model();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->rowCount(), lines.size());
    bool shown = false;
    for (int r = 0; r < rows->rowCount(); ++r)
        shown = shown || rows->index(r, 6).data().toString() == QStringLiteral("旧姓");
    EXPECT_TRUE(shown);
    // The picture of the tab for the docs: QMX_JOURNEY_SHOTS=DIR.
    if (const QString dir = qEnvironmentVariable("QMX_JOURNEY_SHOTS"); !dir.isEmpty()) {
        j.host()->resize(1200, 560);
        j.host()->MdiArea()->activeSubWindow()->showMaximized();
        HostJourney::flush();
        j.host()->grab().save(dir + QStringLiteral("/lists-history.png"));
    }
    // The message bar shows the active screen's guidance: none of the lists screen's own, and
    // the employee screen's again once it is the active one.
    EXPECT_EQ(j.statusText(), QString());
    ASSERT_TRUE(j.command(QStringLiteral("次のウィンドウ(&N)")));
    EXPECT_EQ(j.host()->ActiveChildFrame()->windowTitle(), QStringLiteral("従業員の登録"));
    EXPECT_EQ(j.statusText(), guide);
    j.closeHost();
}

// The demo company stores the transfer account as the screen writes it: registered without
// edits, the entry records no change of it.
TEST(JourneyChangeHistory, ADemoEmployeeRegisteredWithoutEditsRecordsNoTransferChange)
{
    HostJourney j;
    QMX_ASSERT_JOURNEY_READY(j);
    ASSERT_TRUE(j.openHost()) << j.error().toStdString();
    j.enterCode(QStringLiteral("000003"));
    ASSERT_EQ(j.state(), 3);
    ASSERT_FALSE(j.pagesShown().value(QStringLiteral("IDC_BANK")).isEmpty());
    ASSERT_TRUE(j.command(QStringLiteral("登録")));
    EXPECT_EQ(j.boxes().texts(), QStringList());
    const QStringList lines = j.historyLines(QStringLiteral("000003"));
    EXPECT_EQ(lines, QStringList());
}

} // namespace
