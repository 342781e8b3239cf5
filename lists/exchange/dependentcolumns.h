#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QList>
#include <QString>
#include <QStringList>

// The columns of the dependents file beside the employee exchange file: one row per
// dependent, keyed by the employee's コード, the 基準日 of the employee's row and the
// dependent's 番号; the fields by the dependents page's labels.
namespace DependentColumns {

enum class Field : int {
    Code,       // コード: the employee's
    Date,       // 基準日: as the employee's row names its period
    Number,     // 番号: the dependent's place in the list (1 = first)
    Kind,       // 区分: 配偶者 / 扶養親族 / 控除対象配偶者 / 特定扶養親族
    Name,       // 氏名: surname and given name with a full-width space between them
    Kana,       // ふりがな: the same for the reading
    Relation,   // 続柄: a name of the payroll's codes or free text
    Birthday,   // 生年月日: a Western date as 基準日, empty when not entered
    Handicap,   // 障害者等: empty / 一般 / 特別 / 同居特別
    Occupation, // 職業
    Address,    // 住所
    Remark,     // 備考
    Result,     // 取込結果: written in the report of refused rows, not read
};

struct Column
{
    const char16_t *label;
    Field field;
};

const QList<Column> &All();
const Column *Find(const QString &label);
QString Label(Field field);

// The header export writes (every column but 取込結果).
QStringList Header();

// A member's cell as export writes it (Code, Date, Number and Result give "").
QString CellText(Field field, const FuyoMember &member);

// Lays one cell over the member (as read, or empty for a new one); false with the message
// when the cell is not acceptable. The widths are the member dialog's.
bool Overlay(Field field, const QString &cell, FuyoMember &member, QString &error);

} // namespace DependentColumns
