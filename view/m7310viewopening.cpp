// The screen's opening: window creation, initial update, initial load.
#include "view/m7310view.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/moduletexts.h"
#include "module/payrollbinding.h"
#include "module/screenids.h"
#include "pages/focusdirector.h"
#include "platform/childframe.h"
#include "platform/mainframe.h"
#include "platform/unitsize.h"
#include "record/m7310doc.h"
#include "settings/initcfgmanager.h"
#include "suite/components/componentfactory.h"
#include "suite/components/interfaces.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/eratablecheck.h"
#include "view/viewcodeentry.h"
#include "view/viewheader.h"
#include "view/viewlookups.h"
#include "view/viewpageservices.h"
#include "view/viewpagestack.h"
#include "view/viewrules.h"
#include "view/viewstates.h"

#include <QApplication>
#include <QStyle>

using namespace M7310;

namespace {

// A static inside a function exists from its first use, whatever the order in which other static
// objects are set up. While it is empty, OnCreate measures with Platform::unitSize.
CM7310View::UnitMeasure &unitMeasure()
{
    static CM7310View::UnitMeasure measure;
    return measure;
}

CM7310View::PartMakers &partMakers()
{
    static CM7310View::PartMakers makers;
    return makers;
}

// A part the maker makes; a component error goes on, any other failure stands for no part.
template<typename Make>
auto makePart(const Make &make) -> decltype(make())
{
    // ComError has its own handler in front, so it reaches the caller even if the second handler
    // would match it too. OnInitialUpdate turns it into the component's status text, while a null
    // part gets a message of its own.
    try {
        return make();
    } catch (const ComError &) {
        throw;
    } catch (const std::exception &) {
        return nullptr;
    }
}

} // namespace

// The makers are shared by all views and read in createSettingsAndFocus, so they must be set
// before a view's OnInitialUpdate to have an effect on it.
CM7310View::PartMakers CM7310View::SetPartMakers(PartMakers makers)
{
    PartMakers previous = partMakers();
    partMakers() = std::move(makers);
    return previous;
}

// The measure is read once per view, in OnCreate; a view already created keeps the unit it has.
CM7310View::UnitMeasure CM7310View::SetUnitMeasure(UnitMeasure measure)
{
    UnitMeasure previous = unitMeasure();
    unitMeasure() = std::move(measure);
    return previous;
}

// Fixes the font and the unit first, because the frame size here and later the scroll sizes and
// the whole layout are computed from them. Without a parent frame only the resizing is skipped.
bool CM7310View::OnCreate()
{
    m_parts.font = QMX88Profile::GetDialogFont();
    setFont(m_parts.font);
    QSize unit;
    if (unitMeasure())
        unit = unitMeasure()(m_parts.font);
    else
        unit = Platform::unitSize(m_parts.font);
    m_parts.unit = unit;
    if (Platform::ChildFrame *frame = GetParentFrame()) {
        QStyle *style = frame->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
        const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        frame->resize(ViewRules::FrameSize(unit.width(), unit.height(), border, caption));
    }
    logUsage(34);
    return true;
}

// Runs guarded, so a component error while logging is shown to the user but does not stop the
// window from being created.
void CM7310View::logUsage(int event)
{
    Guarded([&] {
        ComponentFactory::Current().CreateUsageLog()->LogEvent(event,
                                                               m_computerName,
                                                               QString::fromUtf16(ModuleName()),
                                                               999,
                                                               0);
    });
}

// Ends an opening that cannot go on. An empty text closes without a message. m_closeRequested is
// set before the close is requested, so IsReady answers true from then on and whoever waits for
// the screen does not wait for a load that will not come.
void CM7310View::failInitialUpdate(const QString &text)
{
    if (!text.isEmpty())
        ShowMessage(this, text, StyleError);
    m_closeRequested = true;
    RequestClose(this);
}

