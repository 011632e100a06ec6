#pragma once

// Host classes are shared between the host and every plug-in library. Their
// type information must be one and the same in all of them, so that
// dynamic_cast and the sanitizers' type checks work across library borders
// even though plug-ins hide their own symbols.
#define HOST_API __attribute__((visibility("default")))
