#pragma once

#include <QtGlobal>

// Command ids of the employee screen (menu 19000).
namespace M7310 {

enum CommandId : uint {
    ID_FILE_REGIST = 32771,
    ID_GET_STDDATE = 32772,
    ID_MOD_CODE = 32773,
    ID_PREV = 32774,
    ID_NEXT = 32775,
    ID_EDIT_DEL = 32776,
    ID_EDIT_REFRESH = 32777,
    ID_OPEN_REF = 32778,
    ID_FILE_CLOSE = 32779,
    ID_SET_FIRST = 32780,
    ID_HELP_OPEN = 32781,
    ID_FACE = 32782,
    ID_MAP = 32783,
    ID_TURN_DISP = 32784,
    ID_EDIT_DEFAULT = 32785,
    ID_FILE_REGIST_AS = 32786,
    ID_COPY_MASTER = 32787,
    ID_FIND_MASTER = 57636,
};

// Resource id of the document template and of its menu.
constexpr uint IDR_M7310 = 19000;

} // namespace M7310
