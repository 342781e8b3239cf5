/*
 * Holds the payment page's decisions apart from its widgets: conversions between stored numbers
 * and shown texts, the digit count of the closing day, button states by mode, the layout and the
 * messages. One table of member pairs drives the transfer account's copy in both directions, so
 * loading and saving cover the same fields. The closing day has two parsers, a lenient one for
 * saving and a strict one for lookups.
 */
#include "pages/payrules.h"

#include "platform/registryfile.h"
#include "record/displayinfo.h"
#include "suite/schema/comerror.h"
#include "suite/schema/depositkinds.h"
#include "suite/tools/qmxtools.h"

#include <QFileInfo>

namespace PayPageRules {

namespace {

QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// An empty revision sorts below 3.45 and gives 2 digits; 3.45 itself gives 4.
int closingDayDigitsForRevision(const QString &revision)
{
    // Ordinal: "3.5" is above "3.45", "3.4" below it.
    return QStringLiteral("3.45") > revision ? 2 : 4;
}

int closingDayDigits()
{
    const std::optional<QString> home
        = Platform::readRegistryString(QStringLiteral(
                                           "HKEY_LOCAL_MACHINE\\SOFTWARE\\QMX\\QMX88\\CLIENT"),
                                       QStringLiteral("Home"));
    // Without a home in the registry the path and the revision stay empty, which gives 2 digits. A
    // home whose version file is missing gives 4 instead.
    QString path;
    if (home) {
        // The suite's program folder is "BIN" on this platform. A relative home would name a
        // file under whatever the current directory is: it counts as no file.
        path = QmxTools::JoinPath(QmxTools::JoinPath(home->left(260), QStringLiteral("BIN")),
                                  QStringLiteral("Version.cfg"));
        const QFileInfo file(path);
        if (!file.isAbsolute() || !file.isFile())
            return 4;
    }
    const QString revision = path.isEmpty()
                                 ? QString()
                                 : QmxTools::ReadProfileString(path,
                                                               QStringLiteral("Version"),
                                                               QStringLiteral("Revision"),
                                                               QString())
                                       .left(64);
    return closingDayDigitsForRevision(revision);
}

// Pads with zeros but never cuts: 5 becomes 05 or 0005, and 123 stays 123 even with two digits. A
// digit count other than 2 is treated as 4.
QString formatClosingDay(long value, int digits)
{
    return digits == 2 ? QString::asprintf("%02ld", value) : QString::asprintf("%04ld", value);
}

// Text that is no number, an empty one included, becomes 0. Leading zeros do not matter: 0020
// gives 20.
qint16 closingDayFromText(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? qint16(value) : qint16(0);
}

// Stricter than closingDayFromText: text that is no number, or one beyond the range of short such
// as 40000, throws. closingDayLookup calls this inside its try, so the user sees an error box and
// the lookup counts as failed.
qint16 closingDayKey(const QString &text)
{
    bool ok = false;
    const short value = text.trimmed().toShort(&ok);
    if (!ok)
        throw ComError(qint32(0x80020005), QStringLiteral("IQmxLookup"), u(u"型が一致しません。"));
    return value;
}

QString depositKindText(int kind)
{
    return DepositKindName(kind);
}

// A value without a text gives an empty string, so the label stays blank instead of showing a raw
// number.
QString feeTypeText(int type)
{
    switch (type) {
    case 0:
        return u(u"先方負担");
    case 1:
        return u(u"当方負担");
    default:
        return QString();
    }
}

QString remitTypeText(int type)
{
    switch (type) {
    case 0:
        return u(u"電信扱い");
    case 1:
        return u(u"文書扱い");
    default:
        return QString();
    }
}

QString bankText(const QString &code, const QString &name)
{
    return code + QLatin1Char(' ') + name;
}

// Two blanks separate code and name here, but only one in bankText.
QString branchText(const QString &code, const QString &name)
{
    return code + QLatin1String("  ") + name;
}

TransferTexts transferTexts(const TransferValues &v)
{
    TransferTexts t;
    // An account is shown only with both a bank and a branch code. If either is missing, all texts
    // stay empty, even when there is an account number.
    if (v.bankCode.isEmpty() || v.branchCode.isEmpty())
        return t;
    t.bank = bankText(v.bankCode, v.bankName);
    t.branch = branchText(v.branchCode, v.branchName);
    t.kind = depositKindText(v.kind);
    t.accountNo = v.accountNo;
    t.recipient = v.recipient;
    t.fee = feeTypeText(v.fee);
    t.remit = remitTypeText(v.remit);
    return t;
}

TransferTexts transferTexts(const tagFURIACCOUNT &a)
{
    TransferValues v;
    v.bankCode = a.FmBankCode;
    v.bankName = a.FmBankName;
    v.branchCode = a.FmBankBranchCode;
    v.branchName = a.FmBankBranchName;
    v.accountNo = a.FmAccountNo;
    v.recipient = a.FmAcceptMessage;
    v.kind = a.FmAccountKindTcp;
    v.fee = a.FmFeeType;
    v.remit = a.FmRemitType;
    return transferTexts(v);
}

namespace {

using A = tagFURIACCOUNT;
using std::pair;

// clang-format off
const TransferField Transfer[] = {
    {"FmID",             pair{&A::FmID,             &R::EmployeeFmID}},
    {"FmBankCode",       pair{&A::FmBankCode,       &R::EmployeeFmBankCode}},
    {"FmBankName",       pair{&A::FmBankName,       &R::EmployeeFmBankName}},
    {"FmBankKana",       pair{&A::FmBankKana,       &R::EmployeeFmBankKana}},
    {"FmBankBranchCode", pair{&A::FmBankBranchCode, &R::EmployeeFmBankBranchCode}},
    {"FmBankBranchName", pair{&A::FmBankBranchName, &R::EmployeeFmBankBranchName}},
    {"FmBankBranchKana", pair{&A::FmBankBranchKana, &R::EmployeeFmBankBranchKana}},
    {"FmService",        pair{&A::FmService,        &R::EmployeeFmService}},
    {"FmAccountKindTcp", pair{&A::FmAccountKindTcp, &R::EmployeeFmAccountKindTcp}},
    {"FmAccountNo",      pair{&A::FmAccountNo,      &R::EmployeeFmAccountNo}},
    {"FmAcceptMessage",  pair{&A::FmAcceptMessage,  &R::EmployeeFmAcceptMessage}},
    {"FmFeeType",        pair{&A::FmFeeType,        &R::EmployeeFmFeeType}},
    {"FmRemitType",      pair{&A::FmRemitType,      &R::EmployeeFmRemitType}},
    {"FmRemarkType",     pair{&A::FmRemarkType,     &R::EmployeeFmRemarkType}},
    {"FmCustomerCode1",  pair{&A::FmCustomerCode1,  &R::EmployeeFmCustomerCode1}},
    {"FmCustomerCode2",  pair{&A::FmCustomerCode2,  &R::EmployeeFmCustomerCode2}},
    {"FmEdiMessage",     pair{&A::FmEdiMessage,     &R::EmployeeFmEdiMessage}},
};
// clang-format on

} // namespace

std::span<const TransferField> transferFields()
{
    return Transfer;
}

void transferIntoRecord(const tagFURIACCOUNT &account, CDisplayInfo &record)
{
    for (const TransferField &f : Transfer) {
        // The member types differ from row to row, hence the visit. The cast to the target's type
        // lets account and record hold the same field in different types.
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(record.*p.second)>;
                record.*p.second = T(account.*p.first);
            },
            f.members);
    }
}

