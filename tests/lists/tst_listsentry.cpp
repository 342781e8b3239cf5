/*
 * Checks the entry points through which a host uses the lists module. One test records the menu
 * commands that AttachMenu registers; the other creates the document template, opens a document
 * from it and unloads the module.
 */
#include "lists/module/m7320module.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/mainframe.h"
#include "registerfixture.h"
#include "tests/common/recordingregistry.h"

#include <QCoreApplication>
#include <QPointer>

#include <vector>

TEST(ListsEntry, AttachMenuRegistersTheEightCommandsInOrderAndAnswersTheLastResult)
{
    QmxTest::RecordingRegistry registry;
    // The result is not the number of commands, which is eight.
    EXPECT_EQ(M7320::AttachMenu(&registry, nullptr), 108);
    std::vector<QString> names;
    for (const auto &[name, id] : registry.calls)
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<QString>{"ID_LIST_STDDATE",
                                    "ID_LIST_SHOW",
                                    "ID_LIST_PRINT",
                                    "ID_LIST_PREVIEW",
                                    "ID_LIST_PDF",
                                    "ID_LIST_CSV",
                                    "ID_LIST_SUPPLEMENT",
                                    "ID_LIST_CLOSE"}));
    // Without a registry the call answers -1.
    EXPECT_EQ(M7320::AttachMenu(nullptr, nullptr), -1);
}

class ListsEntryScreen : public RegisterFixture
{
protected:
    // Detaches first, while the fixture is still set up. This also covers a test that a failed
    // assertion ended early; after a complete run it is one more call with nothing to close.
    void TearDown() override
    {
        M7320::ProcessDetach();
        RegisterFixture::TearDown();
    }
};

TEST_F(ListsEntryScreen, TheTemplateIsMadeOnceAndItsScreensCloseAtUnload)
{
    // The scope refers to the factory, so the factory is declared first and destroyed last.
    SqliteComponentFactory factory(m_path);
    ScopedComponentFactory scope(factory);
    Platform::MainFrame main;
    main.show();
    const Platform::RuntimeClass *frame = Platform::RuntimeClass::Of<Platform::ChildFrame>();
    Platform::DocTemplate *created = M7320::CreateDocTemplate(frame, nullptr, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(M7320::CreateDocTemplate(frame, nullptr, nullptr), created);
    // A QPointer turns null when its object is deleted, which is how the check after the detach
    // sees that the document is gone.
    const QPointer<Platform::Document> document = created->OpenDocumentFile();
    ASSERT_FALSE(document.isNull());

    EXPECT_TRUE(M7320::ProcessDetach());
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(M7320::ProcessDetach()); // nothing left to close
}
