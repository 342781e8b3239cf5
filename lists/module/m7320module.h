#pragma once

#include "platform/hostcontract.h"

#include <array>

namespace Platform {
class DocTemplate;
struct RuntimeClass;
} // namespace Platform

// The lists screen's library: its unload step (it has nothing to do at load) and the three
// exports of the host's module contract.
namespace M7320 {

struct CommandEntry
{
    const char16_t *name;
    uint id;
};

const std::array<CommandEntry, 8> &CommandTable();
// The module's name as the close request carries it (static storage).
const char16_t *ModuleName();

bool ProcessDetach();

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *);
int AttachMenu(Platform::CommandRegistry *registry, void *);
void *CreateClient(void *, void *, void *, void *);

} // namespace M7320
