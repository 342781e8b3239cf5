#include "view/m7310view.h"

#include "settings/initcfgmanager.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "pages/m7310page.h"
#include "platform/childframe.h"
#include "platform/mainframe.h"
#include "record/m7310doc.h"
#include "suite/components/componentfactory.h"
#include "controls/tabctrlex.h"
#include "suite/controls/qmxedit.h"
#include "suite/controls/qmxtbl2.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/dialogs/qmxmaster2.h"
#include "suite/schema/comerror.h"
#include "suite/tools/qmxtools.h"
#include "view/eratablecheck.h"
#include "view/viewrules.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QSysInfo>

using namespace M7310;

namespace {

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

} // namespace

CM7310View::PartMakers CM7310View::SetPartMakers(PartMakers makers)
{
    PartMakers previous = partMakers();
    partMakers() = std::move(makers);
    return previous;
}

CM7310View::UnitMeasure CM7310View::SetUnitMeasure(UnitMeasure measure)
{
    UnitMeasure previous = unitMeasure();
    unitMeasure() = std::move(measure);
    return previous;
}

CM7310View::CM7310View()
    : m_classification(employeeClassification())
    , m_computerName(QSysInfo::machineHostName().left(15))
{
    setObjectName(QStringLiteral("M7310View"));
    Form()->installEventFilter(this);
    registerCommands();
}

CM7310View::~CM7310View()
{
    qApp->removeEventFilter(this);
    // The window goes: the usage log hears that the screen closed.
    try {
        ComponentFactory::Current().CreateUsageLog()->LogEvent(35,
                                                               m_computerName,
                                                               QString::fromUtf16(ModuleName()),
                                                               999,
                                                               0);
    } catch (const ComError &error) {
        ComErrorBox(nullptr, error);
    }
    if (m_document && m_document->GetView() == this)
        m_document->SetView(nullptr);
    m_employeeList.reset();
    m_master2.reset();
    if (m_basic) {
        try {
            m_basic->Terminate();
        } catch (const ComError &) {
            // The screen is going; nothing can be shown any more.
        }
    }
    for (IM7310Page *&page : m_pages) {
        delete page; // and the page's widget, when it was built
        page = nullptr;
    }
    m_lookup3.reset();
    m_lookup1.reset();
    m_lookup0.reset();
    m_classLookup.reset();
    m_focus.reset();
    m_settings.reset();
    m_basic.reset();
}

bool CM7310View::Guarded(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const ComError &error) {
        showComError(error);
    }
    return false;
}

void CM7310View::showComError(const ComError &error)
{
    ComErrorBox(this, error);
}

// ---- Window creation, initial update, initial load ------------------------------------

bool CM7310View::OnCreate()
{
    m_screenFont = QMX88Profile::GetDialogFont();
    setFont(m_screenFont);
    QSize unit;
    if (unitMeasure())
        unit = unitMeasure()(m_screenFont);
    else {
        const QFontMetrics metrics(m_screenFont);
        unit = QSize(metrics.horizontalAdvance(QStringLiteral("Ｗ")), metrics.height());
    }
    m_unitWidth = unit.width();
    m_unitHeight = unit.height();
    if (Platform::ChildFrame *frame = GetParentFrame()) {
        QStyle *style = frame->style();
        const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, frame);
        const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        frame->resize(ViewRules::FrameSize(m_unitWidth, m_unitHeight, border, caption));
    }
    logUsage(34);
    return true;
}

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

void CM7310View::failInitialUpdate(const QString &text)
{
    if (!text.isEmpty())
        ShowMessage(this, text, StyleError);
    m_closeRequested = true;
    RequestClose(this);
}

