/*
 * Walks the accessibility tree below a widget depth first and collects a line of text for each
 * fault, so that a test can expect an empty list and print what is in it otherwise.
 * accessibleFaults owns the list, walkAccessible recurses and appends to it, and describe tells
 * where the fault sits.
 */
#pragma once

#include "platform/accessiblenames.h"

#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace QmxTest {

// Climbs from the object to its parents, putting each name in front and skipping unnamed ones,
// until a name starts with C or IDD: IDC_A inside IDD_B gives "IDD_B/IDC_A". An interface without
// an object reads "? (cell, role N)".
inline QString describe(QAccessibleInterface *iface)
{
    QObject *o = iface->object();
    QString path;
    for (QObject *p = o; p; p = p->parent()) {
        if (!p->objectName().isEmpty()) {
            path = p->objectName() + (path.isEmpty() ? QString() : u'/' + path);
            if (p->objectName().startsWith(u'C') || p->objectName().startsWith(u"IDD"))
                break;
        }
    }
    return QStringLiteral("%1 (%2, role %3)")
        .arg(path.isEmpty() ? QStringLiteral("?") : path,
             o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("cell"))
        .arg(int(iface->role()));
}

// What a screen reader cannot name under the interface: shown focusable controls without a
// name, tables without cells, editable cells that no caption heads.
inline void walkAccessible(QAccessibleInterface *iface, QStringList *faults, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 40)
        return;
    const QAccessible::State state = iface->state();
    // Ends the whole branch, so the children of a hidden page are not judged.
    if (state.invisible)
        return;
    // Table cells are exempt here because the loop below judges them by their caption.
    if (state.focusable && !Platform::isNamed(iface) && !iface->tableCellInterface())
        *faults << QStringLiteral("no name: ") + describe(iface);
    if (QAccessibleTableInterface *table = iface->tableInterface()) {
        if (table->rowCount() == 0 || table->columnCount() == 0 || iface->childCount() == 0)
            *faults << QStringLiteral("grid without cells: ") + describe(iface);
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *cell = iface->child(i);
            if (cell && cell->tableCellInterface() && cell->state().editable
                && cell->text(QAccessible::Description).isEmpty())
                *faults << QStringLiteral("cell without caption: ") + describe(iface) + u' '
                               + QString::number(i);
        }
    }
    for (int i = 0; i < iface->childCount(); ++i)
        walkAccessible(iface->child(i), faults, depth + 1);
}

inline QStringList accessibleFaults(QWidget *root)
{
    QStringList faults;
    walkAccessible(QAccessible::queryAccessibleInterface(root), &faults);
    return faults;
}

} // namespace QmxTest
