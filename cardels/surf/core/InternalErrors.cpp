/*
 * Writes each report as one stderr line and then returns.
 */
#include "InternalErrors.h"
#include <cstdio>

void StderrInternalErrors::failed(const char* file, int line, const char* expression) {
    std::fprintf(stderr, "%s:%d: internal error: %s\n", file, line, expression);
}
