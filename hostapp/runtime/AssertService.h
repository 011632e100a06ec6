/*
 * Declares the call that sets the failed-assertion count back to zero.
 */
#pragma once

namespace host {
void ResetAssertCount();
}
