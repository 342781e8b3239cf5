/*
 * Builds a small company in a new data area before each test and opens a SqliteWorkerRegister on
 * it, so that tests can compare the register with known people and dates. The masters are written
 * first because each employee period refers to the keys they return, and the register is opened
 * once everything is committed. Those keys stay in the fixture's fields, where derived tests use
 * them to delete, continue or annotate a worker. Two query helpers walk all workplaces of a date
 * and collect what the register delivers for them.
 */
#pragma once

#include "suite/components/componentfactory.h"
#include "suite/components/masterwriter.h"
#include "suite/components/sqliteworkerregister.h"
#include "tests/common/serverarea.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <gtest/gtest.h>

#include <memory>

// A small company: 000001 moves from 本社 to 大阪支店 on 20240401, 000002 retired on
// 20210331 without a recorded reason, 000003 has no address, 000004 is hired on 20240401
// and 000005 sits in an organisation that closed on 20230401; 0000 is the catch-all record.
class RegisterFixture : public ::testing::Test
{
protected:
    // When no area could be created this returns early, with m_register still null and the keys
    // still 0. A derived SetUp that goes on to use them has to check first, as AdminCommands does
    // with IsSkipped().
    void SetUp() override
    {
        if (!QmxTest::CreateEmptyArea(m_server,
                                      m_home.filePath(QStringLiteral("data/area0001.sqlite")),
                                      &m_path))
            return;
        MasterWriter w(m_path);
        w.begin();
        // With 1 the dates come out in Japanese eras, so 20150401 reads 平成 27年4月1日. A test that
        // builds its expected row with RegisterRules::rowTexts must pass the same 1.
        w.SetSetting(QStringLiteral("DateForm"), Variant(qint32(1)));
        w.SetSetting(QStringLiteral("SysCompanyName"),
                     Variant(QStringLiteral("株式会社テスト商事")));
        // The order matters: addEmployees uses the organisation and post keys that addMasters
        // stores, and they are 0 until then.
        addMasters(w);
        addEmployees(w);
        w.commit();
        m_register = std::make_unique<SqliteWorkerRegister>(m_path);
    }

    // Four organisations (one closed on 20230401) and two posts.
    void addMasters(MasterWriter &w)
    {
        head = w.AddOrganisation(QStringLiteral("100"),
                                 QStringLiteral("本社"),
                                 QStringLiteral("本社"),
                                 0,
                                 19900401);
        tokyo = w.AddOrganisation(QStringLiteral("200"),
                                  QStringLiteral("東京営業部"),
                                  QStringLiteral("東京"),
                                  0,
                                  19900401);
        osaka = w.AddOrganisation(QStringLiteral("300"),
                                  QStringLiteral("大阪支店"),
                                  QStringLiteral("大阪"),
                                  0,
                                  20000401);
        // The last argument closes the organisation. The period of 000005 stays open beyond that
        // day, which is why the worker appears in the unassigned group on the 2024 dates.
        closed = w.AddOrganisation(QStringLiteral("900"),
                                   QStringLiteral("旧工場"),
                                   QStringLiteral("旧工場"),
                                   0,
                                   19900401,
                                   20230401);
        chief = w.AddPost(QStringLiteral("07"), QStringLiteral("主任"));
        staff = w.AddPost(QStringLiteral("08"), QStringLiteral("一般"));
    }

    void addEmployees(MasterWriter &w)
    {
        // A period's end is the first day it no longer covers, so both steps carry 20240401: on
        // 20240331 the worker is still in 本社, one day later in 大阪支店.
        moved = addEmployee(w,
                            QStringLiteral("000001"),
                            QStringLiteral("青木 一郎"),
                            QStringLiteral("アオキ イチロウ"),
                            {{20150401, 20240401, head, staff}, {20240401, OpenEnd, osaka, chief}},
                            20150401);
        // The period stays open although the worker has retired; the leaving is told by the
        // retirement date alone. A deletion is the other way to leave, and it ends the period
        // instead.
        retired = addEmployee(w,
                              QStringLiteral("000002"),
                              QStringLiteral("井上 花子"),
                              QStringLiteral("イノウエ ハナコ"),
                              {{20100401, OpenEnd, head, staff}},
                              20100401,
                              20210331);
        // The retirement date 0 means none and is written out to reach the address flag behind it.
        // Without an address the register reports the gap 住所 for this worker.
        noAddress = addEmployee(w,
                                QStringLiteral("000003"),
                                QStringLiteral("上田 三郎"),
                                QStringLiteral("ウエダ サブロウ"),
                                {{20200401, OpenEnd, tokyo, staff}},
                                20200401,
                                0,
                                false);
        // Starts one day after 20240331, so the register of that day has four entries and the one
        // of 20240401 has five.
        hired = addEmployee(w,
                            QStringLiteral("000004"),
                            QStringLiteral("江藤 四郎"),
                            QStringLiteral("エトウ シロウ"),
                            {{20240401, OpenEnd, tokyo, staff}},
                            20240401);
        orphan = addEmployee(w,
                             QStringLiteral("000005"),
                             QStringLiteral("小野 五郎"),
                             QStringLiteral("オノ ゴロウ"),
                             {{20000401, OpenEnd, closed, staff}},
                             20000401);
        // The catch-all record of other employees is no worker.
        addEmployee(w,
                    QStringLiteral("0000"),
                    QStringLiteral("その他従業員"),
                    QString(),
                    {{19900401, OpenEnd, head, staff}},
                    0,
                    0,
                    false);
    }

