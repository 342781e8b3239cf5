#pragma once

#include "suite/schema/qmxschema.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The orders an employee is stepped through in, and the condition recordsets that ask for
// them (optionally with a reading-prefix or an organisation-range condition).
namespace BenchSupport {

struct Order
{
    const char *name;
    qint16 level1;
    qint16 emp;
};

inline const std::vector<Order> &orders()
{
    static const std::vector<Order> list = {{"code", -1, 1},
                                            {"kana", -1, 2},
                                            {"hierarchy", 1, 1},
                                            {"organisation", 2, 1},
                                            {"post", 3, 1}};
    return list;
}

// condition: "" (none), "kana" (readings from サ) or "organisation" (codes 200 to 299).
inline RecordsetPtr conditions(const Order &order, const char *condition)
{
    auto cond = QmxSchema::CreateRecordset(QmxSchema::BuildFieldTable(QmxSchema::ConditionFields()));
    cond->addNew();
    cond->setValue(QStringLiteral("CoOrderLevel1"), Variant(order.level1));
    cond->setValue(QStringLiteral("CoOrderEmp"), Variant(order.emp));
    cond->setValue(QStringLiteral("CoDefaultEmp"), Variant(qint16(1)));
    if (QByteArray(condition) == "kana")
        cond->setValue(QStringLiteral("CoEmpFamilyKana"), Variant(QStringLiteral("サ")));
    if (QByteArray(condition) == "organisation") {
        cond->setValue(QStringLiteral("CoSoshikiCodeFrom"), Variant(QStringLiteral("200")));
        cond->setValue(QStringLiteral("CoSoshikiCodeTo"), Variant(QStringLiteral("299")));
    }
    cond->update();
    return cond;
}

} // namespace BenchSupport
