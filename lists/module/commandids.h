#pragma once

#include <QtGlobal>

// The lists screen's commands (their own ids, so that they never meet the employee screen's).
namespace M7320 {

constexpr uint IDR_M7320 = 19100; // template and menu
constexpr uint ID_LIST_STDDATE = 33101;
constexpr uint ID_LIST_SHOW = 33102;
constexpr uint ID_LIST_PRINT = 33103;
constexpr uint ID_LIST_PREVIEW = 33104;
constexpr uint ID_LIST_PDF = 33105;
constexpr uint ID_LIST_CSV = 33106;
constexpr uint ID_LIST_SUPPLEMENT = 33107;
constexpr uint ID_LIST_CLOSE = 33108;

} // namespace M7320
