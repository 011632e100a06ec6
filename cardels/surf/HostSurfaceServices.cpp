/*
 * Adapts the host's assertion service and wait cursor to the surface core's interfaces, each as
 * one shared object made on first use.
 */
#include "HostSurfaceServices.h"
#include "shared/host/Assert.h"
#include "shared/host/WinTypes.h"

namespace {
class HostAssertions final : public InternalErrors {
public:
    void failed(const char* file, int line, const char* expression) override {
        HostAssertFailed(file, line, expression);
    }
};

class HostCursor final : public WaitCursor {
public:
    // SetCursor returns the cursor it replaces, which the caller must hand back to restore.
    void* show() override { return SetCursor(LoadCursor(nullptr, IDC_WAIT)); }
    void restore(void* previous) override { SetCursor(static_cast<HCURSOR>(previous)); }
};
}  // namespace

InternalErrors& HostInternalErrors() {
    static HostAssertions errors;
    return errors;
}

WaitCursor& HostWaitCursor() {
    static HostCursor cursor;
    return cursor;
}
