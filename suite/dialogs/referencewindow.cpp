#include "suite/dialogs/referencewindow.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace QmxDialogs {

void InstallReferenceWindow() {}

void UninstallReferenceWindow() {}

qint32 OpenReferenceWindow(
    const std::shared_ptr<IReferenceList> &, qint32, const Variant &, qint32, QObject *, QWidget *)
{
    return 1;
}

RecordsetPtr ReferenceRow(const Platform::WindowMessage &)
{
    return nullptr;
}

} // namespace QmxDialogs

CReferenceWindow::CReferenceWindow(QWidget *opener, QObject *notify)
    : QWidget(opener, Qt::Tool)
    , m_opener(opener)
    , m_notify(notify)
{}

CReferenceWindow::~CReferenceWindow() = default;

void CReferenceWindow::SetList(const std::shared_ptr<IReferenceList> &list)
{
    m_list = list;
}

void CReferenceWindow::ShowAt(qint32, const Variant &) {}

RecordsetPtr CReferenceWindow::CurrentRow() const
{
    return nullptr;
}

void CReferenceWindow::Choose() {}

void CReferenceWindow::FocusBack() {}

bool CReferenceWindow::eventFilter(QObject *watched, QEvent *event)
{
    return QWidget::eventFilter(watched, event);
}

void CReferenceWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
}

void CReferenceWindow::keyPressEvent(QKeyEvent *event)
{
    QWidget::keyPressEvent(event);
}

void CReferenceWindow::search(const QString &) {}

void CReferenceWindow::placeBesideOpener() {}
