#pragma once

#include "suite/dialogs/furiaccount.h"

#include <QRect>
#include <QString>

#include <optional>
#include <span>
#include <variant>

class CDisplayInfo;

// The rules of the payment page that need no widget: the closing-day digits, the code
// texts, the coded values of the transfer account, the buttons per document mode and the
// placement of the controls.
namespace PayPageRules {

// ---- Closing-day digits ---------------------------------------------------------------------

// 2 when the client's revision sorts before "3.45" (code unit by code unit), else 4.
int closingDayDigitsForRevision(const QString &revision);

// The client's Version.cfg under the registry's CLIENT "Home": a missing file keeps 4
// digits, a missing value reads the revision as "".
int closingDayDigits();

// "%02ld" or "%04ld" by the digits.
QString formatClosingDay(long value, int digits);
// The edit's text as a decimal number; empty or not a number gives 0.
qint16 closingDayFromText(const QString &text);
// The lookup key of a closing-day text; a text that does not convert throws ComError.
qint16 closingDayKey(const QString &text);

// ---- Coded values of the transfer account ----------------------------------------------------

QString depositKindText(int kind); // 1 普通, 2 当座, 3 納税準備, 4 貯蓄, 9 その他
QString feeTypeText(int type);     // 0 先方負担, 1 当方負担
QString remitTypeText(int type);   // 0 電信扱い, 1 文書扱い

// Code, one blank, name.
QString bankText(const QString &code, const QString &name);
// Code, two blanks, name (so that the names line up with the bank's).
QString branchText(const QString &code, const QString &name);

struct TransferTexts
{
    QString bank, branch, kind, accountNo, recipient, fee, remit;
    bool operator==(const TransferTexts &) const = default;
};

struct TransferValues
{
    QString bankCode, bankName, branchCode, branchName, accountNo, recipient;
    int kind = 0, fee = 0, remit = 0;
};

// What the seven value labels show; all empty without a bank or branch code.
TransferTexts transferTexts(const TransferValues &values);
TransferTexts transferTexts(const tagFURIACCOUNT &account);

// ---- Transfer account <-> record --------------------------------------------------------------

using Account = tagFURIACCOUNT;
using R = CDisplayInfo;

// One copied field: the account's member and the record's (FmService is 32-bit in the
// account and 16-bit in the record).
struct TransferField
{
    const char *name;
    std::variant<std::pair<QString Account::*, QString R::*>,
                 std::pair<qint16 Account::*, qint16 R::*>,
                 std::pair<qint32 Account::*, qint32 R::*>,
                 std::pair<qint32 Account::*, qint16 R::*>>
        members;
};

// The fields copied between the account and the employee record (FmID to FmEdiMessage).
std::span<const TransferField> transferFields();

// The account's copied fields into the record (FmService: its low 16 bits).
void transferIntoRecord(const tagFURIACCOUNT &account, CDisplayInfo &record);
// The record's fields into the account (FmService sign-extended); the others keep theirs.
void transferFromRecord(const CDisplayInfo &record, tagFURIACCOUNT &account);

// ---- Buttons --------------------------------------------------------------------------------

struct Buttons
{
    bool closingDayRef = false;
    bool accountRef = false;
    bool transferSet = false;
    bool transferClear = false;
    bool operator==(const Buttons &) const = default;
};

// Modes 1 and 4 follow the edits; 0, 2, 3 (and negative modes) disable all four; a mode
// above 4 changes nothing.
std::optional<Buttons> buttonsForMode(int mode, bool closingDayEnabled, bool accountEnabled);

// No handling-account lookup runs in document modes 0 and 2.
bool accountLookupSkipped(int mode);

// ---- Placement ------------------------------------------------------------------------------

struct Geometry
{
    QRect smbCaption, smb, smbRef, smbName, line;
    QRect accountCaption, account, accountRef, accountName;
    QRect transferCaption, transferSet, transferClear;
    QRect bankCaption, bank, recipientCaption, recipient;
    QRect branchCaption, branch, feeCaption, fee;
    QRect kindCaption, kind, remitCaption, remit;
    QRect accountNoCaption, accountNo;
};

// W, H: the extent of "Ｗ"; scrollBar: the width of a vertical scroll bar.
Geometry geometry(int W, int H, int scrollBar);

// ---- Texts ----------------------------------------------------------------------------------

QString closingDayGuide(); // status text of the closing-day edit
QString accountGuide();    // of the handling-account edit
QString unknownAccountMessage();
QString redisplayFailedMessage();

} // namespace PayPageRules
