/*
 * Lets a date be typed into number fields or picked from a calendar below them, and keeps the two
 * in step. Dates pass in and out as one int, year * 10000 + month * 100 + day, with 0 for no date.
 * The fields hold the entry: Check, Date and Validate read them afresh at each call. Typing runs
 * fieldsChanged, which updates the weekday and calendar and emits dateChanged; a calendar pick
 * goes through SetDate into the fields and then takes the same path. SetBounds limits what Check
 * accepts and what the calendar offers, not what can be typed.
 */
#include "suite/dialogs/dateentry.h"

#include "platform/messagebox.h"
#include "platform/unitsize.h"
#include "suite/tools/qmxtools.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Splits the int by decimal places: 20260405 gives 2026, then 202604 % 100 = 4, then 5. A number
// that is not a valid date gives a null QDate, which callers test with isValid.
QDate toQDate(int date)
{
    return QmxTools::IsValidDate(date) ? QDate(date / 10000, date / 100 % 100, date % 100)
                                       : QDate();
}

int fromQDate(const QDate &d)
{
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

} // namespace

// Any form other than FormWestern is taken as the era form, so the rest of the class has two cases
// to handle.
CDateEntry::CDateEntry(int dateForm, QWidget *parent)
    : QWidget(parent)
    , m_form(dateForm == DateRules::FormWestern ? DateRules::FormWestern : DateRules::FormEra)
{
    QHBoxLayout *row = buildFieldRow();
    QCalendarWidget *calendar = buildCalendar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(calendar);
}

// The era list (era form), year, month and day with their units, and the weekday.
QHBoxLayout *CDateEntry::buildFieldRow()
{
    const int w = Platform::unitSize(fontMetrics()).width();
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    if (m_form == DateRules::FormEra) {
        m_era = new QComboBox(this);
        m_era->setObjectName(QStringLiteral("IDC_ERA"));
        for (const QmxTools::Era &era : QmxTools::EraTable())
            m_era->addItem(era.name, era.number);
        row->addWidget(m_era);
        // Connected only after the list is filled: the first addItem changes the current index,
        // and fieldsChanged would then run before the number fields and the calendar exist.
        connect(m_era, &QComboBox::currentIndexChanged, this, &CDateEntry::fieldsChanged);
    }
    struct Part
    {
        QLineEdit **field;
        const char *name;
        int digits;
        const char16_t *unit;
    };
    // Each entry points at the member that the loop fills in. A year within an era takes two
    // digits, a western year four.
    const Part parts[] = {{&m_year, "IDC_YEAR", m_form == DateRules::FormEra ? 2 : 4, u"年"},
                          {&m_month, "IDC_MONTH", 2, u"月"},
                          {&m_day, "IDC_DAY", 2, u"日"}};
    for (const Part &part : parts) {
        QLineEdit *field = numberField(part.name, part.digits, w);
        field->setAccessibleName(QString::fromUtf16(part.unit));
        row->addWidget(field);
        row->addWidget(new QLabel(QString::fromUtf16(part.unit), this));
        *part.field = field;
    }
    m_weekday = new QLabel(this);
    m_weekday->setObjectName(QStringLiteral("IDC_WEEKDAY"));
    m_weekday->setMinimumWidth(w * 2);
    row->addWidget(m_weekday);
    row->addStretch(1);
    return row;
}

QCalendarWidget *CDateEntry::buildCalendar()
{
    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("IDC_CALENDAR"));
    m_calendar->setAccessibleName(QStringLiteral("カレンダー"));
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    // Typed entry goes field to field with Enter; the calendar is for the mouse.
    m_calendar->setFocusPolicy(Qt::ClickFocus);
    // The calendar's inner view and buttons have focus policies of their own, so setting the
    // calendar's alone would leave them in the Tab order. Parts that do not take Tab keep their
    // policy.
    for (QWidget *part : m_calendar->findChildren<QWidget *>()) {
        if (qobject_cast<QAbstractItemView *>(part))
            part->setAccessibleName(QStringLiteral("カレンダー"));
        if (part->focusPolicy() & Qt::TabFocus)
            part->setFocusPolicy(Qt::ClickFocus);
    }
    arrangeCalendarHeader();
    connect(m_calendar, &QCalendarWidget::currentPageChanged, this, &CDateEntry::showCalendarHeader);
    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &CDateEntry::showCalendarHeader);
    connect(m_calendar, &QCalendarWidget::clicked, this, &CDateEntry::calendarPicked);
    connect(m_calendar, &QCalendarWidget::activated, this, &CDateEntry::calendarPicked);
    return m_calendar;
}

