/*
 * Forwards calls to functions exported by the companion library, resolving them by name so that
 * the module has no link-time dependency on it. Every forwarding function goes through lookup and
 * turns a null pointer into its own fallback value.
 */
#include "module/payrollbinding.h"

#include "module/moduleinstance.h"

#include <QLibrary>

namespace M7310 {

namespace {

// The export by name from the loaded companion, or null.
template<typename Fn>
Fn lookup(const char *name)
{
    QLibrary *library = CompanionLibrary();
    if (!library || !library->isLoaded())
        return nullptr;
    // The cast is unchecked: Fn must match the export's real signature, and a name that does not
    // resolve gives null.
    return reinterpret_cast<Fn>(library->resolve(name));
}

} // namespace

bool IsFuyoAvailable()
{
    const QLibrary *library = CompanionLibrary();
    return library && library->isLoaded();
}

CFuyoCollection *CreateFuyoCollection()
{
    auto fn = lookup<CreateFuyoCollectionFn>("CreateFuyoCollection");
    return fn ? fn() : nullptr;
}

bool ReleaseFuyoCollection(CFuyoCollection *collection)
{
    // False can mean either that the export returned 0 or that it could not be called.
    auto fn = lookup<ReleaseFuyoCollectionFn>("ReleaseFuyoCollection");
    return fn ? fn(collection) != 0 : false;
}

bool InitializeFuyoList(QWidget *listView)
{
    auto fn = lookup<InitializeFuyoListFn>("InitializeFuyoList");
    return fn ? fn(listView) != 0 : false;
}

bool ShowDisplayInfo(QWidget *listView, CFuyoCollection *collection, int selectIndex)
{
    auto fn = lookup<ShowDisplayInfoFn>("ShowDisplayInfo");
    return fn ? fn(listView, collection, selectIndex) != 0 : false;
}

int OpenFuyoMemberDialog(QWidget *parent,
                         QWidget *listView,
                         bool add,
                         CFuyoCollection *collection,
                         const FuyoDefaultValue *defaults,
                         int count)
{
    auto fn = lookup<OpenFuyoMemberDialogFn>("OpenFuyoMemberDialog");
    // The fallback 2 differs from the 1 of a confirmed dialog, so callers testing for 1 treat a
    // missing library as not confirmed.
    return fn ? fn(parent, listView, add ? 1 : 0, collection, defaults, count) : 2;
}

} // namespace M7310
