#pragma once

#include <QFont>

#include <functional>

class CInitCfgManager;
class CM7310Doc;
class CSearchCondition;
class QWidget;
struct tagDATECTRLINFO;

// The modal dialogs the employee view's commands run. Each answers whether it ended with OK
// (the date and image dialogs their result), with the module's own resources active for the
// dialogs of the module.
namespace ViewDialogs {

// The suite's date dialog in the screen font; 1 for OK.
int RunDateDialog(tagDATECTRLINFO &request, const QFont &font, QWidget *owner);
bool RunSearchDialog(CSearchCondition &conditions, bool reduced, QWidget *owner);
bool RunInitialSettingsDialog(CInitCfgManager &settings, bool fuyoAvailable, QWidget *owner);
bool RunSortOrderDialog(CInitCfgManager &settings, bool reduced, QWidget *owner);
// refresh: a picture changed while the dialog is open.
int RunImageDialog(CM7310Doc &document,
                   int kind,
                   QWidget *owner,
                   const std::function<void()> &refresh);

} // namespace ViewDialogs
