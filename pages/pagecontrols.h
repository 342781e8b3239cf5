#pragma once

#include "suite/controls/qmxbutton.h"

#include <QString>

// A control of a record page, named as the page's resource names it.
template<class Control>
Control *pageControl(QWidget *parent, const char *name)
{
    auto *control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A button of a record page: never the default button (Enter moves on), off until the page's
// mode turns it on.
inline CQmxButton *pageButton(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *b = pageControl<CQmxButton>(parent, name);
    b->SetText(text);
    b->setAutoDefault(false);
    b->SetEnabled(false);
    return b;
}
