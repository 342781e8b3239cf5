#pragma once

#include <QString>

// The bank-transfer account exchanged with CFuriSheet, named after the columns of the
// transfer master and in their order. The initial values are the defaults of a new
// employee's account.
struct tagFURIACCOUNT
{
    qint32 FmID = 0;
    QString FmBankCode;
    QString FmBankName;
    QString FmBankKana;
    QString FmBankBranchCode;
    QString FmBankBranchName;
    QString FmBankBranchKana;
    qint32 FmService = 1;
    qint16 FmAccountKindTcp = 1;
    QString FmAccountKindAnser = QString(QChar(u'1'));
    QString FmAccountNo;
    QString FmAcceptNo;
    QString FmAcceptMessage;
    qint16 FmFeeType = 0;
    qint16 FmRemitType = 0;
    qint16 FmRemarkType = 0;
    QString FmCustomerCode1;
    QString FmCustomerCode2;
    QString FmEdiMessage;
    QString FmAnserMessage;
    QString FmHolderMessage;
    QString FmBelongCode = QString(10, QChar(u'0'));
    QString FmYubinSubcode = QString::fromLatin1("123", 3);
    QString FmCustomerNo;
    QString FmDepositMessage;

    bool operator==(const tagFURIACCOUNT &) const = default;
};
