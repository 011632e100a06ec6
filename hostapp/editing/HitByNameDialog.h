#pragma once
#include "shared/host/HitByName.h"
#include <string>
#include <vector>

namespace host {
// The select-by-name dialog (Interface::DoHitByNameDialog), answered from a
// queue as a user would answer it: the names to tick, in the order they are
// ticked, then the button; or Cancel. A dialog shown with an empty queue is
// cancelled.
struct ByNameAnswer {
    bool cancel = false;
    std::vector<std::string> names;
};
void QueueByNameAnswer(ByNameAnswer answer);

// Every dialog shown: its title and button, the names it offered (the
// scene's nodes its filter accepts, sorted by name), the names ticked, the
// names the answer asked for that the dialog did not offer (left unticked,
// with a warning), and the answer: the button's text or "Cancel".
struct ByNameRecord {
    std::string title, button, answer;
    bool singleSelect = false;
    std::vector<std::string> offered, chosen, refused;
};
const std::vector<ByNameRecord>& ByNameDialogs();
void ClearByNameDialogs();
// A reset clears the queue and the record (ClearByNameDialogs); at start-up.
void InstallByNameDialogHandlers();

BOOL DoHitByName(HitByNameDlgCallback* cb);
}  // namespace host
