/*
 * Answers select-by-name requests from a queue instead of a window. DoHitByName collects and sorts
 * the names the callback's filter accepts, takes one queued answer and checks its names against
 * the offer and the single-select rule. The outcome is logged and then goes to the callback's proc
 * or becomes the node selection. An answer has to be queued before the dialog is asked for, since
 * nothing waits for one.
 */
#include "HitByNameDialog.h"
#include "Selection.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <cstdio>
#include <deque>

namespace host {
namespace {
std::deque<ByNameAnswer>& Queue() {
    static auto* q = new std::deque<ByNameAnswer>;
    return *q;
}
std::vector<ByNameRecord>& Log() {
    static auto* l = new std::vector<ByNameRecord>;
    return *l;
}

void OnReset(void*, NotifyInfo*) { ClearByNameDialogs(); }

std::string Joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}
}  // namespace

void InstallByNameDialogHandlers() { RegisterNotification(OnReset, nullptr, NOTIFY_SYSTEM_PRE_RESET); }

void QueueByNameAnswer(ByNameAnswer answer) { Queue().push_back(std::move(answer)); }
const std::vector<ByNameRecord>& ByNameDialogs() { return Log(); }
void ClearByNameDialogs() {
    Log().clear();
    Queue().clear();
}

BOOL DoHitByName(HitByNameDlgCallback* cb) {
    ByNameRecord r;
    r.title = cb->dialogTitle() ? cb->dialogTitle() : "";
    r.button = cb->buttonText() ? cb->buttonText() : "";
    r.singleSelect = cb->singleSelect() != FALSE;
    std::vector<std::pair<std::string, INode*>> offered;
    const bool useFilter = cb->useFilter() != FALSE;
    ForEachNode([&](INode* n) {
        if (!useFilter || cb->filter(n)) offered.emplace_back(n->GetName(), n);
    });
    // Nodes of the same name keep the order ForEachNode visits them in, so an answer naming them
    // ticks the first; comparing by character puts "Box10" before "Box2".
    std::stable_sort(offered.begin(), offered.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& o : offered) r.offered.push_back(o.first);

    ByNameAnswer answer;
    answer.cancel = true;
    if (!Queue().empty()) {
        answer = std::move(Queue().front());
        Queue().pop_front();
    }
    INodeTab chosen;
    if (!answer.cancel) {
        for (const std::string& name : answer.names) {
            auto it = std::find_if(offered.begin(), offered.end(), [&](auto& o) { return o.first == name; });
            const bool already = std::find(r.chosen.begin(), r.chosen.end(), name) != r.chosen.end();
            // If A and B are offered with single select, the answer A, B, A ticks A and refuses
            // the other two, because the limit is tested before the duplicate. Without single
            // select the second A is skipped and not refused.
            if (it == offered.end() || (r.singleSelect && !r.chosen.empty())) {
                r.refused.push_back(name);
            } else if (!already) {
                r.chosen.push_back(name);
                chosen.push_back(it->second);
            }
        }
        if (!r.refused.empty())
            ReportWarning("select by name \"" + r.title + "\": " + Joined(r.refused) +
                          " left unticked (not offered by the dialog" +
                          (r.singleSelect ? ", or more than the one node it takes)" : ")"));
    }
    r.answer = answer.cancel ? "Cancel" : r.button;
    std::fprintf(stderr, "select by name \"%s\": [%s] -> %s [%s]\n", r.title.c_str(), Joined(r.offered).c_str(),
                 Joined(r.chosen).c_str(), r.answer.c_str());
    // Logged before the callback runs, so a dialog opened from within proc comes after this one in
    // the record.
    Log().push_back(r);
    if (answer.cancel) return FALSE;
    if (cb->useProc()) {
        cb->proc(chosen);
    } else {
        // A confirmed answer with nothing ticked still empties the selection.
        ClearNodeSelection();
        for (INode* n : chosen) SelectNode(n, true);
    }
    return TRUE;
}
}  // namespace host
