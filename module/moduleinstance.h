#pragma once

#include "platform/resourcemodule.h"

class QLibrary;

// What the rest of the module needs of the library's entry (module/m7310module.cpp).
namespace M7310 {

// The library's own resources (menus, grid layouts).
Platform::ResourceModule ModuleInstance();

// The payroll-side companion library, or null when it could not be loaded.
QLibrary *CompanionLibrary();

} // namespace M7310
