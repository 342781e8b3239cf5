#include "suite/controls/tbl2lineedit.h"

#include <QInputMethodEvent>

void Tbl2LineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (onInputMethod && isEnabled() && !isReadOnly())
        onInputMethod(event->commitString(), event->preeditString());
    QLineEdit::inputMethodEvent(event);
}
