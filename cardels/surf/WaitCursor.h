#pragma once

// The host's wait cursor, reached through two hooks that the plug-in shell
// sets: `show` puts up the wait cursor and answers the cursor it replaced,
// `restore` puts that one back. Without hooks nothing is shown.
struct WaitCursorHooks {
    void* (*show)() = nullptr;
    void (*restore)(void* previous) = nullptr;
};

void setWaitCursorHooks(const WaitCursorHooks& hooks);

// Shows the wait cursor for its lifetime and then the cursor that was shown
// before. Scopes nest: the shell may hold one around gathering a surface's
// mesh while the build inside holds its own.
class WaitCursorScope {
public:
    WaitCursorScope();
    ~WaitCursorScope();
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    void* previous_ = nullptr;
};
