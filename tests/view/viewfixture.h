#pragma once

#include "controls/tabctrlex.h"
#include "module/commandids.h"
#include "module/m7310module.h"
#include "module/screenids.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/mainframe.h"
#include "record/m7310doc.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "tests/common/demoarea.h"
#include "tests/common/messageanswerer.h"
#include "view/m7310view.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace QmxTest {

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
        area = std::make_unique<DemoArea>(employees);
        boxes = std::make_unique<ScriptedMessageBoxes>();
        modals = std::make_unique<ScriptedModals>();
        main = std::make_unique<Platform::MainFrame>();
        main->resize(1100, 900);
        docTemplate = std::make_unique<Platform::DocTemplate>(
            M7310::IDR_M7310,
            Platform::RuntimeClass::Of<CM7310Doc>(),
            Platform::RuntimeClass::Of<Platform::ChildFrame>(),
            Platform::RuntimeClass::Of<CM7310View>(),
            M7310::ModuleInstance());
        main->show();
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
    std::unique_ptr<Platform::DocTemplate> docTemplate;
    CM7310Doc *document = nullptr;
    CM7310View *view = nullptr;
};

} // namespace QmxTest

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
