#include "suite/controls/tbl2lineedit.h"

#include <QInputMethodEvent>

void Tbl2LineEdit::refuse(const QString &keep, int cursor)
{
    m_refused = true;
    setText(keep);
    setCursorPosition(qMin(cursor, int(keep.size())));
}

void Tbl2LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const bool record = onInputMethod && isEnabled() && !isReadOnly();
    m_refused = false;
    QLineEdit::inputMethodEvent(event);
    // A refused commit has no reading: the text it came from is not in the cell.
    if (record)
        onInputMethod(m_refused ? QString() : event->commitString(), event->preeditString());
}
