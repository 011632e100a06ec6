/*
 * Keeps a process-wide table of the Animatable objects that exist now, filled by the constructor
 * and emptied by the destructor, so that a raw pointer can be checked without being dereferenced.
 */
#include "Registry.h"
#include <unordered_map>
#include <vector>

namespace {
struct LiveTable {
    std::unordered_map<const Animatable*, uint64_t> live;
    uint64_t next = 1;
};
// Never destroyed: plug-in objects may outlive static destruction order.
LiveTable& Table() {
    static LiveTable* t = new LiveTable;
    return *t;
}
}  // namespace

Animatable::Animatable() : serial_(Table().next++) { Table().live[this] = serial_; }
Animatable::~Animatable() { Table().live.erase(this); }

namespace host {
// The serial tells a new object at a reused address from the old one: serial 7 fails once that
// address holds 12.
bool IsAlive(const Animatable* a, uint64_t serial) {
    auto it = Table().live.find(a);
    return it != Table().live.end() && it->second == serial;
}
bool IsAlive(const Animatable* a) { return Table().live.count(a) != 0; }
std::vector<Animatable*> LiveAnimatables() {
    std::vector<Animatable*> r;
    r.reserve(Table().live.size());
    for (auto& [a, s] : Table().live) r.push_back(const_cast<Animatable*>(a));
    return r;
}
size_t LiveCount() { return Table().live.size(); }
}  // namespace host