    // One stretch of service from start up to, but not including, end; OpenEnd leaves it open.
    // Organisation and post are keys returned by the MasterWriter, not codes.
    struct Step
    {
        qint32 start;
        qint32 end;
        qint32 organisation;
        qint32 post;
    };

    // Turns each step into a period and repeats the same personal values in all of them, so that
    // only dates, organisation and post differ between the periods of one worker. Returns the
    // employee key, which the tests pass on to deletions and supplements.
    qint32 addEmployee(MasterWriter &w,
                       const QString &code,
                       const QString &name,
                       const QString &kana,
                       const QList<Step> &steps,
                       qint32 enter,
                       qint32 retire = 0,
                       bool address = true)
    {
        QList<MasterWriter::Period> periods;
        for (const Step &s : steps) {
            MasterWriter::Period p;
            p.start = s.start;
            p.end = s.end;
            p.code = code;
            p.soshikiKey = s.organisation;
            p.values.insert(QStringLiteral("EmployeeName"), Variant(name));
            p.values.insert(QStringLiteral("EmployeeKana"), Variant(kana));
            p.values.insert(QStringLiteral("EmployeeGender"), Variant(qint32(1)));
            p.values.insert(QStringLiteral("EmployeeBirthday"), Variant(qint32(19800515)));
            p.values.insert(QStringLiteral("EmployeeEnterDate"), Variant(enter));
            p.values.insert(QStringLiteral("EmployeeRetireDate"), Variant(retire));
            // Follows from the retirement date, so the two cannot disagree: 000002 with 20210331
            // gets 3, workers with 0 get 1.
            p.values.insert(QStringLiteral("EmployeeCondition"), Variant(qint32(retire ? 3 : 1)));
            p.values.insert(QStringLiteral("EmployeePostOldID"), Variant(s.post));
            // Without an address the four values are not inserted at all, rather than inserted as
            // empty texts.
            if (address) {
                p.values.insert(QStringLiteral("EmployeeZipCode"),
                                Variant(QStringLiteral("100-0001")));
                p.values.insert(QStringLiteral("EmployeeAdoj"), Variant(QStringLiteral("東京都")));
                p.values.insert(QStringLiteral("EmployeeTav"), Variant(QStringLiteral("千代田区")));
                p.values.insert(QStringLiteral("EmployeeAddress"),
                                Variant(QStringLiteral("千代田1-1")));
            }
            periods.append(p);
        }
        return w.AddEmployee(periods);
    }

    // Workplace code -> employee codes, in output order.
    QList<QPair<QString, QStringList>> sections(qint32 date, int years)
    {
        QList<QPair<QString, QStringList>> result;
        for (const RegisterWorkplace &w : m_register->Workplaces(date)) {
            QStringList codes;
            // Returning true asks for the next entry; false would end the read of this workplace.
            m_register->ReadRegister(w.key, date, years, [&](const RegisterEntry &e) {
                codes.append(e.code);
                return true;
            });
            // Workplaces without entries are dropped, so on 20240331 大阪支店 is absent and the result
            // holds 100, 200 and "-", the mark for the unassigned group.
            if (!codes.isEmpty())
                result.append(
                    {w.key == RegisterWorkplace::Unassigned ? QStringLiteral("-") : w.code, codes});
        }
        return result;
    }

    // Searches all workplaces without stopping, so with several matches the last one wins, and
    // with none the result is a default RegisterEntry. Use a count where it matters whether a
    // worker is listed at all.
    RegisterEntry entryOf(const QString &code, qint32 date, int years = 5)
    {
        RegisterEntry found;
        for (const RegisterWorkplace &w : m_register->Workplaces(date)) {
            m_register->ReadRegister(w.key, date, years, [&](const RegisterEntry &e) {
                if (e.code == code)
                    found = e;
                return true;
            });
        }
        return found;
    }

    // Members are destroyed in reverse order: the register closes before the server database and
    // the home that hold its data.
    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server; // the database on the test server (Server/ tests)
    QString m_path;
    std::unique_ptr<SqliteWorkerRegister> m_register;
    qint32 head = 0, tokyo = 0, osaka = 0, closed = 0, chief = 0, staff = 0;
    qint32 moved = 0, retired = 0, noAddress = 0, hired = 0, orphan = 0;
};
