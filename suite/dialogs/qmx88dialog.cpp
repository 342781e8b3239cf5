/*
 * Gives the suite's dialogs their common keyboard handling, hint line and context help. DoModal or
 * the first show runs OnInitDialog once. While the dialog is shown, an application-wide event
 * filter sees keys before the focused control does and turns them into OnOK, OnCancel, help, a
 * page switch or a focus move. Hint and help texts are stored as dynamic properties on the
 * controls and searched for upwards through the parents, so a text set on a container serves the
 * controls inside it.
 */
#include "suite/dialogs/qmx88dlg.h"

#include "platform/accessiblenames.h"
#include "platform/modalservice.h"
#include "platform/unitsize.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxcontrols.h"
#include "suite/dialogs/dialogsupport.h"
#include "suite/dialogs/qmx88profile.h"
#include "suite/resources/q88resource.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {

constexpr char HintProperty[] = "qmxHint";
constexpr char HelpProperty[] = "qmxHelp";

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Ctrl+Break can arrive as Pause or as Cancel, so both count, but only with Ctrl held. Esc counts
// with whatever modifiers.
bool isCancelKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Escape
           || ((key->key() == Qt::Key_Pause || key->key() == Qt::Key_Cancel)
               && (key->modifiers() & Qt::ControlModifier));
}

// The nearest text stored under `property` from the widget up to (not beyond) the window.
QString inherited(QWidget *widget, const char *property)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(property);
        // Only an unset property is invalid. An empty string is a valid value: it ends the search
        // and so hides a parent's text.
        if (value.isValid())
            return value.toString();
        if (w->isWindow())
            break;
    }
    return QString();
}

} // namespace

CQMX88Dialog::CQMX88Dialog(QWidget *parent, int templateId)
    : QDialog(parent)
    , m_templateId(templateId)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("IDC_BODY"));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("IDC_HINT"));
    m_hint->setWordWrap(true);
    // Room for two lines, so a hint that wraps once does not change the layout.
    m_hint->setMinimumHeight(m_hint->fontMetrics().height() * 2);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_hint->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(m_body, 1);
    layout->addWidget(line);
    layout->addWidget(m_hint);
    applyFont();
    // The signal reports focus changes of the whole application, so the slot has to sort out other
    // windows itself.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        focusChanged(now);
    });
}

CQMX88Dialog::~CQMX88Dialog()
{
    // For a dialog destroyed while still shown: once this destructor has run, a hide event no
    // longer reaches the override below.
    if (m_filtering)
        qApp->removeEventFilter(this);
}

void CQMX88Dialog::SetFontInfo(const CDlgFontInfo &info)
{
    m_fontInfo = info;
    applyFont();
    m_hint->setVisible(info.hintLineId != 0 || !m_hintText.isEmpty());
    setWindowFlag(Qt::WindowContextHelpButtonHint, info.contextHelp != 0);
}

// The suite's font unless the caller hands a font of its own.
void CQMX88Dialog::applyFont()
{
    if (!m_fontInfo.applyFont)
        return;
    // A font equal to a default QFont counts as not given, even when the caller set it on purpose.
    setFont(m_fontInfo.font == QFont() ? QMX88Profile::GetDialogFont() : m_fontInfo.font);
}

int CQMX88Dialog::DoModal()
{
    // Fills the controls before the modal run starts. The call in showEvent then finds the work
    // done and returns.
    initialiseOnce();
    return Platform::runModal(*this);
}

void CQMX88Dialog::EndDialog(int result)
{
    done(result);
}

void CQMX88Dialog::SetOkButton(QAbstractButton *button)
{
    m_ok = button;
}

int CQMX88Dialog::runWithHintLine()
{
    CDlgFontInfo info;
    info.templateId = m_templateId;
    info.applyFont = 1;
    info.hintLineId = HintLineId;
    info.reserved = 0;
    info.contextHelp = 1;
    SetFontInfo(info);
    return DoModal();
}

void CQMX88Dialog::addOkCancelRow(QBoxLayout *layout, CQmxButton **ok, CQmxButton **cancel)
{
    CQmxButton *okButton = nullptr;
    CQmxButton *cancelButton = nullptr;
    layout->addLayout(DialogSupport::OkCancelRow(Body(), &okButton, &cancelButton));
    SetOkButton(okButton);
    SetCancelButton(cancelButton);
    // The click goes through the virtual OnOK, as Enter does in handleKey, so an override in a
    // derived dialog serves both.
    connect(okButton, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });
    if (ok)
        *ok = okButton;
    if (cancel)
        *cancel = cancelButton;
}

void CQMX88Dialog::SetCancelButton(QAbstractButton *button)
{
    m_cancel = button;
}

void CQMX88Dialog::SetHintText(const QString &text)
{
    m_hintText = text;
    m_hint->setVisible(true);
    // Refreshes through the focus logic, so a focused control with a hint of its own keeps it on
    // display.
    focusChanged(focusWidget());
    if (m_hint->text().isEmpty())
        m_hint->setText(text);
}

void CQMX88Dialog::SetControlHint(QWidget *control, const QString &text)
{
    if (control)
        control->setProperty(HintProperty, text);
}

void CQMX88Dialog::SetContextHelp(QWidget *control, int textId)
{
    SetContextHelp(control, Q88Resource::Text(textId));
}

