#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace Platform {

// Runs a modal dialog and returns its result (QDialog::exec, or the installed runner).
// Our own seams are lowerCamel, as messageBox is.
int runModal(QDialog &dialog);

// Tests replace the real run: the runner gets the dialog, may drive it, and returns the
// result. An empty function restores the real run. Returns the previous runner.
using ModalRunner = std::function<int(QDialog &)>;
ModalRunner setModalRunner(ModalRunner runner);

struct FileOpenRequest
{
    QWidget *owner = nullptr;
    QString caption;
    QString directory;
    QString filter;
};

// Asks for one existing file; empty when cancelled.
QString getOpenFileName(QWidget *owner,
                        const QString &caption,
                        const QString &directory,
                        const QString &filter);

using FileOpenAnswerer = std::function<QString(const FileOpenRequest &)>;
FileOpenAnswerer setFileOpenAnswerer(FileOpenAnswerer answerer);

} // namespace Platform
