#pragma once

#include "module/screenids.h"

#include <QString>

// What every row the document writes carries: the writing program and the vendor type.
namespace DocStamp {

inline QString programName()
{
    return QString::fromUtf16(M7310::ModuleNameText);
}

inline constexpr qint16 VendorType = 999;

} // namespace DocStamp
