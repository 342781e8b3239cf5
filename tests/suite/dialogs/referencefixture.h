#pragma once

#include "platform/windowmessage.h"
#include "suite/admin/areatransfer.h"
#include "suite/admin/largedataset.h"
#include "suite/components/areadatabase.h"
#include "suite/components/componentfactory.h"
#include "suite/dialogs/referencewindow.h"
#include "tests/common/serverarea.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// A generated company of Employees employees (codes 000001 …, three periods each, the
// third from before 20260401) in a temporary suite home, its components current. On the
// test server (the "Server/" instances) the company is a database of its own there.
class ReferenceTest : public ::testing::Test
{
protected:
    static constexpr int Employees = 450;
    static constexpr qint32 Date = 20260401;

    void SetUp() override
    {
        if (QmxTest::OnServer()) {
            if (!QmxTest::CreateServerArea(m_server))
                return;
            // Generated in the file, then moved to the server whole.
            LargeDataSet::Generate(AreaDatabase::pathForArea(0), Employees, 7);
            AreaDatabase file(AreaDatabase::pathForArea(0), QStringLiteral("test"));
            AreaDatabase server(m_server.location(), QStringLiteral("test"));
            AreaTransfer::Options move;
            move.replace = true;
            ASSERT_TRUE(AreaTransfer::Move(file, server, move).committed);
            m_path = m_server.location();
        } else {
            m_path = AreaDatabase::pathForArea(0);
            LargeDataSet::Generate(m_path, Employees, 7);
        }
        m_factory = std::make_unique<SqliteComponentFactory>(m_path);
        m_scope = std::make_unique<ScopedComponentFactory>(*m_factory);
        QmxDialogs::InstallReferenceWindow();
    }
    void TearDown() override
    {
        m_scope.reset();
        QmxDialogs::UninstallReferenceWindow();
    }

    static QString code(int number)
    {
        // Pads to six digits: 7 becomes 000007.
        return QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'));
    }

    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server; // goes after the components below
    QString m_path;
    std::unique_ptr<SqliteComponentFactory> m_factory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
};

// Records the window messages it receives, keeping the chosen rows.
class MessageRecorder : public QObject
{
public:
    struct Received
    {
        uint msg;
        Platform::WPARAM wParam;
        RecordsetPtr row;
    };

    bool event(QEvent *event) override
    {
        if (auto *m = Platform::asWindowMessage(event)) {
            // The row is taken out while the message is still being handled.
            received.append({m->msg, m->wParam, QmxDialogs::ReferenceRow(*m)});
            return true;
        }
        return QObject::event(event);
    }

    QList<Received> received;
};
