#include "suite/dialogs/qmxhcl.h"

CQMXCCExDlg::CQMXCCExDlg(const tagCODEINFO &code, tagDATECTRLINFO *date, QWidget *parent)
    : CQMX88Dialog(parent)
    , m_codeInfo(code)
    , m_dateInfo(date)
{}

bool CQMXCCExDlg::OnInitDialog()
{
    return true;
}

void CQMXCCExDlg::OnOK()
{
    CQMX88Dialog::OnOK();
}

void CQMXCCExDlg::modeChanged() {}
