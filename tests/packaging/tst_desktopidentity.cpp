// The program as the desktop sees it: Qt's own texts in Japanese, its own icon, and the name of
// its installed desktop entry.
#include "platform/programinfo.h"
#include "suite/host/hosticon.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLibraryInfo>
#include <gtest/gtest.h>

namespace {

TEST(DesktopIdentity, QtsOwnTextsAreJapanese)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                       + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "qtbase_ja.qm is not installed (qt6-translations-l10n)";
    ASSERT_TRUE(Platform::installQtTranslations());
    // The standard buttons and the line edit's context menu.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "キャンセル");
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Copy"), QStringLiteral("&Copy"));
}

TEST(DesktopIdentity, TheDesktopEntryIsTheInstalledOne)
{
    Platform::setUpDesktopProgram(QStringLiteral("qmxhost"), QStringLiteral("qmx88-employee"));
    const QString entry = QGuiApplication::desktopFileName();
    EXPECT_TRUE(QFile::exists(QStringLiteral(QMX_SOURCE_DIR "/packaging/") + entry
                              + QStringLiteral(".desktop")))
        << entry.toStdString();
    EXPECT_EQ(QCoreApplication::applicationVersion(), Platform::programVersion());
}

TEST(DesktopIdentity, TheIconIsTheProgramsOwnAtEverySize)
{
    const QIcon icon = hostIcon();
    for (int size : {16, 32, 48, 256}) {
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.width(), size);
        // The card's blue frame on the left, the light card inside, transparent corners.
        EXPECT_EQ(image.pixelColor(size * 6 / 64, size / 2).rgb() & 0xffffff, 0x2f5d8au) << size;
        EXPECT_GT(image.pixelColor(size / 2, size * 14 / 64).lightness(), 230) << size;
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << size;
    }
}

} // namespace
