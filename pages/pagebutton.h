#pragma once

#include "suite/controls/qmxbutton.h"

#include <QString>

// A button of a record page: never the default button (Enter moves on), off until the page's
// mode turns it on.
inline CQmxButton *pageButton(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *b = new CQmxButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->SetText(text);
    b->setAutoDefault(false);
    b->SetEnabled(false);
    return b;
}
