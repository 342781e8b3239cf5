/*
 * Holds a module's single template from the first request until release, after which a new one can
 * be made.
 */
#include "platform/moduletemplate.h"

#include "platform/doctemplate.h"

#include <QCoreApplication>

namespace Platform {

namespace {

// Deletes what closing the documents left for later.
void flushDeferredDeletes()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

DocTemplate *ModuleTemplate::getOrMake(const std::function<DocTemplate *()> &make)
{
    if (!m_template)
        m_template = make();
    return m_template;
}

void ModuleTemplate::release()
{
    if (!m_template)
        return;
    m_template->CloseAllDocuments(false);
    // Objects that closing left for later go while the template still exists; the second flush
    // takes those its destructor adds.
    flushDeferredDeletes();
    delete m_template;
    m_template = nullptr;
    flushDeferredDeletes();
}

} // namespace Platform
