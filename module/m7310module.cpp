/*
 * Ties the module to its host: it loads and unloads the companion library, owns the document
 * template and registers the commands. One ModuleState holds template and companion for the whole
 * process. ProcessAttach fills in the companion, CreateDocTemplate supplies the template later,
 * and ProcessDetach undoes both. The rest of the module sees the companion through
 * CompanionLibrary and must accept null there.
 */
#include "module/m7310module.h"

#include "module/commandids.h"
#include "module/commonservices.h"
#include "module/screenids.h"
#include "platform/doctemplate.h"
#include "platform/environment.h"
#include "platform/moduletemplate.h"
#include "record/m7310doc.h"
#include "suite/components/usagelogwriter.h"
#include "suite/dialogs/referencewindow.h"
#include "view/m7310view.h"

#include <QDir>
#include <QLibrary>

#include <new>

namespace M7310 {

namespace {

// The companion's file name on this platform.
constexpr char16_t kCompanionFile[] = u"libM7310K.so";

struct ModuleState
{
    Platform::ModuleTemplate docTemplate;
    QLibrary *companion = nullptr;
};

// Built on first use, so it does not depend on the order in which static objects of other files
// are initialised.
ModuleState &state()
{
    static ModuleState instance;
    return instance;
}

} // namespace

const std::array<CommandEntry, CommandCount> &CommandTable()
{
    return CommandRows();
}

Platform::ResourceModule ModuleInstance()
{
    return Platform::ResourceModule(QString::fromUtf16(ModuleNameText), QStringLiteral(":/M7310"));
}

// A companion that is absent or fails to load is no error: the result is still true and the
// pointer stays null.
bool ProcessAttach()
{
    QmxDialogs::InstallReferenceWindow();
    ModuleState &s = state();
    s.companion = nullptr;
    const QString folder = Platform::expandEnvironmentStrings(QStringLiteral("%BIN_KYU%"));
    // An empty folder would hand the bare file name to the loader's library search.
    if (folder.trimmed().isEmpty())
        return true;
    // The companion resolves its own dependencies relative to the current directory.
    const QString saved = QDir::currentPath();
    // Made absolute before the directory changes; a relative folder would otherwise be applied
    // twice.
    const QString file = QDir(folder).absoluteFilePath(QString::fromUtf16(kCompanionFile));
    QDir::setCurrent(folder);
    auto *companion = new QLibrary(file);
    if (companion->load())
        s.companion = companion;
    else
        delete companion;
    QDir::setCurrent(saved);
    return true;
}

bool ProcessDetach()
{
    ModuleState &s = state();
    // The template goes first, so its documents close while the companion's code is still loaded.
    s.docTemplate.release();
    if (s.companion) {
        // Deleting a QLibrary does not unload it, hence the explicit call. The pointer is then
        // cleared so that later lookups find no companion.
        s.companion->unload();
        delete s.companion;
        s.companion = nullptr;
    }
    QmxDialogs::UninstallReferenceWindow();
    // The screens are closed and their rows written: nothing of the module is called any more.
    SetBackgroundFailureHandler({});
    return true;
}

QLibrary *CompanionLibrary()
{
    return state().companion;
}

Platform::DocTemplate *DocTemplate()
{
    return state().docTemplate.get();
}

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *)
{
    // The nothrow form gives null instead of an exception when memory runs out, so callers must
    // check the result.
    return state().docTemplate.getOrMake([frameClass] {
        return new (std::nothrow) Platform::DocTemplate(IDR_M7310,
                                                        Platform::RuntimeClass::Of<CM7310Doc>(),
                                                        frameClass,
                                                        Platform::RuntimeClass::Of<CM7310View>(),
                                                        ModuleInstance());
    });
}

int AttachMenu(Platform::CommandRegistry *registry, void *)
{
    return Platform::registerCommands(registry, CommandTable());
}

// Ignores its arguments and supplies no client object.
void *CreateClient(void *, void *, void *, void *)
{
    return nullptr;
}

} // namespace M7310
