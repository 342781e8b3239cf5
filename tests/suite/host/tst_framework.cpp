/*
 * Exercises the document, view and frame framework with small test classes whose commands write to
 * a shared journal and whose documents count their reads and lifetimes in a shared record. A
 * DocTemplate creates these classes by runtime class, so a test steers them through the shared
 * record, or through the view once it is open. The fixture resets both before each of its tests.
 * Frames and documents may go by deferred deletion, so tests deliver those events before they
 * check that an object is gone. The last tests cover resource scopes, menu text and the
 * replaceable modal runner.
 */
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/mainframe.h"
#include "platform/modalservice.h"
#include "platform/resourcemodule.h"
#include "platform/view.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<QString> &journal()
{
    static std::vector<QString> entries;
    return entries;
}

// Stands for the three ways OnNewDocument can end: it returns true, returns false, or throws.
enum class Reading { Reads, Refuses, Throws };

// A test sets reading before a document is read. Reads counts attempts, failed ones too, and alive
// is constructions minus destructions, so 0 at the end means no document was left behind.
struct DocumentCounts
{
    Reading reading = Reading::Reads;
    int reads = 0;
    int alive = 0;
};

DocumentCounts &documents()
{
    static DocumentCounts counts;
    return counts;
}

// Command 2 is also handled by the view and command 3 also by the frame. The overlap lets the
// journal show who is asked first.
class TestDocument : public Platform::Document
{
    Q_OBJECT

public:
    TestDocument()
    {
        ++documents().alive;
        AddCommand(2, [] { journal().push_back(QStringLiteral("doc 2")); });
        AddCommand(3, [] { journal().push_back(QStringLiteral("doc 3")); });
    }
    ~TestDocument() override { --documents().alive; }
    bool OnNewDocument() override
    {
        // Counted before the throw, so that a failing read still shows up in the count.
        ++documents().reads;
        if (documents().reading == Reading::Throws)
            throw std::runtime_error("unreadable");
        return documents().reading == Reading::Reads;
    }
};

class TestView : public Platform::View
{
    Q_OBJECT

public:
    TestView()
    {
        AddCommand(1, [] { journal().push_back(QStringLiteral("view 1")); });
        AddCommand(2, [] { journal().push_back(QStringLiteral("view 2")); });
        AddCommand(5, [] {});
        // The rule looks at allowed each time it runs, so a test can change the flag after the
        // view is made. Command 5 has a handler as well, so a disabled state can only come from
        // this rule.
        AddUpdateRule(5, [this](Platform::CommandState &state) { state.Enable(allowed); });
        button = new QPushButton(this);
        BindCommandButton(button, 5);
    }
    void OnUpdate(Platform::View *, int hint, void *payload) override
    {
        // Keeps the payload as a bare pointer; the tests compare its address and never read
        // through it.
        updates.emplace_back(hint, payload);
    }

    bool allowed = false;
    QPushButton *button;
    std::vector<std::pair<int, void *>> updates;
};

class TestFrame : public Platform::ChildFrame
{
    Q_OBJECT

public:
    TestFrame()
    {
        AddCommand(3, [] { journal().push_back(QStringLiteral("frame 3")); });
        // Neither the view nor the document handles 4, so it has to travel the whole route to get
        // here.
        AddCommand(4, [] { journal().push_back(QStringLiteral("frame 4")); });
    }
};

class Framework : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal().clear();
        // The live count is set to zero here, so documents of an earlier test must be gone by now;
        // a late destructor would push it below zero.
        documents() = {};
    }
    // Declared before the template, so the template is destroyed first and the main frame after
    // it.
    Platform::MainFrame main;
    Platform::DocTemplate docTemplate{7,
                                      Platform::RuntimeClass::Of<TestDocument>(),
                                      Platform::RuntimeClass::Of<TestFrame>(),
                                      Platform::RuntimeClass::Of<TestView>()};
};

TEST_F(Framework, CommandsGoToTheViewThenTheDocumentThenTheFrame)
{
    ASSERT_NE(docTemplate.OpenDocumentFile(), nullptr);
    for (uint id : {1u, 2u, 3u, 4u})
        EXPECT_TRUE(main.SendCommand(id));
    EXPECT_FALSE(main.SendCommand(6));
    // Command 2 stops at the view and 3 stops at the document, though the next in line handles
    // them too. Command 6 has no handler, so SendCommand answers false and the journal gets no
    // entry.
    EXPECT_EQ(journal(), (std::vector<QString>{"view 1", "view 2", "doc 3", "frame 4"}));
}

struct StateCase
{
    uint id;
    bool allowed;
    bool enabled;
};

