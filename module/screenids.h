#pragma once

#include "platform/hostcontract.h"
#include "suite/components/periods.h"
#include "suite/controls/qmxcontrols.h"

#include <QString>
#include <QtGlobal>

// Names the employee screen's parts share: control ids, window messages, view notices and
// the fixed values of the data. Use the names, never the numbers.
namespace M7310 {

// ---- Values of the data ---------------------------------------------------------------

// The module's name (the close request's wParam, the components' program name); the
// common services hand out its address as ModuleName().
inline constexpr char16_t ModuleNameText[] = u"M7310";
// Classification (group) code of employees.
inline constexpr char16_t EmployeeClassification[] = u"130";
// End date of a usage period that has no end (usage periods end before their end date).
using ::OpenEnd;
inline QString employeeClassification()
{
    return QString::fromUtf16(EmployeeClassification);
}

// First date of the lists the screen loads (organisations, posts, accounts).
constexpr qint32 ListStart = 19890401;
// Dates of the record: after LastInvalidDate and before OpenEnd.
constexpr qint32 LastInvalidDate = 18680907;

// ---- Window messages ------------------------------------------------------------------

// Key navigation out of a field: wParam the field, lParam key (high word) | Shift (low word).
constexpr uint UM_KEY_NAVIGATE = 0x0464;
// A reference list returned a row: wParam the opener button, lParam the row (a recordset).
constexpr uint UM_REF_SELECTED = 0x0466;
// A reference list gives the focus back: wParam the opener button, lParam 0.
constexpr uint UM_REF_FOCUS_BACK = 0x0468;
// Close request to the host's top-level frame: wParam ModuleName(), lParam 0.
constexpr uint UM_CLOSE_MODULE = Platform::UM_CLOSE_MODULE;
// Two messages the view answers with 0 and nothing else.
constexpr uint UM_ANSWERED_ZERO_1 = 0x04DC;
constexpr uint UM_ANSWERED_ZERO_2 = 0x04DD;
// Posted by the view to itself at the end of the initial update.
constexpr uint UM_INITIAL_LOAD = 0x05BC;
// An edit or a load was refused: wParam an EditRefusedReason.
constexpr uint UM_EDIT_REFUSED = 0x05BD;
// Basic-information page: wParam the cell id (heap text the page frees), lParam the column.
constexpr uint UM_FOCUS_CAREER_CELL = 0x05BE;
constexpr uint UM_FOCUS_NAME_CELL = 0x05BF;
// The focus director moves on from the control in wParam.
constexpr uint UM_FOCUS_NEXT = 0x05C0;
// A button gained the focus: wParam the button, lParam its status-text id.
constexpr uint UM_BUTTON_FOCUS = 0x05F4;

static_assert(UM_KEY_NAVIGATE == QmxControls::KeyNavigateMessage);
static_assert(UM_BUTTON_FOCUS == QmxControls::ButtonFocusMessage);

enum EditRefusedReason : int {
    RefusedNoEditRight = 0,
    RefusedOutsidePeriod = 1,
    RefusedPeriodUnreadable = 2,
    RefusedLoadFailed = 3,
};

// ---- View notices of the document (hint, payload) ---------------------------------------

enum Notice : int {
    NoticeReset = 10,   // payload null
    NoticeRecord = 11,  // const CDisplayInfo *
    NoticeHistory = 12, // const HistoryList *
    NoticeMode = 13,    // const int * (the new mode)
    NoticeDate = 14,    // const int * (0 for the open period, else its last day)
};

// ---- Control ids --------------------------------------------------------------------
// One namespace per dialog template: the same number names different controls in
// different templates.

// The view (template 101).
namespace ViewIds {
enum : int {
    IDC_HISTORY_LABEL = 19000,
    IDC_HISTORY = 19001,
    IDC_STATE = 19002,
    IDC_STDDATE = 19003,
    IDC_NO_HISTORY = 19004,
    IDC_CLASS_LABEL = 19005,
    IDC_CLASS = 19006,
    IDC_CLASS_REF = 19007,
    IDC_CODE_LABEL = 19008,
    IDC_CODE = 19009,
    IDC_CODE_REF = 19010,
    IDC_REGIST = 19011,
    IDC_DELETE = 19012,
    IDC_RESET = 19013,
    IDC_SEARCH_END = 19014,
    IDC_LINE1 = 19015,
    IDC_LINE2 = 19016,
    IDC_TAB = 19017,
    IDC_HEADNAME = 19018,
    IDC_REGIST_AS = 19019,
};
} // namespace ViewIds

// Basic-information page (template 19002).
namespace MainPageIds {
enum : int {
    IDD = 19002,
    IDC_NAME_CAPTION = 19020,
    IDC_NAMES = 19019,
    IDC_PERSONAL_CAPTION = 19021,
    IDC_PERSONAL = 19031,
    IDC_CAREER_CAPTION = 19022,
    IDC_CAREER = 19032,
    IDC_FACE_FRAME = 19024,
    IDC_WORK_EDIT = 19030,
};
} // namespace MainPageIds

// Contact page (template 19003).
namespace ContactPageIds {
enum : int {
    IDD = 19003,
    IDC_ZIP_CAPTION = 19021,
    IDC_ZIPCODE = 19022,
    IDC_ZIP_DICT = 19023,
    IDC_SEARCH_BY_ZIP = 19024,
    IDC_SEARCH_BY_ADDRESS = 19025,
    IDC_ADDRESS_CAPTION = 19026,
    IDC_ADDRESS = 19027,
    IDC_CONTACT_CAPTION = 19028,
    IDC_CONTACT = 19029,
    IDC_WORK_EDIT = 19030,
};
} // namespace ContactPageIds

// Dependents page (template 19017).
namespace FuyoPageIds {
enum : int {
    IDD = 19017,
    IDC_FUYO_CAPTION = 19053,
    IDC_FUYOLIST = 19052,
    IDC_UP = 19054,
    IDC_DOWN = 19055,
    IDC_ADD = 19056,
    IDC_DELETE = 19057,
    IDC_CHANGE = 19058,
};
} // namespace FuyoPageIds

// Payment page (template 19084).
namespace PayPageIds {
enum : int {
    IDD = 19084,
    IDC_SMB_CAPTION = 19123,
    IDC_SMB = 19096,
    IDC_SMB_REF = 19134,
    IDC_SMB_NAME = 19124,
    IDC_SMB_LINE = 19130,
    IDC_ACCOUNT_CAPTION = 19103,
    IDC_ACCOUNT = 19091,
    IDC_ACCOUNT_REF = 19131,
    IDC_ACCOUNT_NAME = 19098,
    IDC_TRANSFER_CAPTION = 19112,
    IDC_TRANSFER_SET = 19132,
    IDC_TRANSFER_CLEAR = 19133,
    IDC_BANK_CAPTION = 19104,
    IDC_BANK = 19105,
    IDC_BRANCH_CAPTION = 19106,
    IDC_BRANCH = 19107,
    IDC_KIND_CAPTION = 19128,
    IDC_KIND = 19129,
    IDC_ACCOUNT_NO_CAPTION = 19101,
    IDC_ACCOUNT_NO = 19102,
    IDC_RECIPIENT_CAPTION = 19099,
    IDC_RECIPIENT = 19100,
    IDC_FEE_CAPTION = 19110,
    IDC_FEE = 19111,
    IDC_REMIT_CAPTION = 19108,
    IDC_REMIT = 19109,
};
} // namespace PayPageIds

// Focus targets of the record check (CInvalidException's control id).
namespace FocusIds {
enum : int {
    IDC_CODE = ViewIds::IDC_CODE,
    IDC_NAMES = MainPageIds::IDC_NAMES,
    IDC_PERSONAL = MainPageIds::IDC_PERSONAL,
    IDC_CAREER = MainPageIds::IDC_CAREER,
    IDC_ZIPCODE = ContactPageIds::IDC_ZIPCODE,
    IDC_ADDRESS = ContactPageIds::IDC_ADDRESS,
    IDC_CONTACT = ContactPageIds::IDC_CONTACT,
    IDC_FUYOLIST = FuyoPageIds::IDC_FUYOLIST,
};
} // namespace FocusIds

} // namespace M7310
