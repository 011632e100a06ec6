#pragma once
#include "shared/host/Animatable.h"
#include <vector>

// The host's record of every live animatable, so that handles held by
// scripts and by the host's own tables can tell whether their object is
// still there.
namespace host {
bool IsAlive(const Animatable* a, uint64_t serial);
bool IsAlive(const Animatable* a);
// Every live animatable (a snapshot).
std::vector<Animatable*> LiveAnimatables();
size_t LiveCount();
}  // namespace host
