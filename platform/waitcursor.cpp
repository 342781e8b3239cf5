/*
 * Pushes a wait cursor onto Qt's override stack for a guard's lifetime and counts the live guards.
 */
#include "platform/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace Platform {

static int &guardDepth()
{
    static int depth = 0;
    return depth;
}

WaitCursor::WaitCursor()
{
    ++guardDepth();
    // Without a GUI application nothing is pushed, and m_active keeps the destructor from popping
    // another owner's cursor.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_active = true;
    }
}

WaitCursor::~WaitCursor()
{
    --guardDepth();
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

int WaitCursor::depth()
{
    return guardDepth();
}

} // namespace Platform