class CommandStates
    : public Framework
    , public ::testing::WithParamInterface<StateCase>
{};

TEST_P(CommandStates, RulesDecideHandlersEnableAndUnhandledCommandsAreDisabled)
{
    Platform::Document *document = docTemplate.OpenDocumentFile();
    // The cast is unchecked and holds because the fixture's template creates TestView.
    auto *view = static_cast<TestView *>(document->FirstView());
    view->allowed = GetParam().allowed;
    Platform::CommandState state(GetParam().id);
    main.OnUpdateCmdUI(state);
    EXPECT_EQ(state.IsEnabled(), GetParam().enabled);
    // Bound header buttons follow the same rule on every refresh.
    main.RefreshCommandStates();
    // The button is bound to command 5, so it follows allowed whatever id the case asks about.
    EXPECT_EQ(view->button->isEnabled(), view->allowed);
}

// Commands 1 and 4 have no rule and are enabled by having a handler, even with allowed false.
// Command 5 has a handler but follows its rule. Command 6 has neither and stays disabled even with
// allowed true.
INSTANTIATE_TEST_SUITE_P(Ids,
                         CommandStates,
                         ::testing::Values(StateCase{1, false, true},
                                           StateCase{4, false, true},
                                           StateCase{5, false, false},
                                           StateCase{5, true, true},
                                           StateCase{6, true, false}));

TEST_F(Framework, APreparedDocumentIsReadOnceAndOpenedNext)
{
    docTemplate.PrepareDocument();
    EXPECT_EQ(documents().reads, 1);
    // A prepared document is held by the template but does not count as open until
    // OpenDocumentFile takes it.
    EXPECT_TRUE(docTemplate.Documents().isEmpty());
    Platform::Document *document = docTemplate.OpenDocumentFile();
    ASSERT_NE(document, nullptr);
    // Still one read: the open used the prepared document instead of reading another.
    EXPECT_EQ(documents().reads, 1);
    EXPECT_EQ(documents().alive, 1);
    EXPECT_NE(document->FirstView(), nullptr);
    // The one after it is read as it opens.
    ASSERT_NE(docTemplate.OpenDocumentFile(), nullptr);
    EXPECT_EQ(documents().reads, 2);
}

class PreparedFailures
    : public Framework
    , public ::testing::WithParamInterface<Reading>
{};

TEST_P(PreparedFailures, TheOpenFailsAsTheReadDidAndLeavesNothingBehind)
{
    documents().reading = GetParam();
    docTemplate.PrepareDocument(); // tells nothing yet: there is no window to tell it in
    // From here on a fresh read would succeed, so the failure below can only be the one kept from
    // PrepareDocument.
    documents().reading = Reading::Reads;
    if (GetParam() == Reading::Throws)
        EXPECT_THROW(docTemplate.OpenDocumentFile(), std::runtime_error);
    else
        EXPECT_EQ(docTemplate.OpenDocumentFile(), nullptr);
    // A count of 1 shows that the open did not try to read again, and the live count shows that
    // the failed document was destroyed.
    EXPECT_EQ(documents().reads, 1);
    EXPECT_EQ(documents().alive, 0);
    EXPECT_TRUE(docTemplate.Documents().isEmpty());
    EXPECT_TRUE(main.MdiArea()->subWindowList().isEmpty());
    // The failure is told once: the next open reads anew.
    EXPECT_NE(docTemplate.OpenDocumentFile(), nullptr);
    EXPECT_EQ(documents().reads, 2);
}

INSTANTIATE_TEST_SUITE_P(Readings,
                         PreparedFailures,
                         ::testing::Values(Reading::Refuses, Reading::Throws));

TEST(PreparedDocument, AnUnopenedOneGoesWithItsTemplate)
{
    // This test runs without the fixture, so it clears the counts itself. It also has no main
    // frame: preparing has to work without one.
    documents() = {};
    {
        // The inner block ends the template's life before the last check, which expects the
        // unopened document to go with it.
        Platform::DocTemplate docTemplate{7,
                                          Platform::RuntimeClass::Of<TestDocument>(),
                                          Platform::RuntimeClass::Of<TestFrame>(),
                                          Platform::RuntimeClass::Of<TestView>()};
        docTemplate.PrepareDocument();
        docTemplate.PrepareDocument(); // one is kept, not two
        EXPECT_EQ(documents().reads, 1);
        EXPECT_EQ(documents().alive, 1);
    }
    EXPECT_EQ(documents().alive, 0);
}

