#pragma once

#include "suite/zipdict/zipdictwindow.h"

class QLineEdit;

// Search by postal code: every code that starts with the digits typed so far.
class Zip2AddDlg : public ZipDictWindow
{
    Q_OBJECT

public:
    Zip2AddDlg(QWidget *parent, const QString &code, int pointSize);

    QLineEdit *CodeField() const { return m_code; }

protected:
    void enterPressed(QLineEdit *field) override;

private:
    void search();

    QLineEdit *m_code = nullptr;
};