// Builds the screen in the order of its dependencies: document, basic component, settings and
// focus director, then the controls. Every failure ends in failInitialUpdate, and the initial load
// is only posted when all steps went through.
void CM7310View::OnInitialUpdate()
{
    Platform::FormView::OnInitialUpdate();
    m_parts.document = qobject_cast<CM7310Doc *>(GetDocument());
    if (m_parts.document)
        m_parts.document->SetView(this);
    if (!createBasicInfo())
        return;
    try {
        m_basic->Initialize(112);
        // A false answer means the user has been told and the close requested, so nothing more is
        // reported here.
        if (!createSettingsAndFocus())
            return;
        const QSize unit = m_parts.unit;
        // The scroll area is 53 units wide and 46 high: a unit of 10 by 20 pixels gives 530 by
        // 920.
        SetScrollSizes(QSize(53 * unit.width(), 46 * unit.height()), QSize(), unit);
        createScreen();
        if (Platform::MainFrame *main = Platform::MainFrame::Of(this))
            main->SetMessagePanes(1);
        sendFontToChildren();
        // The component can also report trouble without throwing, so a status text that is not
        // empty counts as a failure here.
        const QString status = m_basic->GetStatusText();
        if (!status.isEmpty()) {
            failInitialUpdate(status);
            return;
        }
        if (CM7310Doc *document = m_parts.document)
            document->SetOrder(m_settings->L1Order,
                               qint16(m_settings->L1TitleId),
                               m_settings->EmpOrder);
        // Installed only after the last early return, so a screen that failed to open does not
        // filter the application's events.
        qApp->installEventFilter(this);
        // Posted rather than called, so the load starts from the message loop after this initial
        // update has returned.
        Platform::postMessage(this, UM_INITIAL_LOAD);
    } catch (const ComError &error) {
        failInitialUpdate(error);
    }
}

// False when the component cannot be created (the user has been told).
bool CM7310View::createBasicInfo()
{
    // A thrown component error and a null answer end alike, with an empty m_basic and one message.
    try {
        m_basic.reset();
        m_basic = ComponentFactory::Current().CreateBasicInfo();
    } catch (const ComError &) {
        m_basic.reset();
    }
    m_parts.basic = m_basic.get();
    if (!m_basic) {
        failInitialUpdate(ModuleText(ModuleTextId::BasicInfoNotCreated));
        return false;
    }
    return true;
}

// Called only after createBasicInfo has succeeded, so m_basic is set. Asking for the status can
// itself fail with a component error; the text of that second error is then shown in place of the
// first.
void CM7310View::failInitialUpdate(const ComError &error)
{
    QString status;
    try {
        status = m_basic->GetStatusText();
    } catch (const ComError &again) {
        status = ComErrorText(again);
    }
    // A ready component has no status text: the error itself tells what went wrong.
    failInitialUpdate(status.isEmpty() ? ComErrorText(error) : status);
}

// False when either part cannot be created (the user has been told). A component error
// goes to the caller.
bool CM7310View::createSettingsAndFocus()
{
    // The old parts go first, the director before the settings, because the director was made with
    // a reference to them. The pointers in m_parts are cleared before that, so they do not point
    // at ended objects.
    const PartMakers &makers = partMakers();
    m_parts.focus = nullptr;
    m_parts.settings = nullptr;
    m_focus.reset();
    m_settings.reset();
    m_settings = makePart([&] {
        return makers.settings
                   ? makers.settings(QString::fromUtf16(ModuleName()))
                   : std::make_unique<CInitCfgManager>(QString::fromUtf16(ModuleName()));
    });
    m_parts.settings = m_settings.get();
    if (!m_settings) {
        failInitialUpdate(ModuleText(ModuleTextId::SettingsNotCreated));
        return false;
    }
    // The director receives the settings by reference, so they must outlive it. The order of the
    // members sees to that at the end: m_focus is declared after m_settings and so is destroyed
    // before it.
    m_focus = makePart([&] {
        return makers.focus ? makers.focus(*m_settings, *m_services)
                            : std::make_unique<CFocusDirector>(*m_settings, *m_services);
    });
    m_parts.focus = m_focus.get();
    if (!m_focus) {
        failInitialUpdate(ModuleText(ModuleTextId::FocusNotCreated));
        return false;
    }
    return true;
}

// The pages as objects, the header's controls, the tab control, their first-time set-up and
// layout; the first page is shown.
void CM7310View::createScreen()
{
    // The pages get references to the director, the settings and the services, so
    // createSettingsAndFocus must have succeeded before this runs.
    m_pages->CreatePages({*m_focus, *m_settings, m_parts.font, *m_services, Form()});
    m_header->CreateControls();
    m_pages->CreateTabControl();
    connectHeader();
    m_header->SetUpFirstTime();
    m_pages->CreateTabs();
    // The second argument is true only with a document whose reduced item set is 1; without a
    // document it is false. Tabs are removed before the layout and before the first page is shown.
    m_pages->RemoveUnavailableTabs(IsFuyoAvailable(),
                                   m_parts.document && m_parts.document->GetReducedItemSet() == 1);
    layoutControls(true);
    m_services->ShowFocusPage(0);
}

