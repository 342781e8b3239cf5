#pragma once

#include "suite/payroll/fuyocollection.h"

class QWidget;

// The module's binding to the payroll-side library loaded at the load step. Each call
// looks its export up at that moment; without the library or the export it returns
// its unavailable value and calls nothing.
namespace M7310 {

// True when the payroll-side library was loaded.
bool IsFuyoAvailable();

CFuyoCollection *CreateFuyoCollection();                 // unavailable: null
bool ReleaseFuyoCollection(CFuyoCollection *collection); // unavailable: false
bool InitializeFuyoList(QWidget *listView);              // unavailable: false
bool ShowDisplayInfo(QWidget *listView, CFuyoCollection *collection, int selectIndex); // false
// 1 when the user confirmed the dialog; unavailable: 2.
int OpenFuyoMemberDialog(QWidget *parent,
                         QWidget *listView,
                         bool add,
                         CFuyoCollection *collection,
                         const FuyoDefaultValue *defaults,
                         int count);

} // namespace M7310