TEST_F(Framework, UpdateAllViewsReachesEveryViewButTheSender)
{
    Platform::Document *document = docTemplate.OpenDocumentFile();
    auto *first = static_cast<TestView *>(document->FirstView());
    // Made by hand and given no frame, so the test has to delete it itself.
    auto *second = new TestView;
    document->AddView(second);
    int payload = 0;
    document->UpdateAllViews(first, 11, &payload);
    document->UpdateAllViews(13);
    // The entry with hint 0 is the update a view gets when its document opens; the second view was
    // added later and missed it. Hint 11 names the first view as sender and skips it, while 13 has
    // no sender and reaches both.
    EXPECT_EQ(first->updates, (std::vector<std::pair<int, void *>>{{0, nullptr}, {13, nullptr}}));
    EXPECT_EQ(second->updates, (std::vector<std::pair<int, void *>>{{11, &payload}, {13, nullptr}}));
    delete second;
    // Deleting a view takes it off its document's list, so later updates do not reach a dead view.
    EXPECT_EQ(document->Views().size(), 1);
}

TEST_F(Framework, ClosingTheFrameClosesItsDocument)
{
    Platform::Document *document = docTemplate.OpenDocumentFile();
    QPointer<QObject> doc(document);
    QPointer<Platform::ChildFrame> frame(document->FirstView()->GetParentFrame());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(main.MdiArea()->subWindowList().contains(frame.data()));
    frame->close();
    // The document is off the template's list as soon as the frame closes, before deferred
    // deletions have been delivered.
    EXPECT_TRUE(docTemplate.Documents().isEmpty());
    // No event loop runs in the test, so deferred deletions have to be delivered by hand. The
    // QPointers turn null once their objects are destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(doc);
    EXPECT_FALSE(frame);
}

TEST_F(Framework, TheMessageBarKeepsStatusGuidanceInItsFirstPane)
{
    main.SetMessagePanes(3);
    main.SetMessageText(QStringLiteral("guidance"));
    main.SetMessagePanes(1);
    EXPECT_EQ(main.MessagePanes(), 1);
    EXPECT_EQ(main.MessageText(), QStringLiteral("guidance"));
}

TEST_F(Framework, TheMessageBarKeepsItsOwnCopyOfAModulesText)
{
    // A literal lives in the module's memory, which goes away when the module unloads.
    const QString literal = QStringLiteral("guidance from a module");
    main.SetMessageText(literal);
    EXPECT_EQ(main.MessageText(), literal);
    // Compares addresses because a QString copy normally shares its data: equal text alone would
    // not show that the bar has its own memory.
    EXPECT_NE(main.MessageText().constData(), literal.constData());
}

TEST_F(Framework, TheMessageBarShowsTheActiveScreensGuidanceOnly)
{
    main.show();
    Platform::View *first = docTemplate.OpenDocumentFile()->FirstView();
    Platform::View *second = docTemplate.OpenDocumentFile()->FirstView();
    QMdiArea *area = main.MdiArea();
    area->setActiveSubWindow(first->GetParentFrame());
    // Given a view, the text belongs to that view's screen and shows while the screen is active.
    main.SetMessageText(first, QStringLiteral("first's guide"));
    EXPECT_EQ(main.MessageText(), QStringLiteral("first's guide"));

    // A screen without guidance of its own shows none, not the one behind it.
    area->setActiveSubWindow(second->GetParentFrame());
    EXPECT_EQ(main.MessageText(), QString());
    main.SetMessageText(second, QStringLiteral("second's guide"));
    EXPECT_EQ(main.MessageText(), QStringLiteral("second's guide"));
    // Guidance of a screen behind waits until it is active again.
    main.SetMessageText(first, QStringLiteral("first's next guide"));
    EXPECT_EQ(main.MessageText(), QStringLiteral("second's guide"));
    area->setActiveSubWindow(first->GetParentFrame());
    EXPECT_EQ(main.MessageText(), QStringLiteral("first's next guide"));

    first->GetParentFrame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.RefreshCommandStates();
    // With the first screen gone the second is active again, and its own guidance returns without
    // being set anew.
    EXPECT_EQ(main.MessageText(), QStringLiteral("second's guide"));
    second->GetParentFrame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.RefreshCommandStates();
    // No screen is left, so the text of the last one must not linger.
    EXPECT_EQ(main.MessageText(), QString());
}

