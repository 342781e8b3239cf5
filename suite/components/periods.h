#pragma once

#include <QtGlobal>

// A usage period runs from its start date up to, not including, its end date (yyyymmdd);
// this end date stands for a period without end.
constexpr qint32 OpenEnd = 40001231;
