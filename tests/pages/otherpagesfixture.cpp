/*
 * Stands up one record page over the demo document for the page tests and answers modal dialogs by
 * script instead of by a user. SetUp builds settings, view and director in the order in which each
 * needs the one before, and place then gives a page to the view and the focus to its window.
 * Record tests go from employee to the page and back through registerAndReload.
 */
#include "tests/pages/otherpagesfixture.h"

#include <QCoreApplication>

void OtherPagesTest::SetUp()
{
    DemoDocTest::SetUp();
    // A skip or fatal failure inside the base SetUp only returns from that call, so it has to be
    // asked for here.
    if (IsSkipped() || HasFatalFailure())
        return;
    m_host.mode = 4;
    m_host.referenceDate = QmxTest::DemoArea::ReferenceDate;
    m_settings = std::make_unique<CInitCfgManager>(QStringLiteral("M7310"));
    m_fakeView = std::make_unique<QmxTest::FakeFocusView>(1, false);
    m_director = std::make_unique<CFocusDirector>(*m_settings, *m_fakeView, 1);
}

void OtherPagesTest::TearDown()
{
    // Reverse of the building order, because the director was given references to the view and the
    // settings.
    m_director.reset();
    m_fakeView.reset();
    m_settings.reset();
    DemoDocTest::TearDown();
}

void OtherPagesTest::place(QWidget *page, int index)
{
    m_fakeView->setPage(index, page);
    m_fakeView->ShowFocusPage(index);
    m_fakeView->window()->resize(900, 700);
    m_fakeView->window()->show();
    m_fakeView->window()->activateWindow();
    QApplication::setActiveWindow(m_fakeView->window());
    flush();
}

CDisplayInfo OtherPagesTest::employee(int index)
{
    EXPECT_TRUE(open(index)) << index;
    return m_doc->GetRecord();
}

CDisplayInfo OtherPagesTest::registerAndReload(const CDisplayInfo &record, int index)
{
    EXPECT_TRUE(m_doc->Register(record, false, false));
    return employee(index);
}

void OtherPagesTest::flush()
{
    QCoreApplication::sendPostedEvents();
    // The plain call above does not carry out deleteLater outside an event loop, so deferred
    // deletes are requested by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ModalScript::ModalScript(Script script)
    : m_script(std::move(script))
    , m_modals([this](QDialog &d) {
        names << d.objectName();
        d.show();
        d.activateWindow();
        QApplication::setActiveWindow(&d);
        QCoreApplication::sendPostedEvents();
        if (m_script)
            m_script(d);
        QCoreApplication::sendPostedEvents();
        // A dialog still visible was not ended by the script and counts as rejected.
        const int result = d.isVisible() ? int(QDialog::Rejected) : d.result();
        d.hide();
        return result;
    })
{}

ModalScript::~ModalScript() = default;
