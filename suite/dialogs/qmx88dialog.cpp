#include "suite/dialogs/qmx88dlg.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

CQMX88Dialog::CQMX88Dialog(QWidget *parent, int templateId)
    : QDialog(parent)
    , m_templateId(templateId)
{
    auto *layout = new QVBoxLayout(this);
    m_body = new QWidget(this);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("IDC_HINT"));
    layout->addWidget(m_body, 1);
    layout->addWidget(m_hint);
}

CQMX88Dialog::~CQMX88Dialog() = default;

void CQMX88Dialog::SetFontInfo(const CDlgFontInfo &info)
{
    m_fontInfo = info;
}

int CQMX88Dialog::DoModal()
{
    return exec();
}

void CQMX88Dialog::EndDialog(int result)
{
    done(result);
}

void CQMX88Dialog::SetOkButton(QAbstractButton *button)
{
    m_ok = button;
}

void CQMX88Dialog::SetCancelButton(QAbstractButton *button)
{
    m_cancel = button;
}

void CQMX88Dialog::SetHintText(const QString &text)
{
    m_hintText = text;
    m_hint->setText(text);
}

void CQMX88Dialog::SetControlHint(QWidget *control, const QString &text)
{
    m_controlHints.insert(control, text);
}

void CQMX88Dialog::SetContextHelp(QWidget *control, int)
{
    m_helpTexts.insert(control, QString());
}

void CQMX88Dialog::SetContextHelp(QWidget *control, const QString &text)
{
    m_helpTexts.insert(control, text);
}

QString CQMX88Dialog::ContextHelpText(QWidget *control) const
{
    return m_helpTexts.value(control);
}

bool CQMX88Dialog::ShowContextHelp(QWidget *)
{
    return true;
}

int CQMX88Dialog::UnitWidth() const
{
    return fontMetrics().horizontalAdvance(QChar(0xFF37));
}

int CQMX88Dialog::UnitHeight() const
{
    return fontMetrics().height();
}

bool CQMX88Dialog::OnInitDialog()
{
    return true;
}

void CQMX88Dialog::OnOK()
{
    EndDialog(1);
}

void CQMX88Dialog::OnCancel()
{
    EndDialog(2);
}

bool CQMX88Dialog::event(QEvent *event)
{
    return QDialog::event(event);
}

void CQMX88Dialog::keyPressEvent(QKeyEvent *event)
{
    QDialog::keyPressEvent(event);
}

void CQMX88Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
}

void CQMX88Dialog::reject()
{
    OnCancel();
}

bool CQMX88Dialog::handleKey(QKeyEvent *)
{
    return false;
}

void CQMX88Dialog::initialiseOnce() {}

void CQMX88Dialog::focusChanged(QWidget *) {}

void CQMX88Dialog::applyFont() {}
