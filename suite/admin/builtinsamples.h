#pragma once

#include "suite/admin/publicdata.h"

// The small bank and postal samples that a home gets without network: enough for
// the demo company's addresses and transfer accounts, in the imports' own form.
namespace BuiltinSamples {
BankData Banks();
PostalData PostalCodes();
} // namespace BuiltinSamples
