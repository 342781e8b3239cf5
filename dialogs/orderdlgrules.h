#pragma once

#include <QStringList>
#include <QtGlobal>

// The sort-order dialog's rules: list items, selections and stored values of L1ORDER and
// EMPORDER. The reduced item set has no post-code grouping and no kana order.
namespace OrderDlgRules {

QStringList groupingItems(bool reduced); // "組織階層", "組織コード", ["役職コード"], "※無指定"
QStringList employeeOrderItems(bool reduced); // "従業員コード", ["従業員カナ"]

// The position that shows a stored value; unknown values show "※無指定" / "従業員コード".
int groupingPosition(qint16 level1Order, bool reduced);
int employeeOrderPosition(qint16 employeeOrder, bool reduced);

// The value of a position; no selection (-1) keeps the current value.
qint16 groupingValue(int position, bool reduced, qint16 current);
qint16 employeeOrderValue(int position, bool reduced, qint16 current);

} // namespace OrderDlgRules
