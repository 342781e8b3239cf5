#pragma once

#include "platform/hostcontract.h"

#include <array>

namespace Platform {
class DocTemplate;
struct RuntimeClass;
} // namespace Platform

// The lists screen's library: load and unload steps and the three exports of the host's
// module contract.
namespace M7320 {

struct CommandEntry
{
    const char16_t *name;
    uint id;
};

const std::array<CommandEntry, 8> &CommandTable();
// The module's name as the close request carries it (static storage).
const char16_t *ModuleName();

bool ProcessAttach();
bool ProcessDetach();
Platform::DocTemplate *DocTemplate();

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *);
int AttachMenu(Platform::CommandRegistry *registry, void *);
void *CreateClient(void *, void *, void *, void *);

} // namespace M7320