void CM7310View::OnInitialUpdate()
{
    Platform::FormView::OnInitialUpdate();
    m_document = qobject_cast<CM7310Doc *>(GetDocument());
    if (m_document)
        m_document->SetView(this);
    try {
        m_basic.reset();
        m_basic = ComponentFactory::Current().CreateBasicInfo();
    } catch (const ComError &) {
        m_basic.reset();
    }
    if (!m_basic) {
        failInitialUpdate(
            QStringLiteral("基本情報管理コンポーネントのインスタンス生成に失敗しました。"));
        return;
    }
    try {
        m_basic->Initialize(112);
        if (!createSettingsAndFocus())
            return;
        SetScrollSizes(QSize(53 * m_unitWidth, 46 * m_unitHeight),
                       QSize(),
                       QSize(m_unitWidth, m_unitHeight));
        m_pages = M7310ViewPages::CreatePages({*m_focus, *m_settings, m_screenFont, *this, Form()},
                                              [this](int key, QWidget *page) {
                                                  adoptPage(key, page);
                                              });
        createControls();
        setUpFirstTime();
        layoutControls(true);
        ShowFocusPage(0);
        if (Platform::MainFrame *main = Platform::MainFrame::Of(this))
            main->SetMessagePanes(1);
        sendFontToChildren();
        const QString status = m_basic->GetStatusText();
        if (!status.isEmpty()) {
            failInitialUpdate(status);
            return;
        }
        if (m_document)
            m_document->SetOrder(m_settings->L1Order,
                                 qint16(m_settings->L1TitleId),
                                 m_settings->EmpOrder);
        qApp->installEventFilter(this);
        Platform::postMessage(this, UM_INITIAL_LOAD);
    } catch (const ComError &error) {
        QString status;
        try {
            status = m_basic->GetStatusText();
        } catch (const ComError &again) {
            status = ComErrorText(again);
        }
        // A ready component has no status text: the error itself tells what went wrong.
        failInitialUpdate(status.isEmpty() ? ComErrorText(error) : status);
    }
}

// False when either part cannot be created (the user has been told). A component error
// goes to the caller.
bool CM7310View::createSettingsAndFocus()
{
    const PartMakers &makers = partMakers();
    m_focus.reset();
    m_settings.reset();
    try {
        m_settings = makers.settings
                         ? makers.settings(QString::fromUtf16(ModuleName()))
                         : std::make_unique<CInitCfgManager>(QString::fromUtf16(ModuleName()));
    } catch (const ComError &) {
        throw;
    } catch (const std::exception &) {
        m_settings.reset();
    }
    if (!m_settings) {
        failInitialUpdate(QStringLiteral("初期設定制御クラスのインスタンス生成に失敗しました。"));
        return false;
    }
    try {
        m_focus = makers.focus ? makers.focus(*m_settings, *this)
                               : std::make_unique<CFocusDirector>(*m_settings, *this);
    } catch (const ComError &) {
        throw;
    } catch (const std::exception &) {
        m_focus.reset();
    }
    if (!m_focus) {
        failInitialUpdate(QStringLiteral("フォーカス制御クラスのインスタンス生成に失敗しました。"));
        return false;
    }
    return true;
}

Platform::LRESULT CM7310View::onInitialLoad()
{
    if (!m_document)
        return -1;
    const qint32 date = std::max(QmxTools::Today(), m_document->GetEarliestDate());
    if (!m_document->SetReferenceDate(date)) {
        ShowMessage(this, ResourceText(895), StyleNotice);
        m_closeRequested = true;
        RequestClose(this);
        return -1;
    }
    showReferenceDate(true, date);
    applyMode(CM7310Doc::ModeEmpty);
    applySettings(true, date);
    prepareLookups(0xFFFF);
    m_initialised = true;
    OnClassificationEntered();
    // Told once here, and again only when a registration is refused for it.
    if (EraTableCheck::Unusable(DateForm()))
        ShowMessage(this, EraTableCheck::UnusableText(), StyleError);
    return 0;
}

// ---- Window messages --------------------------------------------------------------------

bool CM7310View::OnWindowMessage(Platform::WindowMessage &message)
{
    bool handled = false;
    if (!Guarded([&] { handled = handleWindowMessage(message); })) {
        message.result = -1;
        return true;
    }
    return handled || Platform::FormView::OnWindowMessage(message);
}

