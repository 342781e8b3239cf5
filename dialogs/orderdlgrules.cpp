/*
 * Translates between combo box positions and the stored L1ORDER and EMPORDER values. Two private
 * value lists run parallel to the two public item lists, so one position means the same entry in
 * both, provided that caller and combo box use the same reduced flag. Adding or moving an entry
 * means changing the item list and the value list together.
 */
#include "dialogs/orderdlgrules.h"

namespace OrderDlgRules {

namespace {

// Values of the grouping list, in its order.
QList<qint16> groupingValues(bool reduced)
{
    // The reduced list drops 3, the value of "役職コード", so -1 sits at position 2 instead of 3.
    return reduced ? QList<qint16>{1, 2, -1} : QList<qint16>{1, 2, 3, -1};
}

QList<qint16> employeeOrderValues(bool reduced)
{
    return reduced ? QList<qint16>{1} : QList<qint16>{1, 2};
}

} // namespace

QStringList groupingItems(bool reduced)
{
    QStringList items{QStringLiteral("組織階層"), QStringLiteral("組織コード")};
    if (!reduced)
        items << QStringLiteral("役職コード");
    items << QStringLiteral("※無指定");
    return items;
}

QStringList employeeOrderItems(bool reduced)
{
    QStringList items{QStringLiteral("従業員コード")};
    if (!reduced)
        items << QStringLiteral("従業員カナ");
    return items;
}

int groupingPosition(qint16 level1Order, bool reduced)
{
    const QList<qint16> values = groupingValues(reduced);
    const qsizetype at = values.indexOf(level1Order);
    // Falls back to the last entry, -1. With reduced set, 2 gives position 1, while 3 is not found
    // and gives 3 - 1 = 2.
    return int(at >= 0 ? at : values.size() - 1);
}

int employeeOrderPosition(qint16 employeeOrder, bool reduced)
{
    const qsizetype at = employeeOrderValues(reduced).indexOf(employeeOrder);
    // Position 0 exists in both sets, so a stored 2 in the reduced set shows as employee code.
    return int(at >= 0 ? at : 0);
}

qint16 groupingValue(int position, bool reduced, qint16 current)
{
    const QList<qint16> values = groupingValues(reduced);
    // Position 2 gives 3 in the full set but -1 in the reduced one. Positions outside the list
    // return current.
    return position >= 0 && position < values.size() ? values.at(position) : current;
}

qint16 employeeOrderValue(int position, bool reduced, qint16 current)
{
    const QList<qint16> values = employeeOrderValues(reduced);
    return position >= 0 && position < values.size() ? values.at(position) : current;
}

} // namespace OrderDlgRules
