/*
 * Sets up an application for rendering widgets and saves their pictures as PNG files in one
 * folder.
 */
#include "platform/gallery.h"

#include "platform/programinfo.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <cstdio>

namespace Platform {

Gallery::Gallery(
    int &argc, char **argv, const QString &name, const QString &description, const QString &syntax)
    : m_answered(answerGalleryHelpOrVersion(argc, argv, name, description, syntax))
{
    // A non-negative answer ends the setup here, without an application or a folder.
    if (m_answered >= 0)
        return;
    prepareGalleryPlatform();
    m_application = std::make_unique<QApplication>(argc, argv);
    setUpGalleryApplication();
    m_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(m_folder);
}

Gallery::~Gallery() = default;

bool Gallery::save(QWidget &widget, const QString &name) const
{
    // Pending events run first, so that posted layout changes are in the picture.
    QCoreApplication::processEvents();
    const QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path))
        return false;
    // The path is printed only after a successful save.
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace Platform
