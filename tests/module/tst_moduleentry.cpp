/*
 * Exercises the entry points of module M7310: attach and detach, document template, menu
 * registration, client creation and the close command. The module keeps one template, and possibly
 * one loaded companion library, as state of the whole process, so the fixtures detach after each
 * test and the next one starts with neither. Tests that open a screen go through CreateDocTemplate
 * and OpenDocumentFile, and two of them first put a main frame in place to route commands and
 * receive messages. Work that the module posts, such as the initial load and the close request,
 * only takes effect once the test calls sendPostedEvents.
 */
#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/m7310module.h"
#include "platform/childframe.h"
#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/mainframe.h"
#include "platform/view.h"
#include "tests/common/recordingregistry.h"
#include "tests/common/testhome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

// FrameA and FrameB differ only in their runtime class, which lets a test tell whose class a
// template has kept. Q_OBJECT inside a .cpp file is why the generated .moc is included at the end.
class FrameA : public Platform::ChildFrame
{
    Q_OBJECT
};

class FrameB : public Platform::ChildFrame
{
    Q_OBJECT
};

// A main frame that keeps the window messages it receives.
class RecordingMainFrame : public Platform::MainFrame
{
public:
    // Message number and the text behind wParam, in order of arrival. The text is empty when
    // wParam is zero.
    std::vector<std::pair<uint, QString>> received;

protected:
    bool event(QEvent *event) override
    {
        // A non-zero wParam is read as the address of zero-terminated UTF-16 text, so a message
        // carrying a plain number there must not be sent to this frame. The text is copied, so the
        // record does not depend on the sender's buffer. Returning true ends the handling here,
        // and the base class never sees the message.
        if (Platform::WindowMessage *m = Platform::asWindowMessage(event)) {
            received.emplace_back(m->msg,
                                  m->wParam ? QString::fromUtf16(
                                      reinterpret_cast<const char16_t *>(m->wParam))
                                            : QString());
            return true;
        }
        return Platform::MainFrame::event(event);
    }
};

// home is a member, so it exists before SetUp runs and is destroyed only after TearDown, which
// lets the module detach while its home is still there. A main frame local to a test body is
// already gone by then.
class ModuleEntry : public ::testing::Test
{
protected:
    // Opening a screen reads the suite's database: a home as qmxadmin init makes it.
    void SetUp() override
    {
        QProcess admin;
        admin.start(QCoreApplication::applicationDirPath() + QStringLiteral("/qmxadmin"),
                    {QStringLiteral("init")});
        // False also when qmxadmin could not be started, not just after two minutes. A fatal
        // failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(admin.waitForFinished(120000));
        ASSERT_EQ(admin.exitCode(), 0) << admin.readAllStandardError().toStdString();
    }
    // Drops the template a test created. For a test that detaches by itself this is a second call
    // in a row.
    void TearDown() override { M7310::ProcessDetach(); }

    QmxTest::TestHome home;
};

TEST_F(ModuleEntry, CreateDocTemplateTwiceReturnsTheFirstTemplate)
{
    const Platform::RuntimeClass *first = Platform::RuntimeClass::Of<FrameA>();
    Platform::DocTemplate *created = M7310::CreateDocTemplate(first, nullptr, nullptr);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetResourceId(), 19000u);
    // The same class, another class and no class must all give back the existing template, with
    // its frame class unchanged. The cast gives the null entry the same type as the others,
    // without which the list would not compile.
    for (const Platform::RuntimeClass *second :
         {first,
          Platform::RuntimeClass::Of<FrameB>(),
          static_cast<const Platform::RuntimeClass *>(nullptr)}) {
        EXPECT_EQ(M7310::CreateDocTemplate(second, nullptr, nullptr), created);
        EXPECT_EQ(created->FrameClass(), first);
    }
}

TEST_F(ModuleEntry, AttachMenuRegistersTheEighteenCommandsInOrderAndReturnsTheLastResult)
{
    // Order counts in the comparison, and it is not numeric: 32786 comes second and 57636 stands
    // between 32777 and 32778.
    const std::vector<std::pair<QString, uint>> expected = {
        {"ID_FILE_REGIST", 32771},
        {"ID_FILE_REGIST_AS", 32786},
        {"ID_GET_STDDATE", 32772},
        {"ID_MOD_CODE", 32773},
        {"ID_PREV", 32774},
        {"ID_NEXT", 32775},
        {"ID_COPY_MASTER", 32787},
        {"ID_EDIT_DEL", 32776},
        {"ID_EDIT_REFRESH", 32777},
        {"ID_FIND_MASTER", 57636},
        {"ID_OPEN_REF", 32778},
        {"ID_FILE_CLOSE", 32779},
        {"ID_SET_FIRST", 32780},
        {"ID_HELP_OPEN", 32781},
        {"ID_EDIT_DEFAULT", 32785},
        {"ID_TURN_DISP", 32784},
        {"ID_FACE", 32782},
        {"ID_MAP", 32783},
    };
    int ignored = 7;
    // The second argument must make no difference, null or not. Each round has a fresh registry,
    // so the calls of the first do not add to those of the second.
    for (void *second : {static_cast<void *>(nullptr), static_cast<void *>(&ignored)}) {
        QmxTest::RecordingRegistry registry;
        EXPECT_EQ(M7310::AttachMenu(&registry, second), 118);
        EXPECT_EQ(registry.calls, expected);
    }
}

