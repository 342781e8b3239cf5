/*
 * Supplies what the host asks of the lists module: a document template, the command ids and the
 * module name. The template sits in one slot shared by CreateDocTemplate, which fills it on
 * request, and ProcessDetach, which releases it at unload.
 */
#include "lists/module/m7320module.h"

#include "lists/module/commandids.h"
#include "lists/screen/cm7320doc.h"
#include "lists/screen/cm7320view.h"
#include "platform/doctemplate.h"
#include "platform/moduletemplate.h"

#include <new>

namespace M7320 {

namespace {

constexpr char16_t kModuleName[] = u"M7320";

// A function-local static, so the slot needs no set-up step when the library is loaded.
Platform::ModuleTemplate &docTemplate()
{
    static Platform::ModuleTemplate slot;
    return slot;
}

} // namespace

// The names must match the constants beside them. The array size is part of the return type, so a
// new command changes the header too.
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

bool ProcessDetach()
{
    docTemplate().release();
    return true;
}

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *)
{
    // The frame class matters only when the factory runs. With nothrow, a failed allocation yields
    // null instead of an exception crossing the module's C entry points.
    return docTemplate().getOrMake([frameClass] {
        return new (std::nothrow)
            Platform::DocTemplate(IDR_M7320,
                                  Platform::RuntimeClass::Of<CM7320Doc>(),
                                  frameClass,
                                  Platform::RuntimeClass::Of<CM7320View>(),
                                  Platform::ResourceModule(QString::fromUtf16(kModuleName),
                                                           QStringLiteral(":/M7320")));
    });
}

int AttachMenu(Platform::CommandRegistry *registry, void *)
{
    return Platform::registerCommands(registry, CommandTable());
}

void *CreateClient(void *, void *, void *, void *)
{
    return nullptr;
}

} // namespace M7320
