#pragma once

#include <QLineEdit>
#include <functional>

// The grid's line editor: reports every input-method event once it has been handled,
// so that the grid can follow the reading of what is typed. A commit that the grid
// refused (see refuse) is reported as no commit.
class Tbl2LineEdit : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;
    std::function<void(const QString &commit, const QString &preedit)> onInputMethod;

    // Puts keep back in place of an edit that the grid does not take.
    void refuse(const QString &keep, int cursor);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    bool m_refused = false;
};