TEST_F(ModuleEntry, TheMenuResourceHoldsTheEighteenCommandsUnderFile)
{
    Platform::DocTemplate *docTemplate
        = M7310::CreateDocTemplate(Platform::RuntimeClass::Of<FrameA>(), nullptr, nullptr);
    const Platform::MenuResource menu = docTemplate->Menu();
    // Fatal on a mismatch because popups[0] is read next.
    ASSERT_EQ(menu.popups.size(), 1u);
    EXPECT_EQ(menu.popups[0].title, QStringLiteral("ファイル"));
    // The menu has its own order, unlike the registration: 32786 is second there but next to last
    // here.
    const std::vector<std::pair<uint, QString>> expected = {
        {32771, u"登録"_qs},
        {32772, u"基準日"_qs},
        {32773, u"コード変更"_qs},
        {32774, u"前コード"_qs},
        {32775, u"次コード"_qs},
        {32776, u"削除"_qs},
        {32777, u"更新"_qs},
        {57636, u"検索"_qs},
        {32778, u"参照"_qs},
        {32779, u"閉じる"_qs},
        {32780, u"初期設定"_qs},
        {32781, u"ヘルプ"_qs},
        {32782, u"顔写真"_qs},
        {32783, u"地図"_qs},
        {32784, u"並び順"_qs},
        {32785, u"リセット"_qs},
        {32786, u"履歴登録"_qs},
        {32787, u"マスター複写"_qs},
    };
    std::vector<std::pair<uint, QString>> items;
    for (const auto &item : menu.popups[0].items)
        items.emplace_back(item.id, item.text);
    EXPECT_EQ(items, expected);
}

struct ClientArgs
{
    void *a, *b, *c, *d;
};

class CreateClient : public ::testing::TestWithParam<ClientArgs>
{};

TEST_P(CreateClient, ReturnsZero)
{
    const ClientArgs args = GetParam();
    EXPECT_EQ(M7310::CreateClient(args.a, args.b, args.c, args.d), nullptr);
}

// Has static storage, so its address stays valid for the parameters, which outlive any single
// test.
int someObject;
// The addresses -1 and 1 are not null yet point to no object, so a CreateClient that read through
// its arguments would most likely crash on them.
INSTANTIATE_TEST_SUITE_P(
    AnyArguments,
    CreateClient,
    ::testing::Values(ClientArgs{nullptr, nullptr, nullptr, nullptr},
                      ClientArgs{&someObject, &someObject, &someObject, &someObject},
                      ClientArgs{reinterpret_cast<void *>(-1),
                                 nullptr,
                                 reinterpret_cast<void *>(1),
                                 &someObject}));

// Where BIN_KYU points for the load step.
enum class CompanionFolder { Undefined, EmptyValue, Missing, EmptyFolder, WithCompanion };

class LoadStep : public ::testing::TestWithParam<CompanionFolder>
{
protected:
    // Runs even when an assertion ended the body early, so neither a loaded companion nor BIN_KYU
    // reaches the next case.
    void TearDown() override
    {
        M7310::ProcessDetach();
        qunsetenv("BIN_KYU");
    }
};

