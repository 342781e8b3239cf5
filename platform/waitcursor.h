#pragma once

namespace Platform {

// Shows the wait cursor for the guard's lifetime, also when leaving through an exception.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // How many guards are alive (nested guards stack).
    static int depth();

private:
    bool m_active = false;
};

} // namespace Platform