// The frames go after the main frame's own members: their activation changes must not reach
// them (the lists gallery ended in a corrupted heap).
TEST(MainFrameLife, AMainFrameDeletedWithScreensOpenGoesQuietly)
{
    // Declared outside the block so that they can still be asked after the main frame is
    // destroyed.
    QPointer<Platform::ChildFrame> frames[3];
    {
        Platform::MainFrame main;
        main.show();
        // Declared after the main frame, so the template is destroyed first, while its three
        // screens are still open.
        Platform::DocTemplate docTemplate{7,
                                          Platform::RuntimeClass::Of<TestDocument>(),
                                          Platform::RuntimeClass::Of<TestFrame>(),
                                          Platform::RuntimeClass::Of<TestView>()};
        for (QPointer<Platform::ChildFrame> &frame : frames) {
            Platform::View *view = docTemplate.OpenDocumentFile()->FirstView();
            main.SetMessageText(view, QStringLiteral("guide"));
            frame = view->GetParentFrame();
        }
        frames[0]->showMaximized();
        // Lets pending window events run, so that the main frame is torn down with its screens
        // really activated and one of them maximized.
        QCoreApplication::processEvents();
    }
    for (const QPointer<Platform::ChildFrame> &frame : frames)
        EXPECT_FALSE(frame);
}

TEST(ResourceModules, AScopeSwitchesTheCurrentModuleAndRestoresIt)
{
    EXPECT_TRUE(Platform::CurrentResourceModule().IsNull());
    {
        Platform::ResourceScope outer(
            Platform::ResourceModule(QStringLiteral("A"), QStringLiteral(":/A")));
        {
            Platform::ResourceScope inner(
                Platform::ResourceModule(QStringLiteral("B"), QStringLiteral(":/B")));
            EXPECT_EQ(Platform::CurrentResourceModule().Name(), QStringLiteral("B"));
        }
        // Leaving the inner scope brings back the module that was current before it, not the null
        // one, so scopes can be nested.
        EXPECT_EQ(Platform::CurrentResourceModule().Name(), QStringLiteral("A"));
    }
    EXPECT_TRUE(Platform::CurrentResourceModule().IsNull());
}

TEST(ResourceModules, MenuTextParsesPopupsItemsAndSeparators)
{
    const Platform::MenuResource menu = Platform::ParseMenuResource(
        QStringLiteral("# comment\nPOPUP File\nMENUITEM 10 Open it\nSEPARATOR\nMENUITEM x bad\n"
                       "MENUITEM 11 Close\nPOPUP Window\nMENUITEM 20 Next\n"));
    ASSERT_EQ(menu.popups.size(), 2u);
    EXPECT_EQ(menu.popups[0].title, QStringLiteral("File"));
    // File gets three items: 10, the separator, which has id 0, and 11. The line with x for its
    // number is dropped without ending the parse, and the text after a number keeps its spaces, as
    // in "Open it".
    ASSERT_EQ(menu.popups[0].items.size(), 3u);
    EXPECT_EQ(menu.popups[0].items[0].id, 10u);
    EXPECT_EQ(menu.popups[0].items[0].text, QStringLiteral("Open it"));
    EXPECT_EQ(menu.popups[0].items[1].id, 0u);
    EXPECT_EQ(menu.popups[0].items[2].text, QStringLiteral("Close"));
    EXPECT_EQ(menu.popups[1].items.size(), 1u);
}

TEST(ModalService, TheRunnerAnswersForTheDialogAndIsRestored)
{
    QDialog dialog;
    QDialog *seen = nullptr;
    // The runner is handed the dialog and its return value becomes the answer of runModal, so no
    // one has to close a window.
    auto previous = Platform::setModalRunner([&seen](QDialog &d) {
        seen = &d;
        return QDialog::Accepted;
    });
    EXPECT_EQ(Platform::runModal(dialog), QDialog::Accepted);
    EXPECT_EQ(seen, &dialog);
    // The lambda holds a reference to the local seen, so the former runner must be back before
    // this test returns. The checks above use EXPECT, which carries on after a failure and so
    // still reaches this line.
    Platform::setModalRunner(previous);

    Platform::FileOpenRequest asked;
    // The path is simply handed back as the answer. The copy in asked lets the checks below see
    // that caption and filter arrived unchanged.
    auto previousFile = Platform::setFileOpenAnswerer([&asked](const Platform::FileOpenRequest &r) {
        asked = r;
        return QStringLiteral("/tmp/face.jpg");
    });
    EXPECT_EQ(Platform::getOpenFileName(nullptr,
                                        QStringLiteral("顔写真"),
                                        QStringLiteral("/tmp"),
                                        QStringLiteral("*.jpg")),
              QStringLiteral("/tmp/face.jpg"));
    EXPECT_EQ(asked.caption, QStringLiteral("顔写真"));
    EXPECT_EQ(asked.filter, QStringLiteral("*.jpg"));
    Platform::setFileOpenAnswerer(previousFile);
}

} // namespace

#include "tst_framework.moc"
