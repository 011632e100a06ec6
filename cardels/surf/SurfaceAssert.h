#pragma once

// Internal errors of the surface code (broken preconditions, never bad user
// input) go to one handler. The plug-in shell points it at the host's
// assertion service; until then a report names file and line on stderr.
using SurfaceAssertHandler = void (*)(const char* file, int line, const char* expression);

// Null restores the default handler.
void setSurfaceAssertHandler(SurfaceAssertHandler handler);

// Reports through the handler and counts the report; always answers false so
// that callers can write `if (!SURFACE_CHECK(cond)) return ...;`.
bool surfaceAssertFailed(const char* file, int line, const char* expression);

// Reports made since the module loaded, whatever the handler.
int surfaceAssertCount();

#define SURFACE_CHECK(cond) ((cond) ? true : surfaceAssertFailed(__FILE__, __LINE__, #cond))
