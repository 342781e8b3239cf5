// The plug-in's entry points; everything else lives in the core library.
#include "lists/module/m7320module.h"

extern "C" {

Q_DECL_EXPORT Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass,
                                                       void *a,
                                                       void *b)
{
    return M7320::CreateDocTemplate(frameClass, a, b);
}

Q_DECL_EXPORT int AttachMenu(Platform::CommandRegistry *registry, void *a)
{
    return M7320::AttachMenu(registry, a);
}

Q_DECL_EXPORT void *CreateClient(void *a, void *b, void *c, void *d)
{
    return M7320::CreateClient(a, b, c, d);
}

} // extern "C"

namespace {

// The library's unload step (run by the dynamic loader).
__attribute__((destructor)) void onUnload()
{
    M7320::ProcessDetach();
}

} // namespace
