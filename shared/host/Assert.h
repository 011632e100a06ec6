#pragma once
#include "HostApi.h"

// The host's assertion service: a broken precondition is logged with its
// source file and line and counted; the program goes on.
HOST_API void HostAssertFailed(const char* file, int line, const char* expr);
// How many assertions have failed since the host started (or was reset).
HOST_API int HostAssertCount();

#define DbgAssert(expr) ((expr) ? (void)0 : ::HostAssertFailed(__FILE__, __LINE__, #expr))
#define MaxAssert(expr) DbgAssert(expr)
