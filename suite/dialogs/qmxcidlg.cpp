#include "suite/dialogs/qmxhcl.h"

CQMXCIDlg::CQMXCIDlg(const tagCODEINFO &info, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_info(info)
{}

void CQMXCIDlg::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void CQMXCIDlg::SetPrompt(const QString &) {}

bool CQMXCIDlg::OnInitDialog()
{
    return true;
}

void CQMXCIDlg::OnOK()
{
    CQMX88Dialog::OnOK();
}
