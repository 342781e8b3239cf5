#pragma once

#include <QFont>
#include <QSize>

class CFocusDirector;
class CInitCfgManager;
class CM7310Doc;
class CM7310View;
class IBasicInfo;
class ViewCodeEntry;
class ViewHeader;
class ViewLookups;
class ViewPageServices;
class ViewPageStack;
class ViewRegistration;
class ViewStates;

// How the parts of the employee view reach one another. The view owns every part and the
// objects listed here, and fills this in as it makes them; what is not made yet is null.
struct ViewParts
{
    CM7310View *view = nullptr; // owner of messages and boxes, the one catch point
    CM7310Doc *document = nullptr;
    IBasicInfo *basic = nullptr;
    CInitCfgManager *settings = nullptr;
    CFocusDirector *focus = nullptr;
    ViewHeader *header = nullptr;
    ViewPageStack *pages = nullptr;
    ViewLookups *lookups = nullptr;
    ViewStates *states = nullptr;
    ViewCodeEntry *codeEntry = nullptr;
    ViewPageServices *services = nullptr;
    ViewRegistration *registration = nullptr;
    QFont font; // the screen font
    QSize unit; // "Ｗ" in the screen font: every position is a multiple of it
};