QLineEdit *CDateEntry::numberField(const char *name, int digits, int width)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(digits);
    edit->setAlignment(Qt::AlignRight);
    // Half a unit per digit, plus one unit and 12 pixels of room: two digits give 2 * width + 12,
    // four give 3 * width + 12.
    edit->setFixedWidth(width * (digits + 2) / 2 + 12);
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    // textEdited reports only the user's edits, so the setText calls in SetDate do not come back
    // here.
    connect(edit, &QLineEdit::textEdited, this, &CDateEntry::fieldsChanged);
    connect(edit, &QLineEdit::inputRejected, this, [this] {
        QApplication::beep();
        Q_EMIT inputRefused(QStringLiteral("年・月・日には数字だけを入力できます。"));
    });
    return edit;
}

// The bounds are stored as given for Check, while the calendar needs real dates and falls back to
// a wide range for a bound that is none. If the new range moves the calendar's selection, the
// fields stay as they are, because selectionChanged only redraws the header.
void CDateEntry::SetBounds(int lower, int upper)
{
    m_lower = lower;
    m_upper = upper;
    const QDate low = toQDate(lower);
    const QDate high = toQDate(upper);
    m_calendar->setDateRange(low.isValid() ? low : QDate(1868, 9, 8),
                             high.isValid() ? high : QDate(9999, 12, 31));
}

void CDateEntry::SetDate(int date)
{
    // Changing the era list signals fieldsChanged at once, when the new era would still stand
    // beside the old year, month and day. The flag holds that back, and the call at the end
    // reports the complete date once.
    m_updating = true;
    const DateRules::Parts parts = DateRules::Split(m_form, date);
    // An era that is not in the list leaves the current choice standing.
    if (m_era && parts.eraCode >= 0) {
        const int index = m_era->findData(parts.eraCode);
        if (index >= 0)
            m_era->setCurrentIndex(index);
    }
    auto put = [](QLineEdit *e, int v) { e->setText(v > 0 ? QString::number(v) : QString()); };
    put(m_year, parts.year);
    put(m_month, parts.month);
    put(m_day, parts.day);
    m_updating = false;
    fieldsChanged();
}

// Passes the texts rather than numbers, so that an empty field can be told from a zero. Without an
// era list the era is -1.
DateRules::Check CDateEntry::Check(int *date) const
{
    const int era = m_era ? m_era->currentData().toInt() : -1;
    return DateRules::CheckEntry(m_form,
                                 {era, m_year->text(), m_month->text(), m_day->text()},
                                 m_lower,
                                 m_upper,
                                 date);
}

int CDateEntry::Date() const
{
    int date = 0;
    return Check(&date) == DateRules::Check::Ok ? date : 0;
}

bool CDateEntry::Validate(QWidget *owner, const QString &caption, int *date)
{
    const DateRules::Check check = Check(date);
    if (check == DateRules::Check::Ok)
        return true;
    Platform::messageBox(owner,
                         DateRules::Message(check, m_form, m_lower, m_upper),
                         caption,
                         Platform::MB_OK | Platform::MB_ICONEXCLAMATION);
    QLineEdit *target = m_year;
    // Go to the first field that is empty or holds something other than digits; other failures
    // start from the year.
    if (check == DateRules::Check::Incomplete || check == DateRules::Check::NotDigits) {
        for (QLineEdit *e : {m_year, m_month, m_day}) {
            const QString t = e->text().trimmed();
            if (t.isEmpty() || t.contains(QRegularExpression(QStringLiteral("[^0-9]")))) {
                target = e;
                break;
            }
        }
    }
    QWidget *focus = (check == DateRules::Check::Invalid && m_era) ? static_cast<QWidget *>(m_era)
                                                                   : target;
    // Overrides the choice above: a day over 28 may be what the month lacks. An Invalid entry with
    // day 31 goes to the day, one with day 5 to the era list, or to the year in western form.
    if (check == DateRules::Check::Invalid && m_day->text().toInt() > 28)
        focus = m_day;
    focus->setFocus(Qt::OtherFocusReason);
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->selectAll();
    return false;
}

