#pragma once

#include "module/screenids.h"
#include "record/docview.h"
#include "record/m7310doc.h"
#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"
#include "tests/common/demoarea.h"
#include "tests/common/recordingfactory.h"
#include "tests/common/serverarea.h"
#include "tests/common/testhome.h"
#include "tests/common/testserver.h"

#include <gtest/gtest.h>

#include <memory>

// Stands in for the view: answers the organisation check and keeps every notice.
class FakeDocView : public IM7310DocView
{
public:
    struct Notice
    {
        int hint = 0;
        int value = 0;    // mode (13), date (14), number of periods (12)
        QString code;     // record code (11)
        QString lastName; // record surname (11)
    };

    bool CheckOrganisation(qint32 key) override
    {
        checked << key;
        return organisationAnswer;
    }
    void OnDocumentNotice(int hint, const void *payload) override
    {
        Notice n;
        n.hint = hint;
        if (hint == NoticeMode || hint == NoticeDate)
            n.value = *static_cast<const int *>(payload);
        else if (hint == NoticeHistory)
            n.value = int(static_cast<const HistoryList *>(payload)->size());
        else if (hint == NoticeRecord) {
            const auto *r = static_cast<const CDisplayInfo *>(payload);
            n.code = r->EmployeeCode;
            n.lastName = r->EmployeeLastName;
            shown = *r;
        }
        notices << n;
    }
    QList<int> hints() const
    {
        QList<int> list;
        for (const Notice &n : notices)
            list << n.hint;
        return list;
    }

    bool organisationAnswer = true;
    QList<qint32> checked;
    QList<Notice> notices;
    CDisplayInfo shown; // the record of the last notice 11
};

// A temporary data area with 4-digit employee codes from 19890401 (6 digits from
// 20300101), two organisations and a post, the document on the recording components. The
// area is the embedded file, or a database of its own on the test server when the tests run
// there (the "Server/" instances).
class DocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QmxTest::CreateEmptyArea(m_server, AreaDatabase::pathForArea(0), &m_path))
            return;
        m_real = std::make_unique<SqliteComponentFactory>(m_path);
        m_recording = std::make_unique<RecordingComponentFactory>(*m_real, m_log);
        m_scope = std::make_unique<ScopedComponentFactory>(*m_recording);
        MasterWriter w(m_path);
        w.SetCodeSetting(1, QStringLiteral("130"), 19890401, 20300101, 4);
        w.SetCodeSetting(1, QStringLiteral("130"), 20300101, 40001231, 6);
        w.SetSetting(QStringLiteral("SysEarliestDate"), Variant(qint32(19890401)));
        m_soshiki = w.AddOrganisation(QStringLiteral("100"),
                                      QStringLiteral("本社"),
                                      QStringLiteral("本社"),
                                      0,
                                      19890401);
        m_soshiki2 = w.AddOrganisation(QStringLiteral("200"),
                                       QStringLiteral("支社"),
                                       QStringLiteral("支社"),
                                       0,
                                       19890401);
        m_post = w.AddPost(QStringLiteral("01"), QStringLiteral("部長"));
        newDocument();
    }

    void TearDown() override
    {
        m_doc.reset();
        m_scope.reset();
    }

    void newDocument()
    {
        m_doc = std::make_unique<CM7310Doc>();
        m_doc->SetView(&m_view);
        m_doc->OnNewDocument();
        ASSERT_TRUE(m_doc->SetClassification(QStringLiteral("130")));
        ASSERT_TRUE(m_doc->SetReferenceDate(20240401));
        m_log.calls.clear();
        m_view.notices.clear();
    }

    // One employee with contiguous periods; each period's surname is name + its number.
    qint32 seed(const QString &code,
                const QString &name,
                const QList<std::pair<qint32, qint32>> &spans,
                const QHash<QString, Variant> &values = {},
                double updateTime = 0.0)
    {
        MasterWriter w(m_path);
        QList<MasterWriter::Period> periods;
        for (int i = 0; i < spans.size(); ++i) {
            MasterWriter::Period p;
            p.start = spans.at(i).first;
            p.end = spans.at(i).second;
            p.code = code;
            p.soshikiKey = m_soshiki;
            p.values = values;
            p.values[QStringLiteral("EmployeeLastName")] = Variant(name + QString::number(i + 1));
            p.values[QStringLiteral("EmployeeName")] = Variant(name);
            p.values[QStringLiteral("EmployeeGender")] = Variant(qint32(1));
            p.values[QStringLiteral("EmployeeCondition")] = Variant(qint32(1));
            periods << p;
        }
        return w.AddEmployee(periods, updateTime);
    }

    // Opens the employee at the reference date as the view does (mode 2, then 4 with the right).
    void open(const QString &code, bool edit = true)
    {
        ASSERT_FALSE(m_doc->LookupCode(code));
        ASSERT_TRUE(m_doc->LoadRecord(false));
        if (edit)
            m_doc->SetMode(CM7310Doc::ModeEdit);
        m_log.calls.clear();
        m_log.conditions.clear();
        m_view.notices.clear();
    }

    // A record that passes every check.
    CDisplayInfo validRecord(const QString &code = QStringLiteral("0100")) const
    {
        CDisplayInfo r;
        r.EmployeeCode = code;
        r.EmployeeLastName = QStringLiteral("山田");
        r.Employee1stName = QStringLiteral("太郎");
        r.EmployeeLastKana = QStringLiteral("ヤマダ");
        r.Employee1stKana = QStringLiteral("タロウ");
        r.EmployeeName = QStringLiteral("山田 太郎");
        r.EmployeeKana = QStringLiteral("ヤマダ タロウ");
        r.EmployeeGender = 1;
        r.EmployeeCondition = 1;
        r.EmployeeSoshikiOldID = m_soshiki;
        return r;
    }

    QmxTest::TestHome m_home;
    QmxTest::ServerDatabase m_server; // goes after the components below
    QString m_path;
    CallLog m_log;
    std::unique_ptr<SqliteComponentFactory> m_real;
    std::unique_ptr<RecordingComponentFactory> m_recording;
    std::unique_ptr<ScopedComponentFactory> m_scope;
    FakeDocView m_view;
    std::unique_ptr<CM7310Doc> m_doc;
    qint32 m_soshiki = 0, m_soshiki2 = 0, m_post = 0;
};

// The document on the demo company, as the view and the pages meet it: classification
// "130", the reference date DemoArea::ReferenceDate, a fake view keeping the notices.
class DemoDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_area = std::make_unique<QmxTest::DemoArea>();
        m_doc = std::make_unique<CM7310Doc>();
        m_doc->SetView(&m_view);
        m_doc->OnNewDocument();
        ASSERT_TRUE(m_doc->SetClassification(M7310::employeeClassification()));
        ASSERT_TRUE(m_doc->SetReferenceDate(QmxTest::DemoArea::ReferenceDate));
        m_view.notices.clear();
    }
    void TearDown() override
    {
        m_doc.reset();
        m_area.reset();
    }
    // Opens demo employee index as the view does after its code is entered (mode 4 with
    // the edit right, else 2); false when the code is not there at the reference date.
    bool open(int index)
    {
        const QString code = m_area->codeOf(index);
        if (m_doc->LookupCode(code) || !m_doc->LoadRecord(false))
            return false;
        if (m_doc->IsLocked())
            m_doc->SetMode(CM7310Doc::ModeEdit);
        m_view.notices.clear();
        return true;
    }

    std::unique_ptr<QmxTest::DemoArea> m_area;
    FakeDocView m_view;
    std::unique_ptr<CM7310Doc> m_doc;
};
