/*
 * Prints each failed assertion to stderr and counts it; execution then continues, and the count
 * grows until ResetAssertCount sets it to zero.
 */
#include "shared/host/Assert.h"
#include "AssertService.h"
#include <atomic>
#include <cstdio>

namespace {
// Shaders report from the rendering threads too.
std::atomic<int> gCount{0};
}

void HostAssertFailed(const char* file, int line, const char* expr) {
    ++gCount;
    std::fprintf(stderr, "assertion failed: %s:%d: %s\n", file ? file : "?", line, expr ? expr : "");
}

int HostAssertCount() { return gCount; }

namespace host {
void ResetAssertCount() { gCount = 0; }
}
