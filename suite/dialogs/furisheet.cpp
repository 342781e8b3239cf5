/*
 * Edits one transfer account on two pages. The caller's value is copied into the sheet and copied
 * out again afterwards. OK checks the opened pages in tab order, account first, and hands over to
 * the base sheet only when neither refuses.
 */
#include "suite/dialogs/furisheet.h"

#include "platform/messagebox.h"
#include "suite/components/areadatabase.h"
#include "suite/dialogs/furibanklist.h"
#include "suite/dialogs/furisheetpages.h"
#include "suite/schema/comerror.h"

namespace {

constexpr char16_t Caption[] = u"振込設定";

} // namespace

CFuriSheet::CFuriSheet(const QString &moduleName, int number, QWidget *parent)
    : CQMX88Sheet(QString::fromUtf16(Caption), parent)
    , m_moduleName(moduleName)
    , m_number(number)
{
    setObjectName(QStringLiteral("IDD_FURISHEET"));
    // A failed read of the bank master does not stop the sheet: m_banks stays null and the error
    // text is kept, so users of Banks() must test for null.
    try {
        m_banks = std::make_unique<FuriBankList>(AreaDatabase::currentLocation());
    } catch (const ComError &e) {
        m_masterError = e.description();
    }
    m_accountPage = new CFuriAccountPage(this);
    m_extraPage = new CFuriExtraPage(this);
    // The order fixes the indexes OnOK activates: 0 account, 1 extra.
    AddPage(m_accountPage);
    AddPage(m_extraPage);
}

CFuriSheet::~CFuriSheet() = default;

void CFuriSheet::SetInitValue(const tagFURIACCOUNT &value)
{
    m_value = value;
}

void CFuriSheet::GetResultValue(tagFURIACCOUNT &value) const
{
    value = m_value;
}

void CFuriSheet::Tell(const QString &text)
{
    Platform::messageBox(this, text, QString::fromUtf16(Caption), Platform::MB_ICONEXCLAMATION);
}

void CFuriSheet::OnOK()
{
    // The account page holds what a transfer needs: it must be complete whichever
    // page is in front.
    if (m_accountPage->WasOpened() && !m_accountPage->Validate()) {
        SetActivePage(0);
        m_accountPage->FocusInvalid();
        return;
    }
    if (m_extraPage->WasOpened() && !m_extraPage->Validate()) {
        SetActivePage(1);
        m_extraPage->FocusInvalid();
        return;
    }
    CQMX88Sheet::OnOK();
}