void CDateEntry::fieldsChanged()
{
    if (m_updating)
        return;
    const int era = m_era ? m_era->currentData().toInt() : -1;
    // Empty fields count as 0 here. The bounds play no part, so dateChanged can carry a date that
    // Check refuses.
    const int date = DateRules::Compose(m_form,
                                        era,
                                        m_year->text().toInt(),
                                        m_month->text().toInt(),
                                        m_day->text().toInt());
    m_weekday->setText(DateRules::WeekdayText(date));
    // While the entry gives no date, the calendar keeps its last selection, but dateChanged is
    // still emitted so that listeners learn of it.
    if (date > 0) {
        {
            const QSignalBlocker block(m_calendar);
            m_calendar->setSelectedDate(toQDate(date));
        }
        // The blocker also silenced the signals that redraw the header, so it is redrawn by hand.
        showCalendarHeader();
    }
    Q_EMIT dateChanged(date);
}

// The calendar's header reads as a Japanese date does, year before month: "2026年4月", or
// "令和 8年4月" in era form. The stock month and year buttons would read "4月 2026".
void CDateEntry::arrangeCalendarHeader()
{
    // These are object names inside Qt's own calendar. If the buttons or their box layout are not
    // found, the stock header stays and m_calendarHeader is never created.
    auto *month = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    auto *year = m_calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"));
    QWidget *bar = month ? month->parentWidget() : nullptr;
    auto *row = bar ? qobject_cast<QBoxLayout *>(bar->layout()) : nullptr;
    if (!year || !row || row->indexOf(month) < 0)
        return;
    m_calendarHeader = new QLabel(bar);
    m_calendarHeader->setObjectName(QStringLiteral("IDC_CALENDAR_MONTH"));
    m_calendarHeader->setFont(month->font());
    m_calendarHeader->setPalette(month->palette());
    m_calendarHeader->setForegroundRole(month->foregroundRole());
    m_calendarHeader->setAlignment(Qt::AlignCenter);
    row->insertWidget(row->indexOf(month), m_calendarHeader);
    // Hidden, not deleted: QCalendarWidget goes on using its own buttons.
    month->hide();
    year->hide();
    // The stock buttons also jumped by years; a year's step each side takes their place.
    const auto yearStep = [&](const char *name, const QString &text, const QString &tip) {
        auto *step = new QToolButton(bar);
        step->setObjectName(QLatin1String(name));
        step->setText(text);
        step->setToolTip(tip);
        step->setAutoRaise(true);
        step->setFocusPolicy(Qt::NoFocus);
        step->setFont(month->font());
        step->setPalette(month->palette());
        step->setForegroundRole(month->foregroundRole());
        return step;
    };
    QToolButton *previous = yearStep("IDC_CALENDAR_PREVYEAR",
                                     QStringLiteral("≪"),
                                     QStringLiteral("前の年"));
    QToolButton *next = yearStep("IDC_CALENDAR_NEXTYEAR",
                                 QStringLiteral("≫"),
                                 QStringLiteral("次の年"));
    // Placed at the two ends of the bar, outside the stock month arrows.
    row->insertWidget(0, previous);
    row->addWidget(next);
    connect(previous, &QToolButton::clicked, m_calendar, &QCalendarWidget::showPreviousYear);
    connect(next, &QToolButton::clicked, m_calendar, &QCalendarWidget::showNextYear);
    showCalendarHeader();
}

void CDateEntry::showCalendarHeader()
{
    if (!m_calendarHeader)
        return;
    // The era of the shown month: that of the selected day when it lies in it, else of the 1st.
    const QDate selected = m_calendar->selectedDate();
    const int shownYear = m_calendar->yearShown();
    const int shownMonth = m_calendar->monthShown();
    const bool inMonth = selected.year() == shownYear && selected.month() == shownMonth;
    // Matters in a month where the era changes, such as January 1989, when it changed on the 8th:
    // with the 10th selected the date is 19890110, but with a day of another month selected it is
    // 19890101.
    const int date = inMonth ? fromQDate(selected) : shownYear * 10000 + shownMonth * 100 + 1;
    m_calendarHeader->setText(DateRules::YearText(m_form, date) + QString::number(shownMonth)
                              + QStringLiteral("月"));
}

// Runs on a click or activation, not on selectionChanged, so a selection moved by code does not
// overwrite the fields.
void CDateEntry::calendarPicked()
{
    SetDate(fromQDate(m_calendar->selectedDate()));
}
