#pragma once
#include <string>
#include <vector>

namespace host {
// Every message box shown, with the answer it got.
struct MessageRecord {
    std::string text, caption, buttons, icon, answer;
};

// Queues the answer to the next message box: "Yes", "No", "OK" or
// "Cancel"; answers false for anything else. A box whose buttons do not
// include the queued answer, or shown with an empty queue, gets its first
// button (and the queued answer stays for the next box).
bool QueueAnswer(const std::string& answer);
const std::vector<MessageRecord>& Messages();
void ClearMessages();
}  // namespace host
