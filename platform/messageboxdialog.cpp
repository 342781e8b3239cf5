/*
 * Builds a QMessageBox from a request and turns the button that closed it back into a Win32 answer
 * id. The constructor decodes the style, adds the buttons and records each with its id; after
 * exec, answer looks the clicked button up in that record. Separately, event watches for changes
 * that can affect the size or the title and lets keepTitleWidth widen the box.
 */
#include "platform/messageboxdialog.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>
#include <QScopedValueRollback>

namespace Platform {

namespace {

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonText
{
    int id;
    const char16_t *text;
    QMessageBox::ButtonRole role;
};

// Captions as a Japanese desktop shows them, with the usual mnemonics.
const ButtonText kButtons[] = {
    {IDOK, u"OK", QMessageBox::AcceptRole},
    {IDCANCEL, u"キャンセル", QMessageBox::RejectRole},
    {IDABORT, u"中止(&A)", QMessageBox::RejectRole},
    {IDRETRY, u"再試行(&R)", QMessageBox::AcceptRole},
    {IDIGNORE, u"無視(&I)", QMessageBox::AcceptRole},
    {IDYES, u"はい(&Y)", QMessageBox::YesRole},
    {IDNO, u"いいえ(&N)", QMessageBox::NoRole},
};

} // namespace

// With a font 20 pixels high, bar is 30, so the title gets 4 * 30 + 2 * 20 = 160 pixels beyond its
// own text.
int titleBarWidth(const QString &title)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 10; // a title-bar button is about as wide as the bar is high
    return metrics.horizontalAdvance(title) + 4 * bar + 2 * metrics.height();
}

MessageBoxDialog::MessageBoxDialog(const MessageBoxRequest &request)
    : QMessageBox(request.owner)
    , m_style(decodeMessageBoxStyle(request.style))
{
    setIcon(toQtIcon(m_style.icon));
    setWindowTitle(request.caption);
    setText(request.text);
    // Without an owner there is no window to be modal to, so the box blocks the whole application.
    if (m_style.taskModal || !request.owner)
        setWindowModality(Qt::ApplicationModal);
    for (int id : m_style.buttons) {
        for (const ButtonText &b : kButtons) {
            if (b.id != id)
                continue;
            QPushButton *button = addButton(QString::fromUtf16(b.text), b.role);
            m_buttons.emplace_back(button, id);
            if (id == m_style.defaultButton)
                setDefaultButton(button);
        }
    }
    // Esc answers Cancel where there is one, else the only button (as the platform did).
    for (const auto &[button, id] : m_buttons) {
        if (id == IDCANCEL || m_buttons.size() == 1)
            setEscapeButton(button);
    }
}

int MessageBoxDialog::answer() const
{
    // clickedButton is null when no button closed the box; nothing matches then and the fallbacks
    // below decide, so an OK-only box gives IDOK.
    for (const auto &[button, id] : m_buttons) {
        if (clickedButton() == button)
            return id;
    }
    // Closed without a button: Cancel when offered, else the only choice.
    for (int id : m_style.buttons) {
        if (id == IDCANCEL)
            return IDCANCEL;
    }
    return m_style.buttons.size() == 1 ? m_style.buttons.front() : IDCANCEL;
}

bool MessageBoxDialog::event(QEvent *event)
{
    // QMessageBox goes first because it may fix its own size here, which would undo an earlier
    // widening.
    const bool result = QMessageBox::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::LayoutRequest:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::WindowTitleChange:
        keepTitleWidth();
        break;
    default:
        break;
    }
    return result;
}

// QMessageBox fixes its own size from its text and leaves too little room for the title.
void MessageBoxDialog::keepTitleWidth()
{
    // Setting the title in the constructor already raises an event, hence the visibility test;
    // m_widening keeps the resize below from re-entering.
    if (m_widening || !isVisible())
        return;
    const int needed = qMin(titleBarWidth(windowTitle()), 1000);
    if (width() >= needed)
        return;
    const QScopedValueRollback widening(m_widening, true);
    int height = this->height();
    // Wrapped text may need fewer lines at the new width, so the height is worked out again,
    // though not below the layout's minimum.
    if (layout() && layout()->hasHeightForWidth())
        height = qMax(layout()->totalHeightForWidth(needed), layout()->totalMinimumSize().height());
    setFixedSize(needed, height);
}

} // namespace Platform
