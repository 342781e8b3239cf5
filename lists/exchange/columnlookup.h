#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The column of an exchange file's table whose label is the header's text (nullptr: none).
template<typename Column>
const Column *ColumnByLabel(const QList<Column> &columns, const QString &label)
{
    for (const Column &c : columns) {
        if (label == QStringView(c.label))
            return &c;
    }
    return nullptr;
}
