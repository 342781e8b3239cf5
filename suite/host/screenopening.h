#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace Platform {
class Document;
}

// Opens a screen through open. Nothing escapes: a failure answers null with the reason; a
// component error is also shown to the user (its description, style 48, owner's caption),
// so that it is never only a log line.
Platform::Document *openScreenGuarded(QWidget *owner,
                                      const std::function<Platform::Document *()> &open,
                                      QString &reason);
