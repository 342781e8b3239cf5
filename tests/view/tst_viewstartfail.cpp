// The screen's start-up failures over the demo company: each is told with its own text and
// style, and every one but the usage log's ends in the module's close request.
#include "tests/view/viewfixture.h"

#include "module/commonservices.h"
#include "suite/schema/comerror.h"
#include "tests/common/delegatingfactory.h"

#include <QEventLoop>

#include <new>

namespace {

using QmxTest::DelegatingBasicInfo;
using QmxTest::DelegatingFactory;

// Each value makes the start fail at one point. FaultyFactory acts on the component faults,
// StartFailure::arm on those of settings, focus, status text and reference date;
// ComponentErrorWithStatus needs both.
enum class Fault {
    BasicInfoMissing,
    SettingsMissing,
    FocusMissing,
    StatusText,
    ComponentErrorWithStatus,
    ComponentErrorWithoutStatus,
    ReferenceDateRefused,
    UsageLogFails,
};

// Three different texts, so that the box shows which source it was filled from: the stored
// setting, the failed Initialize or the usage log.
const char16_t StatusTextOfTheArea[] = u"データ領域は別の端末で更新処理中です。";
const char16_t InitializeFailure[] = u"基本情報を読み込めません。";
const char16_t UsageLogFailure[] = u"利用履歴を書き込めません。";

ComError failure(const char16_t *description)
{
    return ComError(ComCode::E_FAIL, QStringLiteral("IBasicInfo"), QString::fromUtf16(description));
}

// The component is created normally and passes its calls on to the real one; only Initialize
// throws.
class FailingInitialize : public DelegatingBasicInfo
{
public:
    using DelegatingBasicInfo::DelegatingBasicInfo;
    void Initialize(qint32) override { throw failure(InitializeFailure); }
};

class FailingUsageLog : public IUsageLog
{
public:
    void LogEvent(qint32, const QString &, const QString &, qint32, qint32) override
    {
        throw ComError(ComCode::E_FAIL,
                       QStringLiteral("IUsageLog"),
                       QString::fromUtf16(UsageLogFailure));
    }
};

// The demo company's components with one of them failing as the fault asks.
class FaultyFactory : public DelegatingFactory
{
public:
    FaultyFactory(ComponentFactory &real, Fault fault)
        : DelegatingFactory(real)
        , m_fault(fault)
    {}
    std::unique_ptr<IBasicInfo> CreateBasicInfo() override
    {
        // The two component error faults are alike here. They differ in the database, where arm()
        // stores a status text for one of them.
        switch (m_fault) {
        case Fault::BasicInfoMissing:
            // Thrown at creation, before there is anything to initialize. The box is expected to
            // show the screen's own text and not this description.
            throw ComError(ComCode::E_NOINTERFACE,
                           QStringLiteral("IBasicInfo"),
                           QStringLiteral("クラスが登録されていません。"));
        case Fault::ComponentErrorWithStatus:
        case Fault::ComponentErrorWithoutStatus:
            return std::make_unique<FailingInitialize>(m_real.CreateBasicInfo());
        default:
            return m_real.CreateBasicInfo();
        }
    }
    std::unique_ptr<IUsageLog> CreateUsageLog() override
    {
        // The failing log throws on every event, so it serves for a failure on opening as well as
        // on closing.
        if (m_fault == Fault::UsageLogFails)
            return std::make_unique<FailingUsageLog>();
        return m_real.CreateUsageLog();
    }

private:
    Fault m_fault;
};

// One start-up failure and what must be seen of it. resourceId is read only when text is null; the
// other rows leave it 0.
struct FailureRow
{
    const char *name;
    Fault fault;
    const char16_t *text; // null: resource text
    int resourceId;
    unsigned style;
    bool closes;
};

class StartFailure
    : public QmxTest::ViewTest
    , public ::testing::WithParamInterface<FailureRow>
{
protected:
    // The order matters: arm() works on the prepared area, and its factory, part makers and
    // database changes must be in place before the screen starts.
    void SetUp() override
    {
        prepare();
        arm(GetParam().fault);
        openScreen();
        flush();
    }
    // Takes things down in the reverse order. The screen goes first, while the faulty factory is
    // still there, because closing it writes to the usage log once more.
    void TearDown() override
    {
        boxes->clear();
        docTemplate.reset();
        // Objects given to deleteLater wait for the event loop, which does not run here, so their
        // deletion is forced before the factory goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The scope refers to the factory and therefore has to end first.
        m_scope.reset();
        m_factory.reset();
        // The makers are static to the view class; left in place they would also act on screens
        // opened by later tests.
        CM7310View::SetPartMakers(m_previousMakers);
        close();
    }

    void arm(Fault fault)
    {
        m_factory = std::make_unique<FaultyFactory>(area->factory(), fault);
        m_scope = std::make_unique<ScopedComponentFactory>(*m_factory);
        CM7310View::PartMakers makers;
        switch (fault) {
        case Fault::SettingsMissing:
            // The settings maker returns null while the focus maker below throws, so both ways of
            // failing to make a part are covered.
            makers.settings = [](const QString &) { return std::unique_ptr<CInitCfgManager>(); };
            break;
        case Fault::FocusMissing:
            // The return type has to be written out: a body that only throws would be deduced as
            // void and would not fit the maker.
            makers.focus = [](CInitCfgManager &, IFocusView &) -> std::unique_ptr<CFocusDirector> {
                throw std::bad_alloc();
            };
            break;
        case Fault::StatusText:
        case Fault::ComponentErrorWithStatus:
            // Both faults need the stored text. For ComponentErrorWithStatus the factory also
            // makes Initialize throw, and the stored text must win over the error's own
            // description.
            MasterWriter(area->databasePath())
                .SetSetting(QStringLiteral("StatusText"),
                            Variant(QString::fromUtf16(StatusTextOfTheArea)));
            break;
        case Fault::ReferenceDateRefused:
            // The employee codes have no digits any more from long before today on.
            changeData("UPDATE CodeSetting SET EndDate = 20000101"
                       " WHERE SettingKind = 1 AND Classification = '130'");
            break;
        default:
            break;
        }
        // Set for every fault, with empty makers where no part is to fail. The former ones are
        // kept for TearDown.
        m_previousMakers = CM7310View::SetPartMakers(makers);
    }

    // Declared ahead of the scope, so that the factory outlives it also when the members are
    // destroyed without TearDown.
    std::unique_ptr<FaultyFactory> m_factory;
    std::unique_ptr<ScopedComponentFactory> m_scope;
    CM7310View::PartMakers m_previousMakers;
};

TEST_P(StartFailure, IsToldWithItsTextAndStyle)
{
    const FailureRow row = GetParam();
    const QString expected = row.text ? QString::fromUtf16(row.text)
                                      : M7310::ResourceText(row.resourceId);
    // A failure is told once: a second box from a later step of the start fails here, and the
    // joined texts show which boxes came.
    ASSERT_EQ(boxes->count(), 1) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(boxes->last().text, expected);
    EXPECT_EQ(boxes->last().style, row.style);
    EXPECT_EQ(boxes->last().caption, QStringLiteral("従業員の登録"));
    EXPECT_TRUE(view->IsReady()); // a host waiting for the screen goes on
    EXPECT_EQ(closeRequests->count(), row.closes ? 1 : 0);
    if (!row.closes) {
        // The screen opens all the same, ready for a code.
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEmpty);
        EXPECT_TRUE(code()->isEnabled());
        // Typing a code proves that the screen works after the failed log entry and does not
        // merely look enabled.
        typeCode(QStringLiteral("000003"));
        EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows,
    StartFailure,
    ::testing::Values(
        FailureRow{"BasicInformationComponent",
                   Fault::BasicInfoMissing,
                   u"基本情報管理コンポーネントのインスタンス生成に失敗しました。",
                   0,
                   48,
                   true},
        FailureRow{"SettingsManager",
                   Fault::SettingsMissing,
                   u"初期設定制御クラスのインスタンス生成に失敗しました。",
                   0,
                   48,
                   true},
        FailureRow{"FocusDirector",
                   Fault::FocusMissing,
                   u"フォーカス制御クラスのインスタンス生成に失敗しました。",
                   0,
                   48,
                   true},
        FailureRow{"StatusText", Fault::StatusText, StatusTextOfTheArea, 0, 48, true},
        FailureRow{"ComponentErrorShowsTheStatusText",
                   Fault::ComponentErrorWithStatus,
                   StatusTextOfTheArea,
                   0,
                   48,
                   true},
        // Without a status text the error's own description is told, not an empty box.
        FailureRow{"ComponentErrorWithoutStatusText",
                   Fault::ComponentErrorWithoutStatus,
                   InitializeFailure,
                   0,
                   48,
                   true},
        FailureRow{"ReferenceDateRefused", Fault::ReferenceDateRefused, nullptr, 895, 64, true},
        FailureRow{"UsageLogOnOpening", Fault::UsageLogFails, UsageLogFailure, 0, 48, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The usage log failing when the screen closes: the component error box, owned by no
// window (the screen is going), blocks the whole program.
using QmxTest::ViewTest;

// The faulty factory comes in only after the fixture has opened the screen, so the entry on
// opening succeeds and the one on closing is the first to fail.
TEST_F(ViewTest, UsageLogErrorOnClosingIsShown)
{
    FaultyFactory factory(area->factory(), Fault::UsageLogFails);
    ScopedComponentFactory scope(factory);
    boxes->clear();
    // Dropping the template closes the screen, and the forced deferred deletion completes that
    // before the boxes are counted.
    docTemplate.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QString::fromUtf16(UsageLogFailure));
    // The same failure on opening has the plain style 48; here the task-modal flag is added
    // because no owner window is left to block.
    EXPECT_EQ(boxes->last().style, 48u | Platform::MB_TASKMODAL);
}

// The real log's row of the opening is written by its own thread: a row it cannot write is told
// afterwards with the component error box over the screen, which stays open and ready.
TEST_F(ViewTest, AUsageLogRowThatCannotBeWrittenIsToldOverTheOpenScreen)
{
    docTemplate.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    changeData("ALTER TABLE UsageLog RENAME TO UsageLogAside");
    boxes->clear();
    openScreen();
    // The failure comes as an event; the bound only keeps a broken build from hanging.
    for (int i = 0; i < 1000 && boxes->count() == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("UsageLog")))
        << boxes->last().text.toStdString();
    EXPECT_EQ(boxes->last().style, 48u);
    EXPECT_EQ(boxes->last().caption, QStringLiteral("従業員の登録"));
    EXPECT_TRUE(view->IsReady());
    EXPECT_EQ(closeRequests->count(), 0);
    typeCode(QStringLiteral("000003"));
    EXPECT_EQ(document->GetMode(), CM7310Doc::ModeEdit);
    changeData("ALTER TABLE UsageLogAside RENAME TO UsageLog");
}

} // namespace
