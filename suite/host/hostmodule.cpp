/*
 * Loads a screen module's shared library, lets it create its template and register its commands,
 * and opens and closes its screens through that template. Load must succeed before screens can be
 * opened; until then the screen calls do nothing or return null or 0. Unload ends the cycle in a
 * fixed order, because the screens' code lies in the library.
 */
#include "suite/host/hostmodule.h"

#include "platform/doctemplate.h"

#include <QCoreApplication>
#include <QDir>

HostModule::HostModule(const QString &name)
    : m_name(name)
{}

HostModule::~HostModule()
{
    Unload();
}

bool HostModule::Load(const QString &folder, const Platform::RuntimeClass *frameClass)
{
    m_library.setFileName(QDir(folder).filePath(m_name));
    if (!m_library.load()) {
        m_error = m_library.errorString();
        return false;
    }
    auto createDocTemplate = reinterpret_cast<Platform::CreateDocTemplateFunction>(
        m_library.resolve("CreateDocTemplate"));
    auto attachMenu = reinterpret_cast<Platform::AttachMenuFunction>(
        m_library.resolve("AttachMenu"));
    auto createClient = reinterpret_cast<Platform::CreateClientFunction>(
        m_library.resolve("CreateClient"));
    // A library lacking one of the three entry points is unloaded at once, before any of them is
    // called.
    if (!createDocTemplate || !attachMenu || !createClient) {
        m_error = QStringLiteral("%1: not a screen module").arg(m_library.fileName());
        m_library.unload();
        return false;
    }
    m_template = createDocTemplate(frameClass, nullptr, nullptr);
    if (!m_template) {
        m_error = QStringLiteral("%1: no document template").arg(m_library.fileName());
        m_library.unload();
        return false;
    }
    // Emptied before attachMenu, which receives this object as the registry to add commands to.
    m_commands.clear();
    m_attachResult = attachMenu(this, nullptr);
    // No module offers a client object yet; the call is part of the contract.
    createClient(nullptr, nullptr, nullptr, nullptr);
    return true;
}

uint HostModule::CommandId(const QString &name) const
{
    for (const Command &command : m_commands) {
        if (command.name == name)
            return command.id;
    }
    // Stands for an unknown name; it cannot be mistaken for a command because RegisterCommand
    // refuses id 0.
    return 0;
}

Platform::Document *HostModule::OpenScreen()
{
    return m_template ? m_template->OpenDocumentFile() : nullptr;
}

void HostModule::PrepareScreen()
{
    if (m_template)
        m_template->PrepareDocument();
}

int HostModule::OpenScreens() const
{
    return m_template ? int(m_template->Documents().size()) : 0;
}

void HostModule::CloseScreens()
{
    if (!m_template)
        return;
    m_template->CloseAllDocuments(false);
    // The frames, views and documents are the module's objects: delete them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void HostModule::Unload()
{
    if (!m_library.isLoaded())
        return;
    // Needs both the template and the library, so it comes before either is given up.
    CloseScreens();
    // The module's unload step deletes the template.
    m_template = nullptr;
    m_library.unload();
}

int HostModule::RegisterCommand(const char16_t *name, uint id)
{
    if (!name || id == 0)
        return -1;
    m_commands.append({QString::fromUtf16(name), id}); // a copy: the module's text goes away
    return 0;
}