void CQMX88Dialog::SetContextHelp(QWidget *control, const QString &text)
{
    if (!control)
        return;
    control->setProperty(HelpProperty, text);
    // Qt's own help mode, started from the caption button, reads this text; F1 reads the property
    // above.
    control->setWhatsThis(text);
}

QString CQMX88Dialog::ContextHelpText(QWidget *control) const
{
    return control ? inherited(control, HelpProperty) : QString();
}

bool CQMX88Dialog::ShowContextHelp(QWidget *control)
{
    const QString text = ContextHelpText(control);
    // A null control has an empty text, so it is not dereferenced below.
    if (!text.isEmpty() && m_fontInfo.contextHelp) {
        // Bottom centre of the control: for one 80 wide and 24 high, the point (40, 24).
        const QPoint at = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
        QWhatsThis::showText(at, text, control);
        Q_EMIT contextHelpShown(control, text);
    }
    return true;
}

int CQMX88Dialog::UnitWidth() const
{
    return Platform::unitSize(fontMetrics()).width();
}

int CQMX88Dialog::UnitHeight() const
{
    return Platform::unitSize(fontMetrics()).height();
}

bool CQMX88Dialog::OnInitDialog()
{
    return true;
}

void CQMX88Dialog::OnOK()
{
    EndDialog(QDialog::Accepted);
}

void CQMX88Dialog::OnCancel()
{
    // Qt's own Rejected is 0, so a caller that compares with it would miss a cancel.
    EndDialog(2); // IDCANCEL
}

void CQMX88Dialog::initialiseOnce()
{
    if (m_initialised)
        return;
    // Set before the call, so that a show triggered from within OnInitDialog does not run it a
    // second time.
    m_initialised = true;
    OnInitDialog();
    // Focus may have been set before OnInitDialog stored the hints, so the line is brought up to
    // date here.
    focusChanged(focusWidget());
}

void CQMX88Dialog::showEvent(QShowEvent *event)
{
    initialiseOnce();
    if (!m_filtering) {
        // Keys reach the dialog before its controls, as a message pre-translation would.
        qApp->installEventFilter(this);
        m_filtering = true;
    }
    QDialog::showEvent(event);
    // Comes after initialiseOnce, so controls made in OnInitDialog are covered too.
    Platform::nameUnnamedControls(this);
}

void CQMX88Dialog::hideEvent(QHideEvent *event)
{
    if (m_filtering) {
        qApp->removeEventFilter(this);
        m_filtering = false;
    }
    QDialog::hideEvent(event);
}

void CQMX88Dialog::reject()
{
    // Qt calls reject when the window is closed. Passing it to OnCancel gives the same result and
    // the same overrides as the button; an OnCancel that called reject would recurse without end.
    OnCancel();
}

namespace {

// Ctrl+Tab or Ctrl+Shift+Tab; 0 for any other key.
int pageSwitchDirection(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier)))
        return 0;
    // Shift+Tab may arrive as Backtab or as Tab with Shift; both mean backward.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (mods & Qt::ShiftModifier)))
        return -1;
    return key->key() == Qt::Key_Tab ? 1 : 0;
}

} // namespace

bool CQMX88Dialog::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    // Qt sends ShortcutOverride ahead of the key press. Both are claimed, but the page is switched
    // on the press alone, so one keystroke moves one page.
    if ((press || event->type() == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        auto *key = static_cast<QKeyEvent *>(event);
        // A key that a control ignores is offered to its parents and passes this filter again.
        // Testing for the focus widget handles it only once.
        if (widget->window() == this && widget == focusWidget()) {
            if (const int direction = pageSwitchDirection(key); direction && takesPageKeys()) {
                event->accept(); // an override taken here is no shortcut of anyone else
                if (press)
                    switchPage(direction < 0);
                return true;
            }
            if (press && handleKey(widget, key))
                return true;
            // A shortcut would have taken a mnemonic before the key arrived: not text either.
            if (press && QmxControls::isMnemonicKey(*key) && qobject_cast<QLineEdit *>(widget))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Enter on OK confirms, on Cancel cancels, elsewhere moves on; Esc cancels; F1 helps.
bool CQMX88Dialog::handleKey(QWidget *focus, QKeyEvent *key)
{
    if (isCancelKey(key)) {
        // Only a disabled Cancel button blocks cancelling; with no button set, OnCancel still
        // runs. The key is consumed in each case.
        if (!m_cancel || m_cancel->isEnabled())
            OnCancel();
        return true;
    }
    if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier) {
        return ShowContextHelp(focus);
    }
    if (!isEnter(key) || !focus->isEnabled())
        return false;
    // Keypad Enter carries the keypad modifier, which would otherwise make it fail the comparison
    // with NoModifier.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // The buttons are tested before the modifiers, so Ctrl+Enter on OK confirms too, while on
    // another control it is left to that control.
    if (focus == m_ok) {
        OnOK();
    } else if (focus == m_cancel) {
        OnCancel();
    } else if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) {
        focusNextPrevChild(mods != Qt::ShiftModifier);
    } else {
        return false;
    }
    return true;
}

void CQMX88Dialog::focusChanged(QWidget *now)
{
    if (!now || now->window() != this) {
        // With no focus in the application the dialog's own hint returns. Focus in another window
        // leaves the line as it is.
        if (!now)
            m_hint->setText(m_hintText);
        return;
    }
    const QString hint = inherited(now, HintProperty);
    m_hint->setText(hint.isEmpty() ? m_hintText : hint);
}
