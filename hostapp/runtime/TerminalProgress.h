#pragma once
#include <string>

// A progress line on the terminal for work that lasts longer than `delay`
// seconds (about a second unless told): "<title> NN%" rewritten in place on
// stderr, finished with a newline. Short work prints nothing.
class TerminalProgress {
public:
    explicit TerminalProgress(std::string title, double delay = 1.0);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    void Update(int done, int total);
    // A new title, shown with the next percentage.
    void SetTitle(std::string title);

private:
    std::string title_;
    double start_, delay_;
    int shown_ = -1;  // the percentage on the line, -1 for none
    int width_ = 0;   // the longest line printed so far
};
