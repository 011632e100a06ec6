/*
 * Keeps one handler and one count for all callers: a failed check is counted first, then passed to
 * the handler in force, which is never null.
 */
#include "surf/SurfaceAssert.h"
#include <cstdio>

namespace {

void printToStderr(const char* file, int line, const char* expression) {
    std::fprintf(stderr, "%s:%d: internal error: %s\n", file, line, expression);
}

SurfaceAssertHandler handler_ = printToStderr;
int count_ = 0;

}  // namespace

void setSurfaceAssertHandler(SurfaceAssertHandler handler) { handler_ = handler ? handler : printToStderr; }

bool surfaceAssertFailed(const char* file, int line, const char* expression) {
    ++count_;
    handler_(file, line, expression);
    return false;
}

int surfaceAssertCount() { return count_; }
