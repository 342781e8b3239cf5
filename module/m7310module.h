#pragma once

#include "module/moduleinstance.h"
#include "platform/hostcontract.h"
#include "view/viewcommands.h"

#include <array>

class QWidget;

namespace Platform {
class DocTemplate;
struct RuntimeClass;
} // namespace Platform

// The library's entry: load and unload steps and the three exports. Only the entry
// includes record/, view/, pages/ and dialogs/; they reach the module through the common
// services and module/moduleinstance.h.
namespace M7310 {

// A command as the host registers it: its name and id (and the screen's handler and rule).
using CommandEntry = CommandRow;

// The commands in the order they are registered with the host: the screen's command table.
const std::array<CommandEntry, CommandCount> &CommandTable();

// Load step: looks for the payroll-side companion in %BIN_KYU% with the current directory
// switched there for the attempt and restored afterwards.
bool ProcessAttach();
// Unload step: closes every document of the template, deletes it, frees the companion.
bool ProcessDetach();

// The template, or null before CreateDocTemplate.
Platform::DocTemplate *DocTemplate();

Platform::DocTemplate *CreateDocTemplate(const Platform::RuntimeClass *frameClass, void *, void *);
int AttachMenu(Platform::CommandRegistry *registry, void *);
void *CreateClient(void *, void *, void *, void *);

} // namespace M7310
