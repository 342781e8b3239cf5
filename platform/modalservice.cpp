/*
 * Routes modal dialogs and file-open prompts through two replaceable function objects, each kept
 * in its own static. An installed function answers in place of Qt; with an empty one,
 * QDialog::exec() or QFileDialog runs. The setters return the former function so that the caller
 * can restore it.
 */
#include "platform/modalservice.h"

#include <QDialog>
#include <QFileDialog>

namespace Platform {

namespace {

ModalRunner &runner()
{
    static ModalRunner instance;
    return instance;
}

FileOpenAnswerer &fileOpenAnswerer()
{
    static FileOpenAnswerer instance;
    return instance;
}

} // namespace

int runModal(QDialog &dialog)
{
    if (runner()) {
        // Copy: a runner may install another while it runs.
        const ModalRunner run = runner();
        return run(dialog);
    }
    return dialog.exec();
}

ModalRunner setModalRunner(ModalRunner next)
{
    ModalRunner previous = std::move(runner());
    runner() = std::move(next);
    return previous;
}

QString getOpenFileName(QWidget *owner,
                        const QString &caption,
                        const QString &directory,
                        const QString &filter)
{
    if (fileOpenAnswerer()) {
        // Copied for the same reason as in runModal(): replacing the answerer during the call must
        // not destroy the function being executed.
        const FileOpenAnswerer answer = fileOpenAnswerer();
        return answer({owner, caption, directory, filter});
    }
    return QFileDialog::getOpenFileName(owner, caption, directory, filter);
}

FileOpenAnswerer setFileOpenAnswerer(FileOpenAnswerer next)
{
    FileOpenAnswerer previous = std::move(fileOpenAnswerer());
    fileOpenAnswerer() = std::move(next);
    return previous;
}

} // namespace Platform
