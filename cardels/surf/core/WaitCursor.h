#pragma once

// The wait cursor as the surface code sees it; the plug-in shell hands in
// the host's. `show` puts up the wait cursor and answers the cursor it
// replaced, `restore` puts that one back.
class WaitCursor {
public:
    virtual ~WaitCursor() = default;
    virtual void* show() = 0;
    virtual void restore(void* previous) = 0;
};

// Shows the wait cursor for its lifetime and then the cursor that was shown
// before; without a cursor it shows nothing. Scopes nest: the shell may hold
// one around gathering a surface's mesh while the build inside holds its own.
class WaitCursorScope {
public:
    explicit WaitCursorScope(WaitCursor* cursor) : cursor_(cursor) {
        if (cursor_) previous_ = cursor_->show();
    }
    ~WaitCursorScope() {
        if (cursor_) cursor_->restore(previous_);
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    WaitCursor* cursor_;
    void* previous_ = nullptr;
};
