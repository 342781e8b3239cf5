#pragma once

#include "suite/payroll/fuyocollection.h"

#include <QString>
#include <QStringList>

// The texts of the dependents list and the member dialog, as the rest of the screen words them.
namespace FuyoListTexts {

// The name of a 続柄 code; "" for 0 and codes without a name.
QString RelationName(qint16 code);
// The 続柄 as typed, else the name of its code.
QString Relation(const FuyoMember &member);
// The birthday in era form (Western where no era covers it) or Western form; "" when not entered.
QString Birthday(const FuyoMember &member, bool eraForm);
// One list row: 区分, 氏名, ふりがな, 続柄, 生年月日, 障害者等.
QStringList Row(const FuyoMember &member, bool eraForm);

} // namespace FuyoListTexts
