#pragma once

#include "controls/tabctrlex.h"
#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/moduleinstance.h"
#include "module/screenids.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/mainframe.h"
#include "platform/windowmessage.h"
#include "record/m7310doc.h"
#include "suite/components/areadatabase.h"
#include "suite/components/masterwriter.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/tools/qmxtools.h"
#include "tests/common/demoarea.h"
#include "tests/common/messageanswerer.h"
#include "tests/common/typetext.h"
#include "view/m7310view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace QmxTest {

// Counts the module's close requests that reach the host's frame.
class CloseRequests : public QObject
{
public:
    explicit CloseRequests(QWidget *frame) { frame->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (Platform::WindowMessage *m = Platform::asWindowMessage(event))
            m_count += m->msg == M7310::UM_CLOSE_MODULE ? 1 : 0;
        return false;
    }

private:
    int m_count = 0;
};

// The employee screen in a main frame over the demo company, as the host opens it:
// document template, child frame, view, initial update and initial load. Message boxes
// and modal dialogs are answered by script.
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }
    void TearDown() override { close(); }

    void open(int employees = DemoArea::DefaultEmployees)
    {
        prepare(employees);
        openScreen();
    }

    // The demo area, the answerers and the host's frame, no screen yet: a test may change
    // the data or the components before it opens the screen.
    void prepare(int employees = DemoArea::DefaultEmployees)
    {
        area = std::make_unique<DemoArea>(employees);
        boxes = std::make_unique<ScriptedMessageBoxes>();
        modals = std::make_unique<ScriptedModals>();
        main = std::make_unique<Platform::MainFrame>();
        main->resize(1100, 900);
        closeRequests = std::make_unique<CloseRequests>(main.get());
        main->show();
    }

    // Opens the screen (again) through a new document template, as the host does.
    void openScreen()
    {
        docTemplate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        docTemplate = std::make_unique<Platform::DocTemplate>(
            M7310::IDR_M7310,
            Platform::RuntimeClass::Of<CM7310Doc>(),
            Platform::RuntimeClass::Of<Platform::ChildFrame>(),
            Platform::RuntimeClass::Of<CM7310View>(),
            M7310::ModuleInstance());
        document = qobject_cast<CM7310Doc *>(docTemplate->OpenDocumentFile());
        ASSERT_NE(document, nullptr);
        view = qobject_cast<CM7310View *>(document->FirstView());
        ASSERT_NE(view, nullptr);
        flush();
        activate();
    }

    // Offscreen no window becomes active by itself (and none after a modal box).
    void activate()
    {
        main->activateWindow();
        QApplication::setActiveWindow(main.get());
        flush();
    }

    void close()
    {
        docTemplate.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closeRequests.reset();
        main.reset();
        modals.reset();
        boxes.reset();
        area.reset();
    }

    static void flush()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents();
    }

    template<typename T = QWidget>
    T *control(const char *name) const
    {
        return view->findChild<T *>(QLatin1String(name));
    }
    CQmxEdit *code() const { return control<CQmxEdit>("IDC_CODE"); }
    QComboBox *history() const { return control<QComboBox>("IDC_HISTORY"); }
    QLabel *stdDate() const { return control<QLabel>("IDC_STDDATE"); }
    CTabCtrlEx *tab() const { return control<CTabCtrlEx>("IDC_TAB"); }
    CQmxTbl2 *headName() const { return control<CQmxTbl2>("IDC_HEADNAME"); }
    QString headText() const { return headName()->CellValue(0, "NAME0").toString(); }

    // Types the code into the code field and presses Enter, as a user does.
    void typeCode(const QString &text, Qt::Key commitKey = Qt::Key_Return)
    {
        activate();
        code()->setFocus();
        flush();
        code()->selectAll();
        if (text.isEmpty())
            QTest::keyClick(code(), Qt::Key_Delete);
        else
            QTest::keyClicks(code(), text);
        QTest::keyClick(code(), commitKey);
        flush();
        // Offscreen the focus may stay where it was: the field commits when left.
        if (QApplication::focusWidget() == code())
            code()->clearFocus();
        flush();
    }

    // The focused control's own name: the nearest IDC_ name from the focus up.
    static QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        while (w && !w->objectName().startsWith(QLatin1String("IDC_")))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Retypes a cell of a grid of the basic-information page as a user does: the cell
    // entered (which begins the edit of a read-only record), the text typed, Tab.
    void editMainCell(const char *gridName, const QString &cell, const QString &text)
    {
        auto *grid = view->FocusPage(0)->findChild<CQmxTbl2 *>(QLatin1String(gridName));
        ASSERT_NE(grid, nullptr);
        activate();
        grid->SetCurrentCell(0, cell);
        grid->setFocus(Qt::OtherFocusReason);
        flush();
        auto *editor = qobject_cast<QLineEdit *>(grid->editor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab);
        flush();
    }

    // Once a new code has taken the screen into mode 1: the names, their readings and
    // the organisation "110" typed on the basic-information page, Tab after Tab.
    void enterNewEmployee(const QString &lastName = QStringLiteral("山田"),
                          const QString &lastReading = QStringLiteral("ヤマダ"))
    {
        ASSERT_NE(view->FocusPage(0), nullptr);
        activate();
        auto tab = [] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            flush();
        };
        auto typeTab = [&](const QString &text) {
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            typeText(QApplication::focusWidget(), text);
            tab();
        };
        ASSERT_EQ(focusName(), QStringLiteral("IDC_NAMES"));
        typeTab(lastName);
        typeTab(lastReading);
        typeTab(QStringLiteral("花子"));
        typeTab(QStringLiteral("ハナコ"));
        auto *career = view->FocusPage(0)->findChild<CQmxTbl2 *>(QStringLiteral("IDC_CAREER"));
        while (focusName() != QLatin1String("IDC_CAREER")
               || career->CurrentCell() != QLatin1String("SOSHIKI")) {
            const QString before = focusName();
            tab();
            ASSERT_FALSE(focusName().isEmpty()) << before.toStdString();
            ASSERT_NE(focusName(), QStringLiteral("IDC_ZIPCODE")) << "所属 was skipped";
        }
        typeTab(QStringLiteral("110"));
    }

    // The periods (start, end) stored under a code, in start order, with their surnames.
    struct StoredPeriod
    {
        qint32 start = 0;
        qint32 end = 0;
        QString lastName;
        bool operator==(const StoredPeriod &) const = default;
    };
    QList<StoredPeriod> periodsOf(const QString &code) const
    {
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        Statement st = db.prepare("SELECT EmployeeStartDate, EmployeeEndDate, EmployeeLastName"
                                  " FROM Employee WHERE EmployeeCode = ?1"
                                  " ORDER BY EmployeeStartDate");
        st.bind(1, code);
        QList<StoredPeriod> list;
        while (st.step())
            list.append({st.int32(0), st.int32(1), st.text(2)});
        return list;
    }

    // Another clerk's change of the data, straight into the area's database.
    void changeData(const char *sql) const
    {
        AreaDatabase db(area->databasePath(), QStringLiteral("test"));
        db.prepare(sql).run();
    }

    // Another clerk gives a code to an employee for one period.
    void seedEmployee(const QString &code, const QString &lastName, qint32 start, qint32 end) const
    {
        MasterWriter w(area->databasePath());
        MasterWriter::Period p;
        p.start = start;
        p.end = end;
        p.code = code;
        p.values[QStringLiteral("EmployeeLastName")] = Variant(lastName);
        p.values[QStringLiteral("EmployeeName")] = Variant(lastName);
        p.values[QStringLiteral("EmployeeGender")] = Variant(qint32(1));
        p.values[QStringLiteral("EmployeeCondition")] = Variant(qint32(1));
        p.values[QStringLiteral("EmployeeGroupCode")] = Variant(M7310::employeeClassification());
        w.AddEmployee({p});
    }

    // The code given to another employee for a time to come: from 10 days after the reference
    // date to the day returned, its first free day, 200 days after it.
    qint32 seedLaterHolder(const QString &code) const
    {
        const qint32 reference = document->GetReferenceDate();
        const qint32 free = QmxTools::AddDays(reference, 200);
        seedEmployee(code, QStringLiteral("予定"), QmxTools::AddDays(reference, 10), free);
        return free;
    }

    bool command(uint id)
    {
        const bool handled = main->SendCommand(id);
        flush();
        return handled;
    }
    bool enabled(uint id)
    {
        Platform::CommandState state(id);
        main->OnUpdateCmdUI(state);
        return state.IsEnabled();
    }

    std::unique_ptr<DemoArea> area;
    std::unique_ptr<ScriptedMessageBoxes> boxes;
    std::unique_ptr<ScriptedModals> modals;
    std::unique_ptr<Platform::MainFrame> main;
    std::unique_ptr<CloseRequests> closeRequests;
    std::unique_ptr<Platform::DocTemplate> docTemplate;
    CM7310Doc *document = nullptr;
    CM7310View *view = nullptr;
};

// A date as the screen shows it, in its date form.
inline QString dateText(CM7310View *view, qint32 date)
{
    return M7310::DateText(view->DateForm(), date);
}

} // namespace QmxTest

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
