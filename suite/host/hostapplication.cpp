#include "suite/host/hostapplication.h"

#include "platform/programinfo.h"
#include "suite/host/hosticon.h"

#include <QApplication>

void setUpHostApplication()
{
    // The name of the installed desktop entry (packaging/qmx88-employee.desktop).
    Platform::setUpDesktopProgram(QStringLiteral("qmxhost"), QStringLiteral("qmx88-employee"));
    QApplication::setOrganizationName(QStringLiteral("qmx88"));
    QApplication::setWindowIcon(hostIcon());
}