// Needs the header's controls, so it follows CreateControls. The two commits are connected without
// Guarded because ViewCodeEntry guards its component calls itself; the lookups and the period
// choice do not, and are wrapped here.
void CM7310View::connectHeader()
{
    ViewHeader *header = m_header.get();
    for (uint id : {ID_FILE_REGIST, ID_FILE_REGIST_AS, ID_EDIT_DEL})
        BindCommandButton(header->CommandButton(id), id);
    // Goes through OnCmdMsg so that the button takes the same way as the command.
    connect(header, &ViewHeader::resetClicked, this, [this] { OnCmdMsg(ID_EDIT_DEFAULT); });
    connect(header, &ViewHeader::codeCommitted, this, [this] { m_codeEntry->OnCodeEntered(); });
    connect(header, &ViewHeader::codeFocused, this, [this] {
        m_services->SetStatusText(2786, QString());
        m_services->ScrollIntoView(m_header->CodeField());
    });
    connect(header, &ViewHeader::classificationCommitted, this, [this] {
        m_codeEntry->OnClassificationEntered();
    });
    connect(header, &ViewHeader::codeLookupClicked, this, [this] {
        Guarded([this] { m_codeEntry->OnCodeLookup(); });
    });
    connect(header, &ViewHeader::classificationLookupClicked, this, [this] {
        Guarded([this] { m_codeEntry->OnClassificationLookup(); });
    });
    connect(header, &ViewHeader::periodChosen, this, [this](int index) {
        Guarded([&] { m_states->OnPeriodSelected(index); });
    });
    connect(m_pages.get(), &ViewPageStack::pageChosen, this, [this](int key) { SelectPage(key); });
}

// The tab control and the pages are placed from the same rectangle, l.tab, so both must be changed
// together.
void CM7310View::layoutControls(bool firstTime)
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QSize unit = m_parts.unit;
    const ViewRules::HeaderLayout l = ViewRules::LayoutFor(unit.width(), unit.height(), scrollBar);
    m_header->Place(firstTime, l);
    m_pages->PlaceTabControl(l.tab);
    sendFontToChildren();
    m_pages->PlacePages(l.tab);
}

// Sets the font on each descendant directly, so a child with a font of its own is changed too. A
// page built later is not among them and gets the font through its constructor.
void CM7310View::sendFontToChildren()
{
    Form()->setFont(m_parts.font);
    for (QWidget *child : Form()->findChildren<QWidget *>())
        child->setFont(m_parts.font);
    Form()->update();
}

// Gives the opened screen its date, mode, settings and lookups, then applies the classification.
// Answers 0 when loaded and -1 when there is no document or it refuses the date.
Platform::LRESULT CM7310View::onInitialLoad()
{
    CM7310Doc *document = m_parts.document;
    if (!document)
        return -1;
    // The later of the two dates is used, so the screen does not open on a date before the
    // document's earliest one.
    const qint32 date = std::max(QmxTools::Today(), document->GetEarliestDate());
    if (!document->SetReferenceDate(date)) {
        ShowMessage(this, ResourceText(895), StyleNotice);
        m_closeRequested = true;
        RequestClose(this);
        return -1;
    }
    m_states->ShowReferenceDate(true, date);
    m_states->ApplyMode(CM7310Doc::ModeEmpty);
    m_states->ApplySettings(true, date);
    m_lookups->Prepare(ViewLookups::PrepareAll);
    // Must be set before the next call: OnClassificationEntered returns at once while
    // IsInitialised is false, and the classification would not be applied at opening. The lookups
    // are prepared earlier because that call filters the employee list through them.
    m_initialised = true;
    m_codeEntry->OnClassificationEntered();
    // Told once here, and again only when a registration is refused for it.
    if (EraTableCheck::Unusable(m_services->DateForm()))
        ShowMessage(this, EraTableCheck::UnusableText(), StyleError);
    return 0;
}
