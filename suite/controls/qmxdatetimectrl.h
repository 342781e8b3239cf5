#pragma once

#include <QDateEdit>

// The date control: a calendar date as yyyymmdd (0 = none shown as the minimum).
class CQmxDateTimeCtrl : public QDateEdit
{
    Q_OBJECT

public:
    explicit CQmxDateTimeCtrl(QWidget *parent = nullptr);

    int Date() const;
    bool SetDate(int yyyymmdd); // false for an invalid date, which leaves the control as it is
};
