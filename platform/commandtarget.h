#pragma once

#include <QtGlobal>

#include <functional>
#include <unordered_map>

namespace Platform {

// The state of one command as the user interface shows it, filled by an update rule.
class CommandState
{
public:
    explicit CommandState(uint id)
        : m_id(id)
    {}

    uint Id() const { return m_id; }
    void Enable(bool enabled = true)
    {
        m_enabled = enabled;
        m_handled = true;
    }
    void SetCheck(bool checked = true)
    {
        m_checked = checked;
        m_handled = true;
    }

    bool IsEnabled() const { return m_enabled; }
    bool IsChecked() const { return m_checked; }
    // True once an update rule or a command handler has spoken for the command.
    bool IsHandled() const { return m_handled; }
    void SetHandled() { m_handled = true; }

private:
    uint m_id;
    bool m_enabled = false;
    bool m_checked = false;
    bool m_handled = false;
};

// A receiver of command ids with a map of handlers and update rules. A command with a
// handler and no rule is enabled; a command nobody handles stays disabled.
class CommandTarget
{
public:
    using Handler = std::function<void()>;
    using UpdateRule = std::function<void(CommandState &)>;

    virtual ~CommandTarget() = default;

    // Runs the handler of id; false when this target has none.
    virtual bool OnCmdMsg(uint id);
    // Applies the rule of id (or enables it when only a handler exists); false when neither.
    virtual bool OnUpdateCmdUI(CommandState &state);

    bool HasHandler(uint id) const { return m_handlers.count(id) != 0; }

protected:
    void AddCommand(uint id, Handler handler);
    void AddUpdateRule(uint id, UpdateRule rule);
    void ClearCommands();

private:
    std::unordered_map<uint, Handler> m_handlers;
    std::unordered_map<uint, UpdateRule> m_rules;
};

} // namespace Platform
