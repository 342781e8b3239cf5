#pragma once

#include <QLineEdit>
#include <functional>

// The grid's line editor: reports every input-method event before handling it,
// so that the grid can follow the reading of what is typed.
class Tbl2LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    std::function<void(const QString &commit, const QString &preedit)> onInputMethod;

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
};
