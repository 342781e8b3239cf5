#pragma once

#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"

#include <memory>

// The string component a page passes its texts through, made on first use and kept.
inline IStringComponent &pageStrings(std::unique_ptr<IStringComponent> &strings)
{
    if (!strings)
        strings = ComponentFactory::Current().CreateStringComponent();
    return *strings;
}
