#pragma once

#include "suite/dialogs/furiaccount.h"
#include "suite/dialogs/qmx88dlg.h"

#include <memory>

class CFuriAccountPage;
class CFuriExtraPage;
class FuriBankList;

// The suite's bank-transfer sheet: the account a payment is transferred to, chosen
// from the bank master (bank and branch by code or reading, narrowing as one types),
// with deposit kind, account number, recipient in the transfer files' characters,
// fee bearer, remittance method and the further fields of the transfer files.
//
//   CFuriSheet sheet(QStringLiteral("M7310"), 1, page);
//   sheet.SetInitValue(account);
//   if (sheet.DoModal() == IDOK) sheet.GetResultValue(account);
class CFuriSheet : public CQMX88Sheet
{
    Q_OBJECT

public:
    // number: whose account it is (1: an employee's); kept for the caller.
    CFuriSheet(const QString &moduleName, int number, QWidget *parent);
    ~CFuriSheet() override;

    void SetInitValue(const tagFURIACCOUNT &value);
    // The value as confirmed with OK (the initial value until then).
    void GetResultValue(tagFURIACCOUNT &value) const;

    QString ModuleName() const { return m_moduleName; }
    int Number() const { return m_number; }

    // The bank master; null when it could not be read (MasterError says why).
    FuriBankList *Banks() const { return m_banks.get(); }
    QString MasterError() const { return m_masterError; }
    tagFURIACCOUNT &Value() { return m_value; }

    // Message box of the sheet (warning icon, the sheet's caption).
    void Tell(const QString &text);

protected:
    void OnOK() override;

private:
    QString m_moduleName;
    int m_number;
    tagFURIACCOUNT m_value;
    std::unique_ptr<FuriBankList> m_banks;
    QString m_masterError;
    CFuriAccountPage *m_accountPage = nullptr;
    CFuriExtraPage *m_extraPage = nullptr;
};
