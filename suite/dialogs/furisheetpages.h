#pragma once

#include "suite/dialogs/qmx88dlg.h"

class CFuriSheet;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

// 振込先: bank and branch from the master, deposit kind, account number, recipient,
// fee bearer and remittance method.
class CFuriAccountPage : public CQMX88Page
{
    Q_OBJECT

public:
    explicit CFuriAccountPage(CFuriSheet *sheet);

    bool OnInitDialog() override;
    void OnOK() override;
    // Takes pending input and checks the page; says what is wrong in a message box.
    bool Validate();
    void FocusInvalid();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class ListMode { None, Banks, Branches };
    struct Form;

    void build();
    void buildCodeRows(Form &form);
    void buildList(Form &form);
    void buildAccountRows(Form &form);
    void setHints();
    void showValue();
    void fillList(ListMode mode);
    void moveCurrent(int key);
    // Take what the field holds; false when the master lacks it. The message is shown
    // now, or after the focus change under way when now is false.
    bool commitBank(bool now);
    bool commitBranch(bool now);
    bool commitAccountNo(bool now);
    bool commitRecipient(bool now);
    void refuse(QLineEdit *field, const QString &text, bool now);
    void setBank(const QString &code, const QString &name, const QString &kana);
    void setBranch(const QString &code, const QString &name, const QString &kana);
    void fieldLeft(QLineEdit *field);

    CFuriSheet *m_sheet;
    QLineEdit *m_bank = nullptr;
    QLabel *m_bankName = nullptr;
    QLineEdit *m_branch = nullptr;
    QLabel *m_branchName = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_listCaption = nullptr;
    QComboBox *m_kind = nullptr;
    QLineEdit *m_accountNo = nullptr;
    QLineEdit *m_recipient = nullptr;
    QComboBox *m_fee = nullptr;
    QComboBox *m_remit = nullptr;
    QLabel *m_note = nullptr;
    ListMode m_mode = ListMode::None;
    QString m_bankCode, m_bankNameText, m_bankKana;
    QString m_branchCode, m_branchNameText, m_branchKana;
    QWidget *m_invalid = nullptr;
    bool m_refusing = false;
};

// 付加情報: customer codes, the EDI information and the identification mark.
class CFuriExtraPage : public CQMX88Page
{
    Q_OBJECT

public:
    explicit CFuriExtraPage(CFuriSheet *sheet);

    bool OnInitDialog() override;
    void OnOK() override;
    bool Validate();
    void FocusInvalid();

private:
    CFuriSheet *m_sheet;
    QLineEdit *m_customer1 = nullptr;
    QLineEdit *m_customer2 = nullptr;
    QComboBox *m_remark = nullptr;
    QLineEdit *m_edi = nullptr;
    QWidget *m_invalid = nullptr;
};
