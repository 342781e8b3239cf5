#pragma once

#include "record/docview.h"
#include "record/m7310doc.h"
#include "record/searchcondition.h"
#include "suite/components/areadatabase.h"
#include "tests/common/demoarea.h"
#include "tests/common/typetext.h"
#include "tests/suite/dialogs/dialogdriver.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

namespace AuxTest {

// The document's view: every organisation passes, notices are not needed.
class QuietDocView : public IM7310DocView
{
public:
    bool CheckOrganisation(qint32) override { return true; }
    void OnDocumentNotice(int, const void *) override {}
};

// Codes a direct query on the data area answers (first column of every row), parameters
// bound in order (integers as integers, texts as texts).
inline QStringList directCodes(const QString &databasePath,
                               const char *sql,
                               const QList<std::pair<bool, QString>> &parameters = {})
{
    AreaDatabase db(databasePath, QStringLiteral("test"));
    Statement st = db.prepare(sql);
    for (int i = 0; i < parameters.size(); ++i) {
        if (parameters.at(i).first)
            st.bind(i + 1, parameters.at(i).second.toInt());
        else
            st.bind(i + 1, parameters.at(i).second);
    }
    QStringList codes;
    while (st.step())
        codes << st.text(0);
    return codes;
}

// The demo company and a document at its reference date, ready to search and step.
class DemoDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_area = std::make_unique<QmxTest::DemoArea>();
        m_doc = std::make_unique<CM7310Doc>();
        m_doc->SetView(&m_view);
        m_doc->OnNewDocument();
        ASSERT_TRUE(m_doc->SetClassification(QStringLiteral("130")));
        ASSERT_TRUE(m_doc->SetReferenceDate(QmxTest::DemoArea::ReferenceDate));
    }
    void TearDown() override
    {
        m_doc.reset();
        m_area.reset();
    }

    // Steps forward from the first employee of the current order and conditions.
    QStringList stepAll(bool backwardFromLast = false)
    {
        QStringList codes;
        QString code = m_doc->GetAdjacentCode(QString(), backwardFromLast);
        while (!code.isEmpty() && codes.size() <= 10000) {
            codes << code;
            code = m_doc->GetAdjacentCode(code, backwardFromLast);
        }
        return codes;
    }

    QString databasePath() const { return m_area->databasePath(); }

    std::unique_ptr<QmxTest::DemoArea> m_area;
    QuietDocView m_view;
    std::unique_ptr<CM7310Doc> m_doc;
};

// Chooses a list position with the keyboard, as a user does (Home, then Down).
inline void chooseWithKeys(QComboBox *list, int position)
{
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < position; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// Moves on from the focused control with Tab, as a user leaves a field.
inline void tabFrom(QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Tab);
    QCoreApplication::sendPostedEvents();
}

} // namespace AuxTest
