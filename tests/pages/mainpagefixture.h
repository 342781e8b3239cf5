#pragma once

#include "pages/focusdirector.h"
#include "pages/maindlg.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/controls/qmxtbl2.h"
#include "tests/common/fakefocusview.h"
#include "tests/common/fakepagehost.h"
#include "tests/common/messageanswerer.h"
#include "tests/common/testhome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <memory>

// A text from a UTF-16 literal.
inline QString u(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// The names grid's cells: surname, given name, abbreviation, and their readings.
inline const QString NAME0 = QStringLiteral("NAME0");
inline const QString NAME1 = QStringLiteral("NAME1");
inline const QString NAME2 = QStringLiteral("NAME2");
inline const QString KANA0 = QStringLiteral("KANA0");
inline const QString KANA1 = QStringLiteral("KANA1");
inline const QString KANA2 = QStringLiteral("KANA2");

// The basic-information page on the fake view host and the fake focus view (its page 0),
// with the real lookups over a small data area: organisations 100 本社 and 200 営業部,
// posts 01 部長 and 02 課長.
class MainPageTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the page (after the host's answers were set).
    void build();

    CQmxTbl2 *names() const { return m_page->NamesGrid(); }
    CQmxTbl2 *personal() const { return m_page->PersonalGrid(); }
    CQmxTbl2 *career() const { return m_page->CareerGrid(); }
    QString text(CQmxTbl2 *grid, const QString &cell) const;
    bool editable(CQmxTbl2 *grid, const QString &cell) const;

    // Focuses the cell and returns its line editor.
    QLineEdit *edit(CQmxTbl2 *grid, const QString &cell);
    // Types through the input method: pre-edits of the reading, then the commit.
    void imeType(QWidget *editor, const QStringList &preedits, const QString &commit);
    // Where the focus is (item number, or -1).
    int focusItem();
    void flush();

    QmxTest::TestHome m_home;
    QString m_path;
    std::unique_ptr<SqliteComponentFactory> m_factory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
    std::unique_ptr<ILookup> m_organisations;
    std::unique_ptr<ILookup> m_posts;
    qint32 m_honsha = 0;
    qint32 m_eigyo = 0;
    qint32 m_bucho = 0;
    qint32 m_kacho = 0;

    QmxTest::FakePageHost m_host;
    std::unique_ptr<CInitCfgManager> m_settings;
    std::unique_ptr<QmxTest::FakeFocusView> m_view;
    std::unique_ptr<CFocusDirector> m_director;
    CMainDlg *m_page = nullptr; // owned by the view
};
