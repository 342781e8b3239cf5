/*
 * Builds the payment page and moves data between the record, the widgets and the page's own copies
 * of the transfer account and the confirmed account code. Loading fills texts and copies together,
 * so that a later commit can tell a changed code from the loaded one. Gathering parses the closing
 * day from its edit but takes the transfer account from the copy, as its labels are for display
 * only. The edits' enabled state decides both what is saved and which buttons work.
 */
#include "pages/paydlg.h"

#include "controls/bevelline.h"
#include "controls/inputrules.h"
#include "module/buttonicon.h"
#include "pages/pagecontrols.h"
#include "pages/pagehost.h"
#include "pages/payrules.h"
#include "platform/unitsize.h"
#include "record/displayinfo.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/tools/qmxtools.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

using namespace PayPageRules;

namespace {

// The reference buttons show this icon of the suite whatever the icon setting.
constexpr quint16 ReferenceIcon = 143;
// Settings item of the handling-account code.
constexpr char16_t AccountCodeItem[] = u"160";

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A read-only value: sunken like a field, so that it reads as data, not as a caption.
QLabel *valueLabel(QWidget *parent, const char *name)
{
    QLabel *l = label(parent, name);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

CPayDlg::CPayDlg(CFocusDirector &director,
                 CInitCfgManager &settings,
                 const QFont &font,
                 IPageHost &host,
                 QWidget *parent)
    : QWidget(parent)
    , m_director(director)
    , m_settings(settings)
    , m_host(host)
    , m_font(font)
{
    setObjectName(QStringLiteral("CPayDlg"));
    setFont(font);
    initialise();
}

CPayDlg::~CPayDlg() = default;

void CPayDlg::initialise()
{
    // placeControls measures in these font units, so they must be known before it runs.
    const QSize unit = Platform::unitSize(m_font);
    m_unitWidth = unit.width();
    m_unitHeight = unit.height();
    m_closingDayDigits = closingDayDigits();
    // The order matters: placing and connecting both dereference the widgets that createControls
    // makes.
    createControls();
    placeControls();
    connectControls();
}

void CPayDlg::createControls()
{
    // Qt's default tab order follows creation, so moving a control here also moves its place in
    // the keyboard order.
    m_smbCaption = label(this, "IDC_SMB_CAPTION", QStringLiteral("支払締日(&B):"));
    m_smb = new CQmxEdit(this);
    m_smb->setObjectName(QStringLiteral("IDC_SMB"));
    m_smbCaption->setBuddy(m_smb);
    m_smbRef = pageButton(this, "IDC_SMB_REF");
    m_smbName = valueLabel(this, "IDC_SMB_NAME");
    m_line = new CBevelLine(this);
    m_line->setObjectName(QStringLiteral("IDC_SMB_LINE"));
    m_accountCaption = label(this, "IDC_ACCOUNT_CAPTION", QStringLiteral("取扱口座(&Z):"));
    m_account = new CQmxEdit(this);
    m_account->setObjectName(QStringLiteral("IDC_ACCOUNT"));
    m_accountCaption->setBuddy(m_account);
    m_accountRef = pageButton(this, "IDC_ACCOUNT_REF");
    m_accountName = valueLabel(this, "IDC_ACCOUNT_NAME");
    m_transferCaption = label(this, "IDC_TRANSFER_CAPTION", QStringLiteral("振込口座:"));
    m_transferSet = pageButton(this, "IDC_TRANSFER_SET");
    m_transferClear = pageButton(this, "IDC_TRANSFER_CLEAR");
    for (CQmxButton *b : {m_smbRef, m_accountRef}) {
        SetButtonIcon(b, ReferenceIcon, true);
        b->setToolTip(QStringLiteral("参照"));
    }

    struct Pair
    {
        const char *caption, *value;
        const char16_t *text;
    };
    // bank, branch, deposit kind, account number, recipient, fee bearer, remittance
    const Pair pairs[7] = {{"IDC_BANK_CAPTION", "IDC_BANK", u"金融機関:"},
                           {"IDC_BRANCH_CAPTION", "IDC_BRANCH", u"支店:"},
                           {"IDC_KIND_CAPTION", "IDC_KIND", u"預金種別:"},
                           {"IDC_ACCOUNT_NO_CAPTION", "IDC_ACCOUNT_NO", u"口座番号:"},
                           {"IDC_RECIPIENT_CAPTION", "IDC_RECIPIENT", u"受取人:"},
                           {"IDC_FEE_CAPTION", "IDC_FEE", u"手数料負担:"},
                           {"IDC_REMIT_CAPTION", "IDC_REMIT", u"送金方法:"}};
    // The index ties name, text and label together. placeControls and showTransfer list their
    // seven entries in the same order, so a row moved here must be moved there too.
    for (int i = 0; i < 7; ++i) {
        m_captions[i] = label(this, pairs[i].caption, QString::fromUtf16(pairs[i].text));
        m_values[i] = valueLabel(this, pairs[i].value);
    }
}

void CPayDlg::placeControls()
{
    // The style's scroll bar width becomes the width of the reference buttons and also shifts the
    // name labels to their right.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const Geometry g = PayPageRules::geometry(m_unitWidth, m_unitHeight, scrollBar);
    m_smbCaption->setGeometry(g.smbCaption);
    m_smb->setGeometry(g.smb);
    m_smbRef->setGeometry(g.smbRef);
    m_smbName->setGeometry(g.smbName);
    m_line->setGeometry(g.line);
    m_accountCaption->setGeometry(g.accountCaption);
    m_account->setGeometry(g.account);
    m_accountRef->setGeometry(g.accountRef);
    m_accountName->setGeometry(g.accountName);
    m_transferCaption->setGeometry(g.transferCaption);
    m_transferSet->setGeometry(g.transferSet);
    m_transferClear->setGeometry(g.transferClear);
    const QRect captions[7] = {g.bankCaption,
                               g.branchCaption,
                               g.kindCaption,
                               g.accountNoCaption,
                               g.recipientCaption,
                               g.feeCaption,
                               g.remitCaption};
    const QRect values[7] = {g.bank, g.branch, g.kind, g.accountNo, g.recipient, g.fee, g.remit};
    for (int i = 0; i < 7; ++i) {
        m_captions[i]->setGeometry(captions[i]);
        m_values[i]->setGeometry(values[i]);
    }
    m_transferSet->SetText(QStringLiteral("振込設定(&X)..."));
    m_transferClear->SetText(QStringLiteral("クリア"));
    // Both stay disabled until SetScreenMode gives them the state that suits the document mode.
    m_transferSet->SetEnabled(false);
    m_transferClear->SetEnabled(false);
    // The separator's right end and the account number's lower edge set the minimum, with one unit
    // as margin. For an 8 by 16 unit the line ends at x 391 and the number at y 281, which gives
    // 399 by 297.
    setMinimumSize(g.line.right() + m_unitWidth, g.accountNo.bottom() + m_unitHeight);
}

QString CPayDlg::closingDayText(long value) const
{
    return formatClosingDay(value, m_closingDayDigits);
}

// ---- Page interface ------------------------------------------------------------------------

void CPayDlg::ShowRecord(const CDisplayInfo &record)
{
    m_smb->SetText(closingDayText(record.EmployeeSmb));
    // The lookup reads the text just set, so it has to come second. The account name, by contrast,
    // comes from the record without a lookup.
    closingDayLookup();
    m_account->SetText(record.EmployeeAccCode);
    m_accountName->setText(record.EmployeeAccLongName);
    // Edit and confirmed code are set from the same value, so committing the unchanged text ends
    // early in applyAccountCode.
    m_accountCode = record.EmployeeAccCode;
    m_accountId = record.EmployeeAccountOldID;
    transferFromRecord(record, m_transfer);
    showTransfer();
}

void CPayDlg::GatherRecord(CDisplayInfo &record)
{
    // A disabled edit is not read: the configured initial value is saved instead of whatever text
    // it holds.
    record.EmployeeSmb = m_smb->isEnabled() ? closingDayFromText(m_smb->Text())
                                            : qint16(m_settings.InitValue[0]);
    // This may query the master when no id is confirmed. The record gets only the id here, not the
    // code or the name.
    record.EmployeeAccountOldID = accountIdForSaving();
    transferIntoRecord(m_transfer, record);
}

void CPayDlg::ClearForNew()
{
    m_smb->SetText(closingDayText(m_settings.InitValue[0]));
    closingDayLookup();
    m_account->SetText(QString());
    m_accountName->clear();
    setTransferTexts({});
    m_accountCode.clear();
    m_accountId = 0;
    m_transfer = tagFURIACCOUNT{};
}

void CPayDlg::ApplyInputFormats(bool firstTime, qint32 date)
{
    // The digits and kind of the account code are asked for a given day; an invalid date falls
    // back to the host's reference date.
    const qint32 at = QmxTools::IsValidDate(date) ? date : m_host.ReferenceDate();
    auto basic = ComponentFactory::Current().CreateBasicInfo();
    const QString item = QString::fromUtf16(AccountCodeItem);
    const qint16 length = basic->GetCodeDigits(1, item, at);
    const qint16 kind = basic->GetCodeKind(1, item, at);
    // The closing-day format depends on the digit count fixed at construction, so once is enough.
    // The account format can differ with the date and is set on each call.
    if (firstTime)
        InputRules::SetCodeInput(*m_smb, m_closingDayDigits, true, true, false);
    InputRules::SetCodeInput(*m_account, length, kind != 0, false, false);
    // The buttons follow the edits' new state in the current mode.
    SetScreenMode(m_host.DocumentMode());
}

void CPayDlg::SetScreenMode(int mode)
{
    // No value means the buttons stay as they are. The edits' enabled state is an input here, so
    // it has to be settled before this call.
    const std::optional<Buttons> b = buttonsForMode(mode,
                                                    m_smb->isEnabled(),
                                                    m_account->isEnabled());
    if (!b)
        return;
    m_smbRef->SetEnabled(b->closingDayRef);
    m_accountRef->SetEnabled(b->accountRef);
    m_transferSet->SetEnabled(b->transferSet);
    m_transferClear->SetEnabled(b->transferClear);
}

// ---- Transfer account ----------------------------------------------------------------------

void CPayDlg::showTransfer()
{
    const TransferTexts t = transferTexts(m_transfer);
    setTransferTexts({t.bank, t.branch, t.kind, t.accountNo, t.recipient, t.fee, t.remit});
}

// Fills all seven labels: missing entries become empty texts, so an empty list clears them all and
// a short one leaves no remains of the previous account.
void CPayDlg::setTransferTexts(const QStringList &texts)
{
    for (int i = 0; i < 7; ++i)
        m_values[i]->setText(i < texts.size() ? texts.at(i) : QString());
}

void CPayDlg::ClearTransfer()
{
    // Only the page's copy is emptied; the record keeps its account until GatherRecord writes the
    // copy into it.
    setTransferTexts({});
    m_transfer = tagFURIACCOUNT{};
}
