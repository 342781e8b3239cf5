/*
 * Writes a small area database, opens two lookups on it and hands them to the fake host, then
 * builds the page on request. SetUp() ends before a page exists, so a test can still change the
 * host's answers and then call build(). The edit() and focusItem() helpers push posted events
 * through with flush() before they look at editors or focus, because the tests do not run an event
 * loop between steps.
 */
#include "tests/pages/mainpagefixture.h"

#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

void MainPageTest::SetUp()
{
    m_path = AreaDatabase::pathForArea(0);
    MasterWriter::CreateDatabase(m_path);
    {
        // The writer lives only in this block, so it is gone before the lookups below open the
        // same file.
        MasterWriter w(m_path);
        w.SetSetting(QStringLiteral("SysEarliestDate"), Variant(qint32(19890401)));
        m_honsha = w.AddOrganisation(QStringLiteral("100"),
                                     QStringLiteral("本社"),
                                     QStringLiteral("本社"),
                                     0,
                                     19890401);
        m_eigyo = w.AddOrganisation(QStringLiteral("200"),
                                    QStringLiteral("営業部"),
                                    QStringLiteral("営業"),
                                    0,
                                    19890401);
        m_bucho = w.AddPost(QStringLiteral("01"), QStringLiteral("部長"));
        m_kacho = w.AddPost(QStringLiteral("02"), QStringLiteral("課長"));
        w.SetCodeSetting(1, QStringLiteral("SOSHIKI"), 19890401, 20300101, 3);
    }
    m_factory = std::make_unique<SqliteComponentFactory>(m_path);
    m_scope = std::make_unique<ScopedComponentFactory>(*m_factory);
    m_organisations = m_factory->CreateLookup();
    m_organisations->LoadList(88, 19890401, 0);
    m_posts = m_factory->CreateLookup();
    m_posts->LoadList(81, 19890401, 0);
    // The host gets plain pointers; the unique_ptr members keep ownership and must outlive their
    // use by the page.
    m_host.lookups[0] = m_organisations.get();
    m_host.lookups[1] = m_posts.get();
    m_host.mode = 4;
    m_settings = std::make_unique<CInitCfgManager>(QStringLiteral("M7310"));
}

void MainPageTest::TearDown()
{
    // The director was built on references to the view and the settings, so it goes first.
    // Resetting the view also ends m_page.
    m_director.reset();
    m_view.reset();
    m_settings.reset();
}

void MainPageTest::build()
{
    m_view = std::make_unique<QmxTest::FakeFocusView>(m_host.dateForm, m_host.reducedItemSet == 1);
    m_director = std::make_unique<CFocusDirector>(*m_settings, *m_view, m_host.dateForm);
    m_page = new CMainDlg(*m_director, QApplication::font(), m_host);
    m_view->setPage(0, m_page);
    m_page->ApplyInputFormats(true, m_host.referenceDate);
    m_view->routeKeysTo(m_director.get());
    m_view->window()->show();
    m_view->window()->activateWindow();
    QApplication::setActiveWindow(m_view->window());
    flush();
}

QString MainPageTest::text(CQmxTbl2 *grid, const QString &cell) const
{
    return grid->CellValue(0, cell, 0).toString();
}

bool MainPageTest::editable(CQmxTbl2 *grid, const QString &cell) const
{
    // Bit 0 of the style attribute marks an editable cell; the other bits are masked off.
    return grid->CellAttribute(0, cell, CQmxTbl2::AttrStyle).toInt() & 1;
}

QLineEdit *MainPageTest::edit(CQmxTbl2 *grid, const QString &cell)
{
    grid->SetCurrentCell(0, cell);
    grid->setFocus();
    flush();
    return qobject_cast<QLineEdit *>(grid->editor());
}

void MainPageTest::imeType(QWidget *editor, const QStringList &preedits, const QString &commit)
{
    for (const QString &preedit : preedits) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(editor, &event);
    }
    // The commit carries an empty pre-edit, which ends the composition, and delivers the final
    // text in the same event.
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit);
    QApplication::sendEvent(editor, &event);
}

int MainPageTest::focusItem()
{
    flush();
    return m_director->ItemOf(QApplication::focusWidget());
}

void MainPageTest::flush()
{
    QCoreApplication::sendPostedEvents();
    // Without a running event loop the plain call leaves deleteLater() objects alive, so they are
    // asked for by type.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
