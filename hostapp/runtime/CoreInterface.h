#pragma once
#include "shared/host/Interface.h"
#include <string>
#include <vector>

namespace host {
// What the core interface shows on its status line and progress display,
// kept so that scripts and tests can read it.
struct StatusRecord {
    std::vector<std::string> prompts;     // the prompt stack, bottom first
    std::vector<std::string> tempPrompts; // every temporary prompt shown, in order
    std::vector<int> tempPromptTimes;     // how long each was to be shown (milliseconds)
    std::vector<std::string> progressTitles;
    int lastProgress = -1;                // the running progress display's percent; -1 when none runs
    int redraws = 0;
    std::vector<std::string> errors;      // every error the host reported (ReportError), in order
    std::vector<std::string> warnings;    // every warning (ReportWarning), in order
    std::vector<std::string> cursors;     // every cursor shown (SetCursor), in order: "wait", "arrow", ...
};
StatusRecord& Status();
// The progress display answers "cancelled" once it has been updated this
// many times (a negative count never cancels).
void CancelProgressAfter(int updates);
// How long the progress display waits before it puts a progress line on
// the terminal (seconds; about a second unless a test wants it at once).
void SetProgressLineDelay(double seconds);
double ProgressLineDelay();
// An error of the host's own (a file it cannot read, ...): printed on
// stderr and kept in the status record for scripts and tests, once: the
// same message again (until the status is reset) is neither printed nor kept.
void ReportError(const std::string& message);
// Something the host did other than asked, but went on with (a script's
// value clamped to a parameter's range): printed on stderr and kept in the
// status record, once, as errors are.
void ReportWarning(const std::string& message);
// The application the host reports itself as (kAPP_MAX, or kAPP_VIZR for
// the render-only variant).
void SetAppID(DWORD id);
// Back to the start: time 0, range 0..100 frames, no animate mode, empty
// status.
void ResetCoreInterface();
}  // namespace host
