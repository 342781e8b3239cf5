#pragma once

#include <QWidget>

// The record state badge: 0 empty (nothing shown), 1 new, 2 viewing, 3 editing.
class CStateStatic : public QWidget
{
    Q_OBJECT

public:
    explicit CStateStatic(QWidget *parent = nullptr);

    int State() const { return m_state; }
    void SetState(int state); // values outside 0 to 3 count as 0
    QString stateText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_state = 0;
};
