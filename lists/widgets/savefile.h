#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Asks where to save a file (the desktop's dialog, or the installed answerer in tests).
struct SaveFileRequest
{
    QWidget *owner = nullptr;
    QString caption;
    QString suggested;   // a path with the proposed file name
    QStringList filters; // "CSV UTF-8 (*.csv)", ...
};

struct SaveFileAnswer
{
    QString path; // empty: cancelled
    int filter = 0;
};

SaveFileAnswer askSaveFileName(const SaveFileRequest &request);

using SaveFileAnswerer = std::function<SaveFileAnswer(const SaveFileRequest &)>;
// An empty function restores the dialog. Returns the previous answerer.
SaveFileAnswerer setSaveFileAnswerer(SaveFileAnswerer answerer);
