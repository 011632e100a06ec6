/*
 * Keeps a list of callbacks in the order they registered, each with a parameter and the code it
 * listens for, and calls the matching ones when that code is broadcast. The list is allocated once
 * and not destroyed, so objects that unregister while the process ends still find it.
 */
#include "shared/host/Notify.h"
#include <algorithm>
#include <vector>

namespace {
struct Handler {
    NOTIFYPROC proc;
    void* param;
    int code;
    bool operator==(const Handler& o) const { return proc == o.proc && param == o.param && code == o.code; }
};
std::vector<Handler>& Handlers() {
    static auto* h = new std::vector<Handler>;
    return *h;
}
}  // namespace

int RegisterNotification(NOTIFYPROC proc, void* param, int code) {
    Handler h{proc, param, code};
    auto& hs = Handlers();
    if (!proc || std::find(hs.begin(), hs.end(), h) != hs.end()) return FALSE;
    hs.push_back(h);
    return TRUE;
}

int UnRegisterNotification(NOTIFYPROC proc, void* param, int code) {
    auto& hs = Handlers();
    auto it = std::find(hs.begin(), hs.end(), Handler{proc, param, code});
    if (it == hs.end()) return FALSE;
    hs.erase(it);
    return TRUE;
}

int UnRegisterNotification(NOTIFYPROC proc, void* param) {
    auto& hs = Handlers();
    auto n = hs.size();
    hs.erase(std::remove_if(hs.begin(), hs.end(), [&](const Handler& h) { return h.proc == proc && h.param == param; }),
             hs.end());
    return hs.size() != n;
}

void BroadcastNotification(int code, void* callParam) {
    // Handlers may unregister themselves or others while being called.
    std::vector<Handler> snapshot = Handlers();
    for (const Handler& h : snapshot) {
        if (h.code != code) continue;
        auto& hs = Handlers();
        // The snapshot may be out of date by now: a handler unregistered by an earlier one is
        // skipped, while one added during this broadcast waits for the next.
        if (std::find(hs.begin(), hs.end(), h) == hs.end()) continue;
        NotifyInfo info{code, callParam};
        h.proc(h.param, &info);
    }
}
