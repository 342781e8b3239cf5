#pragma once

#include "suite/components/workerregister.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What the worker register shows of an entry: the statutory items as texts, the retention
// rule and the items an entry lacks. Shared by the screen, the print, the PDF and the CSV.
namespace RegisterRules {

constexpr int RetentionYears = 5;
constexpr int ShortRetentionYears = 3; // the transitional period

// The date as the company writes dates ("令和 6年4月1日" or "2024年4月1日"); "" for 0.
QString dateText(qint16 dateForm, qint32 date);

// The same for many dates: each date is formatted once (an output of a million entries
// writes the same dates again and again).
class DateTexts
{
public:
    explicit DateTexts(qint16 dateForm)
        : m_form(dateForm)
    {}
    QString text(qint32 date) const;
    qint16 form() const { return m_form; }

private:
    qint16 m_form;
    mutable QHash<qint32, QString> m_memo;
};
QString genderText(qint16 gender);
QString conditionText(qint16 condition);

// The earlier of retirement and death; 0 while neither is known.
qint32 leavingDate(const RegisterEntry &entry);
// The last day the entry must be kept (leaving date plus the years); 0 while employed.
qint32 retentionEnd(const RegisterEntry &entry, int years);

// "平成 28年4月1日 東京営業部 主任", one line per step.
QString careerLine(const RegisterCareerStep &step, const DateTexts &dates);
QStringList careerLines(const RegisterEntry &entry, const DateTexts &dates);
QStringList careerLines(const RegisterEntry &entry, qint16 dateForm);
// The kind of work: the supplement's where given, else the post.
QString workKind(const RegisterEntry &entry);
QString addressText(const RegisterEntry &entry); // "〒100-0001 東京都…"

// The statutory items in column order.
enum Column : int {
    WorkplaceCode = 0,
    WorkplaceName,
    Code,
    Name,
    Kana,
    Birthday,
    Gender,
    Address,
    WorkKind,
    EnterDate,
    LeaveDate,
    LeaveReason,
    DeathDate,
    DeathCause,
    Career,
    KeepUntil,
    ColumnCount
};
QStringList columnTitles();
// The entry's texts in column order (the career as lines joined by CR LF).
QStringList rowTexts(const RegisterEntry &entry,
                     const RegisterWorkplace &workplace,
                     const DateTexts &dates,
                     int retentionYears);
QStringList rowTexts(const RegisterEntry &entry,
                     const RegisterWorkplace &workplace,
                     qint16 dateForm,
                     int retentionYears);

// An item the register must hold and the entry lacks.
struct Gap
{
    QString workplace; // "100 総務部"
    QString code;
    QString name;
    QString item; // "住所", "退職等の事由", ...
    bool operator==(const Gap &) const = default;
};
QList<Gap> gapsOf(const RegisterEntry &entry, const RegisterWorkplace &workplace);
QString gapText(const Gap &gap); // "100 総務部 000003 山田 太郎: 住所がありません"
QString workplaceText(const RegisterWorkplace &workplace);

} // namespace RegisterRules
