/*
 * Each thread's generator is built on its first call here and keeps its state between calls.
 */
#include "ModuleRandom.h"

CardelRandom& moduleRandom() {
    thread_local CardelRandom generator;
    return generator;
}
