#pragma once

#include "suite/dialogs/daterules.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// Date entry of the suite's dialogs: era list (era form), year, month and day fields,
// the weekday, and a calendar to pick from. Only digits go into the fields.
class CDateEntry : public QWidget
{
    Q_OBJECT

public:
    CDateEntry(int dateForm, QWidget *parent = nullptr);

    int DateForm() const { return m_form; }
    void SetBounds(int lower, int upper);
    void SetDate(int date); // 0 empties the fields
    // The entered date, 0 when the fields do not make a date inside the bounds.
    int Date() const;
    DateRules::Check Check(int *date = nullptr) const;
    // Checks the entry; on failure shows the message (style 48) and focuses the field.
    bool Validate(QWidget *owner, const QString &caption, int *date);

    QComboBox *EraList() const { return m_era; }
    QLineEdit *YearField() const { return m_year; }
    QLineEdit *MonthField() const { return m_month; }
    QLineEdit *DayField() const { return m_day; }
    QCalendarWidget *Calendar() const { return m_calendar; }
    QLabel *WeekdayLabel() const { return m_weekday; }

Q_SIGNALS:
    void dateChanged(int date);
    void inputRefused(const QString &message);

private:
    QHBoxLayout *buildFieldRow();
    QCalendarWidget *buildCalendar();
    QLineEdit *numberField(const char *name, int digits, int width);
    void fieldsChanged();
    void calendarPicked();
    void arrangeCalendarHeader();
    void showCalendarHeader();

    int m_form;
    int m_lower = 0;
    int m_upper = 0;
    bool m_updating = false;
    QComboBox *m_era = nullptr;
    QLineEdit *m_year = nullptr;
    QLineEdit *m_month = nullptr;
    QLineEdit *m_day = nullptr;
    QLabel *m_weekday = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_calendarHeader = nullptr; // "2026年4月" over the calendar
};
