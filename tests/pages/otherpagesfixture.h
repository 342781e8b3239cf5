#pragma once

#include "pages/focusdirector.h"
#include "settings/initcfgmanager.h"
#include "tests/common/docfixture.h"
#include "tests/common/fakefocusview.h"
#include "tests/common/fakepagehost.h"
#include "tests/common/messageanswerer.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include <functional>
#include <memory>

// A record page on the fake view host and the fake focus view, over the demo company's
// document: open a demo employee, show it on the page, gather it back, register it.
class OtherPagesTest : public DemoDocTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the page on the fake view as page index and shows the window.
    void place(QWidget *page, int index);
    // The demo employee's record as the document shows it (mode 4 with the edit right).
    CDisplayInfo employee(int index);
    // Registers the record as an update of the open employee and reads it back.
    CDisplayInfo registerAndReload(const CDisplayInfo &record, int index);
    void flush();

    QmxTest::FakePageHost m_host;
    std::unique_ptr<CInitCfgManager> m_settings;
    std::unique_ptr<QmxTest::FakeFocusView> m_fakeView;
    std::unique_ptr<CFocusDirector> m_director;
};

// Runs the modal dialogs of a test through a script on the shown dialog; the result is what
// the dialog ended with (IDCANCEL when the script leaves it open). Records the dialogs' names.
class ModalScript
{
public:
    using Script = std::function<void(QDialog &)>;
    explicit ModalScript(Script script = {});
    ~ModalScript();
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    void setScript(Script script) { m_script = std::move(script); }
    QStringList names;

private:
    Script m_script;
    QmxTest::ScriptedModals m_modals;
};

template<typename T>
T *childOf(QWidget &parent, const char *name)
{
    return parent.findChild<T *>(QString::fromLatin1(name));
}
