#pragma once

#include "platform/hostcontract.h"

#include <functional>

namespace Platform {

// A screen module's one document template: made on the host's first request and the same one
// after; at unload its documents are closed and it is deleted while the module's code, which
// their objects need, is still loaded.
class ModuleTemplate
{
public:
    DocTemplate *get() const { return m_template; }
    // make is called only while there is none (null when it could not make one).
    DocTemplate *getOrMake(const std::function<DocTemplate *()> &make);
    void release();

private:
    DocTemplate *m_template = nullptr;
};

// The host's menu step: each command registered by name and id in the table's order; the
// registry's answer to the last, -1 without a registry.
template<class Commands>
int registerCommands(CommandRegistry *registry, const Commands &commands)
{
    if (!registry)
        return -1;
    int result = 0;
    for (const auto &command : commands)
        result = registry->RegisterCommand(command.name, command.id);
    return result;
}

} // namespace Platform
