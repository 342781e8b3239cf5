#pragma once

#include <QString>

#include <memory>

class QApplication;
class QWidget;

namespace Platform {

// The start and the output every picture program (the galleries) shares: --help and --version
// answered without a display; otherwise offscreen unless a platform is asked for, the palette
// QMX_PALETTE asks for, Qt's own texts, and the folder the first argument names (default: the
// current one), made when missing.
class Gallery
{
public:
    // syntax: how the program's arguments are written, e.g. "[folder]".
    Gallery(int &argc,
            char **argv,
            const QString &name,
            const QString &description,
            const QString &syntax = QStringLiteral("[folder]"));
    ~Gallery();
    Gallery(const Gallery &) = delete;
    Gallery &operator=(const Gallery &) = delete;

    // The exit status when --help or --version was answered (the program ends there), else -1.
    int answered() const { return m_answered; }
    QString folder() const { return m_folder; }
    // The widget as it paints now, into NAME.png in the folder, its path printed; false when
    // the file could not be written.
    bool save(QWidget &widget, const QString &name) const;

private:
    int m_answered;
    std::unique_ptr<QApplication> m_application;
    QString m_folder;
};

} // namespace Platform
