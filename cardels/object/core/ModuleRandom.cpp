#include "ModuleRandom.h"

CardelRandom& ModuleRandom() {
    thread_local CardelRandom generator;
    return generator;
}
