#pragma once

#include "suite/schema/variant.h"

#include <QHash>
#include <QList>
#include <QString>

// The columns of the employee exchange file: the screen's labels, in a fixed order that
// export writes and import matches by header.
namespace ExchangeColumns {

enum class Kind : int {
    Action, // 区分: 新規, 訂正 (the period valid at 基準日), 履歴 (a new period from it)
    Date,   // 基準日 and the record's dates: yyyymmdd, yyyy/mm/dd or yyyy-mm-dd
    Text,   // a text member
    Gender, // 男 / 女 (or 1 / 2)
    Condition,    // 在職 / 休職 / 退職 (or 1 / 2 / 3)
    Organisation, // 組織コード: the organisation valid at the date
    Post,         // 役職コード: the post valid at the date (empty: none)
    Bank,         // 銀行コード of the transfer account: 4 digits of the bank master
    Branch,       // 支店コード: 3 digits of a branch of that bank
    AccountKind, // 預金種目: 普通 / 当座 / 納税準備 / 貯蓄 / その他 (or 1 2 3 4 9)
    AccountNo,   // 口座番号: up to 7 digits, kept zero-filled; never shown in clear
    Recipient,   // 受取人名: converted as the transfer sheet converts it
    Ignored,     // 取込結果: written in the report of refused rows, not read
};

struct Column
{
    const char16_t *label;
    const char *member; // column of the version read (nullptr for 区分 and 基準日)
    Kind kind;
};

const QList<Column> &All();
const Column *Find(const QString &label);

QString ActionLabel();   // 区分
QString DateLabel();     // 基準日
QString ResultLabel();   // 取込結果
QString NewText();       // 新規
QString CorrectText();   // 訂正
QString NewPeriodText(); // 履歴

// A member's value as the cell shows it.
QString CellText(const Column &column, const QHash<QString, Variant> &values);
QString CellText(const Column &column, const Variant &value);
// The same for a message or the dry run's table: the account number masked.
QString ShownText(const Column &column, const QHash<QString, Variant> &values);

// A date cell to yyyymmdd (0 for an empty cell); false with the reason when it is none.
bool ParseDate(const QString &cell, qint32 &date, QString &error);
// 男/女/1/2, 在職/休職/退職/1/2/3 and the deposit kinds; false when it is none of them.
bool ParseChoice(Kind kind, const QString &cell, qint16 &value);

} // namespace ExchangeColumns