bool CM7310View::handleWindowMessage(Platform::WindowMessage &message)
{
    switch (message.msg) {
    case UM_INITIAL_LOAD:
        message.result = onInitialLoad();
        return true;
    case UM_ANSWERED_ZERO_1:
    case UM_ANSWERED_ZERO_2:
        message.result = 0;
        return true;
    case UM_KEY_NAVIGATE:
        message.result = KeyNavigate(message.wParam, message.lParam);
        return true;
    case UM_REF_SELECTED:
        message.result = onReferenceSelected(message);
        return true;
    case UM_REF_FOCUS_BACK:
        onReferenceFocusBack(reinterpret_cast<QWidget *>(message.wParam));
        message.result = 0;
        return true;
    case UM_EDIT_REFUSED:
        message.result = onEditRefused(int(message.wParam));
        return true;
    case UM_FOCUS_NEXT:
        onFocusNext(reinterpret_cast<QWidget *>(message.wParam));
        message.result = 0;
        return true;
    case UM_BUTTON_FOCUS:
        onButtonFocus(reinterpret_cast<QWidget *>(message.wParam), int(message.lParam));
        message.result = 0;
        return true;
    default:
        return false;
    }
}

bool CM7310View::OnCmdMsg(uint id)
{
    if (!HasHandler(id))
        return false;
    bool handled = true;
    Guarded([&] { handled = Platform::FormView::OnCmdMsg(id); });
    UpdateCommandButtons();
    return handled;
}

void CM7310View::onFocusNext(QWidget *control)
{
    if (m_focus && control)
        m_focus->MoveFocus(control, false);
}

void CM7310View::onButtonFocus(QWidget *button, int textId)
{
    SetStatusText(textId, QString());
    ScrollIntoView(button);
}

// ---- Key routing before dispatch ---------------------------------------------------------

bool CM7310View::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Form()) {
        // The controls on the form send their messages to their parent: the view answers.
        if (Platform::WindowMessage *message = Platform::asWindowMessage(event)) {
            OnWindowMessage(*message);
            return true;
        }
        return false;
    }
    if (watched == m_history && event->type() == QEvent::FocusIn) {
        SetStatusText(2765, QString());
        ScrollIntoView(m_history);
    }
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        m_navigationKey = key->key();
        m_navigationShift = key->modifiers() & Qt::ShiftModifier;
        if (isAncestorOf(static_cast<QWidget *>(watched)) && routeKey(watched, key))
            return true;
    }
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && isAncestorOf(static_cast<QWidget *>(watched))) {
        // Ctrl+Tab switches pages here, not the frame's windows.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
    }
    return Platform::FormView::eventFilter(watched, event);
}

namespace {

// The suite's controls offer their keys to the view themselves (UM_KEY_NAVIGATE).
bool offersOwnKeys(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const CQmxEdit *>(w) || qobject_cast<const CQmxTbl2 *>(w))
            return true;
        if (qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractButton *>(w))
            return false;
    }
    return false;
}

} // namespace

bool CM7310View::routeKey(QObject *receiver, QKeyEvent *key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if ((!enter && !tab) || !m_focus)
        return false;
    auto *focused = qobject_cast<QWidget *>(receiver);
    if (!focused || !focused->isEnabled())
        return false;
    const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    if (m_history && (focused == m_history || m_history->isAncestorOf(focused))) {
        if (m_history->view() && m_history->view()->isVisible())
            return false; // the open drop-down takes its own Enter
        if (shift)
            QMetaObject::invokeMethod(
                m_code,
                [code = QPointer<QWidget>(m_code)] {
                    if (code)
                        code->setFocus(Qt::BacktabFocusReason);
                },
                Qt::QueuedConnection);
        else
            m_focus->MoveFocus(m_code, false);
        return true;
    }
    if (tab && (key->modifiers() & Qt::ControlModifier)) {
        for (QWidget *w = focused; w && w != this; w = w->parentWidget()) {
            for (int k = 0; k < M7310ViewPages::PageCount; ++k) {
                if (w == pageWidget(k))
                    return m_focus->MoveToPage(k, shift);
            }
        }
        return false;
    }
    if (offersOwnKeys(focused))
        return false;
    QWidget *parent = focused->parentWidget();
    const int shown = m_tab ? m_tab->GetSelectedKey() : -1;
    if (parent == Form() || parent == this || (shown >= 0 && parent == pageWidget(shown)))
        return m_focus->MoveFocus(focused, shift);
    return false;
}
