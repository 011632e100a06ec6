#pragma once
#include <cstddef>
#include <functional>

// The threads a scatter asked for `asked` runs: one per processor for 0 or
// less, else `asked`, at most 64.
int scatterThreadCount(int asked);

// Runs body(i) for every i in [0, count) on up to `threads` threads, the
// caller's among them, in no fixed order, each index once. An exception a
// body throws stops the bodies not yet begun and is thrown again on the
// calling thread once all threads ended. When the system starts no more
// threads, the caller's does the rest.
void forEachSpread(int threads, size_t count, const std::function<void(size_t)>& body);
