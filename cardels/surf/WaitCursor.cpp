/*
 * All scopes share one pair of hooks, but each keeps the cursor it replaced itself.
 */
#include "surf/WaitCursor.h"

namespace {
WaitCursorHooks hooks_;
}

void setWaitCursorHooks(const WaitCursorHooks& hooks) { hooks_ = hooks; }

WaitCursorScope::WaitCursorScope() {
    if (hooks_.show) previous_ = hooks_.show();
}

WaitCursorScope::~WaitCursorScope() {
    if (hooks_.restore) hooks_.restore(previous_);
}
