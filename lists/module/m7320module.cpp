#include "lists/module/m7320module.h"

#include "lists/module/commandids.h"
#include "lists/screen/cm7320doc.h"
#include "lists/screen/cm7320view.h"
#include "platform/doctemplate.h"

#include <QCoreApplication>

#include <new>

namespace M7320 {

namespace {

constexpr char16_t kModuleName[] = u"M7320";

Platform::DocTemplate *&templateSlot()
{
    static Platform::DocTemplate *docTemplate = nullptr;
    return docTemplate;
}

void flushDeferredDeletes()
{
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

const std::array<CommandEntry, 8> &CommandTable()
{
    static constexpr std::array<CommandEntry, 8> table{{
        {u"ID_LIST_STDDATE", ID_LIST_STDDATE},
        {u"ID_LIST_SHOW", ID_LIST_SHOW},
        {u"ID_LIST_PRINT", ID_LIST_PRINT},
        {u"ID_LIST_PREVIEW", ID_LIST_PREVIEW},
        {u"ID_LIST_PDF", ID_LIST_PDF},
        {u"ID_LIST_CSV", ID_LIST_CSV},
        {u"ID_LIST_SUPPLEMENT", ID_LIST_SUPPLEMENT},
        {u"ID_LIST_CLOSE", ID_LIST_CLOSE},
    }};
    return table;
}

const char16_t *ModuleName()
{
    return kModuleName;
}

bool ProcessAttach()
{
    return true;
}

bool ProcessDetach()
{
    Platform::DocTemplate *&t = templateSlot();
    if (t) {
        t->CloseAllDocuments(false);
        flushDeferredDeletes();
        delete t;
        t = nullptr;
        flushDeferredDeletes();
    }
    return true;
}

Platform::DocTemplate *DocTemplate()
{
    return templateSlot();
}

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *)
{
    Platform::DocTemplate *&t = templateSlot();
    if (!t)
        t = new (std::nothrow)
            Platform::DocTemplate(IDR_M7320,
                                  Platform::RuntimeClass::Of<CM7320Doc>(),
                                  frameClass,
                                  Platform::RuntimeClass::Of<CM7320View>(),
                                  Platform::ResourceModule(QString::fromUtf16(kModuleName),
                                                           QStringLiteral(":/M7320")));
    return t;
}

int AttachMenu(Platform::CommandRegistry *registry, void *)
{
    if (!registry)
        return -1;
    int result = 0;
    for (const CommandEntry &entry : CommandTable())
        result = registry->RegisterCommand(entry.name, entry.id);
    return result;
}

void *CreateClient(void *, void *, void *, void *)
{
    return nullptr;
}

} // namespace M7320
