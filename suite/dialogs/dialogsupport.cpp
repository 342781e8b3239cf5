/*
 * Builds buttons and code fields for dialogs and keeps unfit characters out of a code field during
 * typing. OkCancelRow gets its buttons from MakeButton. ConfigureCodeEdit and CodeKeyGuard read
 * the same tagCODEINFO: the first sets the field up, the second tests its key presses against
 * CodeRules. The guard is a separate event filter, so configuring a field does not install one.
 */
#include "suite/dialogs/dialogsupport.h"

#include "platform/unitsize.h"
#include "suite/controls/qmxbutton.h"
#include "suite/controls/qmxedit.h"
#include "suite/dialogs/coderules.h"
#include "suite/dialogs/qmxhcl.h"
#include "suite/resources/q88icons.h"
#include "suite/tools/qmxtools.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace DialogSupport {

CQmxButton *MakeButton(
    QWidget *parent, const char *objectName, const QString &caption, int iconId, bool forceIcon)
{
    auto *button = new CQmxButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->SetText(caption);
    // An auto-default push button in a QDialog takes the Enter key while it has the focus;
    // switching that off leaves Enter to the dialog.
    button->setAutoDefault(false);
    int showIcon = 0;
    if (!forceIcon)
        QmxTools::ReadSettingInt(QStringLiteral("DESIGN"),
                                 QStringLiteral("ShowIcon"),
                                 0,
                                 &showIcon,
                                 QStringLiteral("QMX88.CFG"),
                                 0);
    button->SetIconVisible(forceIcon || showIcon != 0);
    button->SetIcon(Q88Resource::LoadIcon(iconId));
    button->SetIconText(Q88Resource::IconText(iconId));
    return button;
}

QHBoxLayout *OkCancelRow(QWidget *parent, CQmxButton **ok, CQmxButton **cancel)
{
    // Created without a parent, so the caller has to add the row to a layout, which then owns it.
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    *ok = MakeButton(parent, "IDOK", QStringLiteral("OK"), IconOk);
    *cancel = MakeButton(parent, "IDCANCEL", QStringLiteral("キャンセル"), IconCancel);
    const int width = Platform::unitSize(parent->fontMetrics()).width() * 7;
    (*ok)->setMinimumWidth(width);
    (*cancel)->setMinimumWidth(width);
    row->addWidget(*ok);
    row->addWidget(*cancel);
    return row;
}

void ConfigureCodeEdit(CQmxEdit *edit, const tagCODEINFO &info)
{
    edit->SetInputKind(info.inputKind != 0 ? info.inputKind : CodeRules::KindCode);
    edit->SetIndexedSetting(1, info.digits);
    edit->SetCharMode(1);
    edit->SetCodeForm(info.codeKind != 0);
    // With 0 digits there is no code to enter, so the field is disabled.
    edit->setEnabled(info.digits > 0);
}

// The edit is the guard's parent, so the guard is deleted with it and needs no other owner. The
// values needed from info are copied, so info may go away after construction.
CodeKeyGuard::CodeKeyGuard(CQmxEdit *edit,
                           const tagCODEINFO &info,
                           std::function<void(QString)> tell)
    : QObject(edit)
    , m_edit(edit)
    , m_digits(info.digits)
    , m_inputKind(info.inputKind != 0 ? info.inputKind : CodeRules::KindCode)
    , m_tell(std::move(tell))
{
    edit->installEventFilter(this);
}

bool CodeKeyGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_edit || event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString typed = key->text();
    // Arrows, Backspace and Ctrl or Alt combinations are let through, so editing and shortcuts
    // keep working.
    if (typed.isEmpty() || !typed.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Works out the text the key would produce. With "123" in the field and "2" selected, typing 9
    // gives "193"; without removing the selection, a full field would refuse a replacement as too
    // long.
    QString next = m_edit->text();
    if (m_edit->hasSelectedText())
        next.remove(m_edit->selectionStart(), m_edit->selectedText().size());
    const int at = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    next.insert(at, typed);
    const CodeRules::Check check = CodeRules::CheckCode(next, m_digits, m_inputKind);
    // These two results alone block the key; with any other the edit handles it as usual.
    if (check != CodeRules::Check::BadCharacters && check != CodeRules::Check::TooLong)
        return false;
    QApplication::beep();
    if (m_tell)
        m_tell(CodeRules::Message(check, m_digits, m_inputKind));
    // Consumes the key press, so the edit never receives the character.
    return true;
}

} // namespace DialogSupport
