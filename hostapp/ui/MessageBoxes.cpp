/*
 * Answers message boxes without showing a window: each call takes a queued answer or falls back to
 * the first button, prints one line to stderr and logs a record. The queue and the log are shared
 * by the whole process, so an answer must be queued before the code that raises the box runs.
 * Clearing the messages also drops answers not yet used.
 */
#include "MessageBoxes.h"
#include "shared/host/WinTypes.h"
#include <cstdio>
#include <deque>

namespace host {
namespace {
// Never deleted, so it can still be used while static objects are being destroyed.
std::deque<std::string>& Queue() {
    static auto* q = new std::deque<std::string>;
    return *q;
}
std::vector<MessageRecord>& Log() {
    static auto* l = new std::vector<MessageRecord>;
    return *l;
}

struct ButtonSet {
    const char* name;
    std::vector<std::pair<const char*, int>> buttons;
};

// The order matters, as the first button is the fallback answer. Button types not listed become a
// plain OK box.
ButtonSet Buttons(UINT type) {
    switch (type & 0xF) {
    case MB_OKCANCEL: return {"OKCancel", {{"OK", IDOK}, {"Cancel", IDCANCEL}}};
    case MB_YESNOCANCEL: return {"YesNoCancel", {{"Yes", IDYES}, {"No", IDNO}, {"Cancel", IDCANCEL}}};
    case MB_YESNO: return {"YesNo", {{"Yes", IDYES}, {"No", IDNO}}};
    default: return {"OK", {{"OK", IDOK}}};
    }
}

const char* Icon(UINT type) {
    switch (type & 0xF0) {
    case MB_ICONERROR: return "error";
    case MB_ICONQUESTION: return "question";
    case MB_ICONWARNING: return "warning";
    case MB_ICONINFORMATION: return "information";
    default: return "";
    }
}
}  // namespace

bool QueueAnswer(const std::string& a) {
    if (a != "Yes" && a != "No" && a != "OK" && a != "Cancel") return false;
    Queue().push_back(a);
    return true;
}

const std::vector<MessageRecord>& Messages() { return Log(); }
void ClearMessages() {
    Log().clear();
    Queue().clear();
}
}  // namespace host

int MessageBox(HWND, const TCHAR* text, const TCHAR* caption, UINT type) {
    using namespace host;
    ButtonSet set = Buttons(type);
    std::pair<const char*, int> chosen = set.buttons.front();
    if (!Queue().empty()) {
        // Only the front of the queue is compared, so an answer that does not fit also holds back
        // those behind it.
        for (auto& b : set.buttons)
            if (Queue().front() == b.first) {
                chosen = b;
                Queue().pop_front();
                break;
            }
    }
    MessageRecord r{text ? text : "", caption ? caption : "", set.name, Icon(type), chosen.first};
    std::fprintf(stderr, "message box \"%s\": %s [%s]\n", r.caption.c_str(), r.text.c_str(), r.answer.c_str());
    Log().push_back(std::move(r));
    return chosen.second;
}
