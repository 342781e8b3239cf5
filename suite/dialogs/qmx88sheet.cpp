#include "suite/dialogs/qmx88dlg.h"

#include <QKeyEvent>
#include <QTabWidget>

CQMX88Sheet::CQMX88Sheet(const QString &caption, QWidget *parent)
    : CQMX88Dialog(parent, 0)
{
    setWindowTitle(caption);
    m_tabs = new QTabWidget(Body());
}

void CQMX88Sheet::AddPage(CQMX88Page *page)
{
    page->m_sheet = this;
    m_pages.append(page);
    m_tabs->addTab(page, page->Title());
}

int CQMX88Sheet::GetPageCount() const
{
    return int(m_pages.size());
}

CQMX88Page *CQMX88Sheet::GetPage(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index) : nullptr;
}

CQMX88Page *CQMX88Sheet::GetActivePage() const
{
    return GetPage(m_active);
}

int CQMX88Sheet::GetActiveIndex() const
{
    return m_active;
}

bool CQMX88Sheet::SetActivePage(int index)
{
    activate(index);
    return true;
}

bool CQMX88Sheet::OnInitDialog()
{
    return true;
}

void CQMX88Sheet::OnOK()
{
    CQMX88Dialog::OnOK();
}

void CQMX88Sheet::OnCancel()
{
    CQMX88Dialog::OnCancel();
}

void CQMX88Sheet::keyPressEvent(QKeyEvent *event)
{
    CQMX88Dialog::keyPressEvent(event);
}

void CQMX88Sheet::activate(int index)
{
    m_active = index;
}

CQMX88Page::CQMX88Page(int templateId, const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_templateId(templateId)
    , m_title(title)
{}

void CQMX88Page::SetHintText(const QString &text)
{
    m_hint = text;
}

void CQMX88Page::SetControlHint(QWidget *, const QString &) {}

void CQMX88Page::SetContextHelp(QWidget *, int) {}

void CQMX88Page::SetContextHelp(QWidget *, const QString &) {}

bool CQMX88Page::OnInitDialog()
{
    return true;
}

bool CQMX88Page::OnSetActive()
{
    return true;
}

bool CQMX88Page::OnKillActive()
{
    return true;
}

void CQMX88Page::OnOK() {}

void CQMX88Page::OnCancel() {}