// The mirror of transferIntoRecord over the same table: a field without a row there is neither
// loaded nor saved, and keeps the value the target already has.
void transferFromRecord(const CDisplayInfo &record, tagFURIACCOUNT &account)
{
    for (const TransferField &f : Transfer) {
        std::visit(
            [&](auto p) {
                using T = std::remove_cvref_t<decltype(account.*p.first)>;
                account.*p.first = T(record.*p.second);
            },
            f.members);
    }
}

std::optional<Buttons> buttonsForMode(int mode, bool closingDayEnabled, bool accountEnabled)
{
    // Above 4 there is no answer, and SetScreenMode leaves the buttons alone. In modes 1 and 4
    // each reference button follows its edit and the transfer buttons follow the account edit;
    // other modes get the initial values of Buttons.
    if (mode > 4)
        return std::nullopt;
    Buttons b;
    if (mode == 1 || mode == 4) {
        b.closingDayRef = closingDayEnabled;
        b.accountRef = b.transferSet = b.transferClear = accountEnabled;
    }
    return b;
}

bool accountLookupSkipped(int mode)
{
    return mode == 0 || mode == 2;
}

Geometry geometry(int W, int H, int S)
{
    Geometry g;
    const int w = W / 2;
    const int L = 8 * W;
    // Row height is five thirds of the unit, rounded down: 26 for H 16. From 6 H on, rows start 2
    // H or 32 apart, which leaves a gap of 6.
    const int R = 5 * H / 3;
    // Names start after caption, edit and reference button plus half a unit. With W 8 and S 17 the
    // edit starts at 80 and is 60 wide, the button covers 140 to 156, and the name begins at 64 +
    // 60 + 20 + 17 = 161.
    const int nameX = L + 15 * w + 5 * W / 2 + S;
    auto row = [&](int top, int x, int width) { return QRect(x, top, width, R); };

    g.smbCaption = row(H, W, L);
    g.smb = row(H, L + 2 * W, 15 * w);
    g.smbRef = row(H, L + 15 * w + 2 * W, S);
    g.smbName = row(H, nameX, 30 * w);
    g.line = QRect(W, 4 * H, 48 * W, H / 2);
    g.accountCaption = row(6 * H, W, L);
    g.account = row(6 * H, L + 2 * W, 15 * w);
    g.accountRef = row(6 * H, L + 15 * w + 2 * W, S);
    g.accountName = row(6 * H, nameX, 46 * w);
    g.transferCaption = row(8 * H, W, L);
    g.transferSet = row(8 * H, L + 2 * W, L);
    g.transferClear = row(8 * H, nameX, 4 * W);

    // A left value ends at 24 W and a right caption starts at 26 W, so the two columns stay 2 W
    // apart.
    auto left = [&](int top, QRect &caption, QRect &value) {
        caption = row(top, 2 * W, L);
        value = row(top, L + 3 * W, 13 * W);
    };
    auto right = [&](int top, QRect &caption, QRect &value) {
        caption = row(top, 26 * W, L);
        value = row(top, L + 26 * W, 12 * W);
    };
    left(10 * H, g.bankCaption, g.bank);
    right(10 * H, g.recipientCaption, g.recipient);
    left(12 * H, g.branchCaption, g.branch);
    right(12 * H, g.feeCaption, g.fee);
    left(14 * H, g.kindCaption, g.kind);
    right(14 * H, g.remitCaption, g.remit);
    // The seventh pair has no partner on the right. As the lowest row it sets the page's minimum
    // height in placeControls.
    left(16 * H, g.accountNoCaption, g.accountNo);
    return g;
}

QString closingDayGuide()
{
    return u(u"銀行振込依頼書を集計する区分です。");
}

QString accountGuide()
{
    return u(u"この従業員に振込支払を行う場合、どの口座から振り込むかを選択します。");
}

QString unknownAccountMessage()
{
    return u(u"存在しない取扱口座コードを指定しました。");
}

QString redisplayFailedMessage()
{
    return u(u"取扱口座コードの再表示に失敗しました。");
}

} // namespace PayPageRules
