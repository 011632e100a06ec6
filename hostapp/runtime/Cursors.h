#pragma once

namespace host {
// Shows the arrow again (a new session).
void ResetCursor();
}  // namespace host
