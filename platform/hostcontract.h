#pragma once

#include <QtGlobal>

// What a host and a screen module agree on: the close request and the command registry.
namespace Platform {

class DocTemplate;
struct RuntimeClass;

// Posted by a module to the host's top-level frame; wParam is the address of the module's
// name (a NUL-terminated UTF-16 string in static storage), lParam 0.
constexpr uint UM_CLOSE_MODULE = 0x04C9;

// Sent (never posted) by the host to the active screen's view: wParam is the address of a
// QString that the view sets to the code of the record it shows; answered 1 when it did.
constexpr uint UM_QUERY_SHOWN_CODE = 0x04CA;
// Sent by the host to a screen's view: wParam is the address of a const QString, the code
// whose change history the screen is to show; answered 1 when it does.
constexpr uint UM_SHOW_CHANGE_HISTORY = 0x04CB;

// The host's command registry as a module sees it: one method, the command's name and id.
class CommandRegistry
{
public:
    virtual ~CommandRegistry() = default;
    // name is a NUL-terminated UTF-16 string owned by the module; the host copies it.
    virtual int RegisterCommand(const char16_t *name, uint id) = 0;
};

// The three entry points a module exports (extern "C").
using CreateDocTemplateFunction = DocTemplate *(*) (const RuntimeClass *frameClass, void *, void *);
using AttachMenuFunction = int (*)(CommandRegistry *registry, void *);
using CreateClientFunction = void *(*) (void *, void *, void *, void *);

} // namespace Platform
