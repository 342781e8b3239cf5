#include "suite/dialogs/qmxhcl.h"

CQMXDCDlg::CQMXDCDlg(tagDATECTRLINFO *info, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_info(info)
{}

QString CQMXDCDlg::KindCaption(qint32)
{
    return QString();
}

QString CQMXDCDlg::KindLabel(qint32)
{
    return QString();
}

bool CQMXDCDlg::OnInitDialog()
{
    return true;
}

void CQMXDCDlg::OnOK()
{
    CQMX88Dialog::OnOK();
}
