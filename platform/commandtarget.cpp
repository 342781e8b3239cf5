/*
 * Looks commands up by id in two maps, one of handlers to run and one of rules that set the shown
 * state. A false result lets the caller try its next target.
 */
#include "platform/commandtarget.h"

namespace Platform {

bool CommandTarget::OnCmdMsg(uint id)
{
    const auto it = m_handlers.find(id);
    if (it == m_handlers.end())
        return false;
    // A handler may remove itself (closing a screen); keep it alive while it runs.
    const Handler handler = it->second;
    handler();
    return true;
}

bool CommandTarget::OnUpdateCmdUI(CommandState &state)
{
    const auto rule = m_rules.find(state.Id());
    // A rule outranks the handler: CommandState starts disabled, so the command stays so unless
    // the rule calls Enable.
    if (rule != m_rules.end()) {
        state.SetHandled();
        rule->second(state);
        return true;
    }
    if (HasHandler(state.Id())) {
        state.Enable(true);
        return true;
    }
    return false;
}

void CommandTarget::AddCommand(uint id, Handler handler)
{
    m_handlers[id] = std::move(handler);
}

void CommandTarget::AddUpdateRule(uint id, UpdateRule rule)
{
    m_rules[id] = std::move(rule);
}

void CommandTarget::ClearCommands()
{
    m_handlers.clear();
    m_rules.clear();
}

} // namespace Platform