TEST_P(LoadStep, KeepsTheCurrentDirectoryAndLoadsTheCompanionOnlyWhenPresent)
{
    QmxTest::TestHome home;
    QTemporaryDir companionDir;
    const QString companion = companionDir.filePath(QStringLiteral("libM7310K.so"));
    switch (GetParam()) {
    case CompanionFolder::Undefined:
        qunsetenv("BIN_KYU");
        break;
    case CompanionFolder::EmptyValue:
        // Defined but empty: no folder, so no companion (never a search by bare name).
        qputenv("BIN_KYU", "");
        break;
    case CompanionFolder::Missing:
        // The folder "absent" is never created, so BIN_KYU names a path that does not exist.
        qputenv("BIN_KYU", QFile::encodeName(companionDir.filePath(QStringLiteral("absent"))));
        break;
    case CompanionFolder::EmptyFolder:
        qputenv("BIN_KYU", QFile::encodeName(companionDir.path()));
        break;
    case CompanionFolder::WithCompanion: {
        // Any loadable library stands in for the payroll side here.
        QLibrary platform(QCoreApplication::applicationDirPath() + QStringLiteral("/QmxPlatform"));
        // Loading comes first because QLibrary reports the full file name, with prefix and suffix,
        // only after a successful load. The copy needs that real path.
        ASSERT_TRUE(platform.load()) << platform.errorString().toStdString();
        ASSERT_TRUE(QFile::copy(platform.fileName(), companion));
        qputenv("BIN_KYU", QFile::encodeName(companionDir.path()));
        break;
    }
    }
    const QString before = QDir::currentPath();
    // If the test already ran in the companion folder, a change into it during attach would go
    // unnoticed below.
    ASSERT_NE(before, companionDir.path());

    // Attach succeeds in all five cases; a companion that is not there is no error.
    EXPECT_TRUE(M7310::ProcessAttach());

    EXPECT_EQ(QDir::currentPath(), before);
    if (GetParam() == CompanionFolder::WithCompanion) {
        ASSERT_NE(M7310::CompanionLibrary(), nullptr);
        EXPECT_TRUE(M7310::CompanionLibrary()->isLoaded());
        // Canonical paths are compared so that a symbolic link in the temporary path does not
        // count as a difference.
        EXPECT_EQ(QFileInfo(M7310::CompanionLibrary()->fileName()).canonicalFilePath(),
                  QFileInfo(companion).canonicalFilePath());
    } else {
        EXPECT_EQ(M7310::CompanionLibrary(), nullptr);
    }
    // Detaches while companionDir still exists; the folder is removed when the body ends, before
    // TearDown.
    M7310::ProcessDetach();
    EXPECT_EQ(M7310::CompanionLibrary(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BinKyu,
                         LoadStep,
                         ::testing::Values(CompanionFolder::Undefined,
                                           CompanionFolder::EmptyValue,
                                           CompanionFolder::Missing,
                                           CompanionFolder::EmptyFolder,
                                           CompanionFolder::WithCompanion));

TEST_F(ModuleEntry, UnloadStepClosesEveryOpenScreen)
{
    Platform::DocTemplate *docTemplate
        = M7310::CreateDocTemplate(Platform::RuntimeClass::Of<FrameA>(), nullptr, nullptr);
    Platform::Document *first = docTemplate->OpenDocumentFile();
    Platform::Document *second = docTemplate->OpenDocumentFile();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // A QPointer turns null when its object is destroyed, so deletion can be checked without
    // touching freed memory.
    QPointer<QObject> firstDoc(first), secondDoc(second);
    QPointer<QWidget> frame(first->FirstView()->GetParentFrame()), view(first->FirstView());
    // A frame that was null from the start would pass the check after the detach for the wrong
    // reason.
    ASSERT_TRUE(frame);

    // No events are processed between this call and the checks, so the objects must be gone when
    // it returns.
    M7310::ProcessDetach();

    EXPECT_EQ(M7310::DocTemplate(), nullptr);
    EXPECT_FALSE(firstDoc);
    EXPECT_FALSE(secondDoc);
    EXPECT_FALSE(frame);
    EXPECT_FALSE(view);
}

TEST_F(ModuleEntry, TheCloseCommandPostsTheCloseRequestToTheTopLevelFrame)
{
    // Created before the screen opens; nothing else ties the two together, and the child count
    // below shows that the new frame found it.
    RecordingMainFrame main;
    Platform::DocTemplate *docTemplate
        = M7310::CreateDocTemplate(Platform::RuntimeClass::Of<FrameA>(), nullptr, nullptr);
    Platform::Document *document = docTemplate->OpenDocumentFile();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(main.ChildFrames().size(), 1);

    EXPECT_TRUE(main.SendCommand(M7310::ID_FILE_CLOSE));
    EXPECT_TRUE(main.received.empty()); // posted, not sent
    QCoreApplication::sendPostedEvents();

    ASSERT_EQ(main.received.size(), 1u);
    EXPECT_EQ(main.received[0].first, 0x04C9u);
    EXPECT_EQ(main.received[0].second, QStringLiteral("M7310"));
    // The module never closes its own frame.
    EXPECT_EQ(docTemplate->Documents().size(), 1);
}

// The first check compares addresses, not text. The close request is posted with only a pointer in
// wParam, so the name must still be valid when the message is delivered later.
TEST_F(ModuleEntry, TheCloseRequestCarriesOneStaticName)
{
    EXPECT_EQ(M7310::ModuleName(), M7310::ModuleName());
    EXPECT_EQ(QString::fromUtf16(M7310::ModuleName()), QStringLiteral("M7310"));
}

TEST_F(ModuleEntry, TheEmptyScreenDisablesOnlyTheCommandsOfAnOpenEmployee)
{
    RecordingMainFrame main;
    M7310::CreateDocTemplate(Platform::RuntimeClass::Of<FrameA>(), nullptr, nullptr)
        ->OpenDocumentFile();
    QCoreApplication::sendPostedEvents(); // the initial load
    const QList<uint> disabled = {M7310::ID_FILE_REGIST,
                                  M7310::ID_FILE_REGIST_AS,
                                  M7310::ID_EDIT_DEL,
                                  M7310::ID_MOD_CODE,
                                  M7310::ID_COPY_MASTER};
    // Walks the whole command table, so an entry outside the list of five must come out enabled.
    // The id is printed on failure.
    for (const M7310::CommandEntry &entry : M7310::CommandTable()) {
        Platform::CommandState state(entry.id);
        main.OnUpdateCmdUI(state);
        EXPECT_EQ(state.IsEnabled(), !disabled.contains(entry.id)) << entry.id;
    }
}

} // namespace

#include "tst_moduleentry.moc"
