/*
 * Reads the dialog font from the suite's settings file, finds help pages on disk and shows them in
 * a browser. OpenHelp gets the file from HelpPagePath and passes its URL to the replaceable
 * opener, or to QDesktopServices while none is set. A missing page and a failed start both end in
 * a message box and a false result. The opener is a single shared function object, so a
 * replacement made by SetUrlOpener affects every later OpenHelp call.
 */
#include "suite/dialogs/qmx88profile.h"

#include "platform/messagebox.h"
#include "suite/tools/qmxtools.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace QMX88Profile {

namespace {

const QString &settingsFile()
{
    static const QString name = QStringLiteral("QMX88.CFG");
    return name;
}

// Built on first use and empty until SetUrlOpener fills it; OpenHelp takes an empty function to
// mean the desktop's browser.
UrlOpener &urlOpener()
{
    static UrlOpener instance;
    return instance;
}

// Uses the title of the top-level window that holds the widget, so the message box matches the
// dialog the user sees. A null widget or an untitled window gives the fallback text.
QString caption(QWidget *window)
{
    QWidget *top = window ? window->window() : nullptr;
    const QString title = top ? top->windowTitle() : QString();
    return title.isEmpty() ? QStringLiteral("ヘルプ") : title;
}

} // namespace

QFont GetDialogFont()
{
    const QString japanese = QStringLiteral("Noto Sans CJK JP");
    QString family;
    QmxTools::ReadSettingString(QStringLiteral("DESIGN"),
                                QStringLiteral("DialogFontName"),
                                japanese,
                                &family,
                                settingsFile(),
                                0);
    int points = 10;
    QmxTools::ReadSettingInt(QStringLiteral("DESIGN"),
                             QStringLiteral("DialogFontSize"),
                             10,
                             &points,
                             settingsFile(),
                             0);
    // A blank name in the settings must not reach QFont as an empty family.
    if (family.trimmed().isEmpty())
        family = japanese;
    // A size out of range goes back to 10, not to the nearest limit: 5 and 40 both give 10, while
    // 36 is kept.
    if (points < 6 || points > 36)
        points = 10;
    QFont font(family.trimmed(), points);
    // Japanese glyphs come from a CJK face even when the chosen one lacks them. A second family
    // makes Qt sort the system's fallback fonts for every script at once, so it is named only
    // when it is not the chosen one.
    if (family.trimmed().compare(japanese, Qt::CaseInsensitive) != 0)
        font.setFamilies({family.trimmed(), japanese});
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString HelpPagePath(qint32 topic)
{
    if (topic <= 0)
        return QString();
    const QString name = QStringLiteral("%1.html").arg(topic);
    const QStringList folders{QmxTools::JoinPath(QmxTools::ProgramFolder(), QStringLiteral("help")),
                              QDir(QCoreApplication::applicationDirPath())
                                  .filePath(QStringLiteral("help"))};
    // The first readable regular file wins, so the program folder's page hides one of the same
    // name beside the executable. Topic 12 looks for 12.html in both.
    for (const QString &folder : folders) {
        const QFileInfo page(QDir(folder).filePath(name));
        if (page.isFile() && page.isReadable())
            return page.absoluteFilePath();
    }
    return QString();
}

bool OpenHelp(QWidget *window, qint32 topic)
{
    const QString page = HelpPagePath(topic);
    if (page.isEmpty()) {
        Platform::messageBox(window,
                             QStringLiteral("ヘルプ（トピック %1）のページが見つかりません。\n"
                                            "ヘルプのファイルが正しくインストールされているか"
                                            "確認してください。")
                                 .arg(topic),
                             caption(window),
                             Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
        return false;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    // Calls a copy, so an opener that itself calls SetUrlOpener does not destroy the function that
    // is running.
    const UrlOpener opener = urlOpener();
    const bool opened = opener ? opener(url) : QDesktopServices::openUrl(url);
    if (!opened) {
        Platform::messageBox(window,
                             QStringLiteral("ヘルプを表示するブラウザーを起動できませんでした。\n"
                                            "次のファイルをブラウザーで開いてください。\n%1")
                                 .arg(QDir::toNativeSeparators(page)),
                             caption(window),
                             Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
    }
    return opened;
}

UrlOpener SetUrlOpener(UrlOpener opener)
{
    // The old opener is moved out before the slot is overwritten, which lets a test put it back
    // afterwards.
    UrlOpener previous = std::move(urlOpener());
    urlOpener() = std::move(opener);
    return previous;
}

} // namespace QMX88Profile
