#include "TerminalProgress.h"
#include <chrono>
#include <cstdint>
#include <cstdio>

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

TerminalProgress::TerminalProgress(std::string title, double delay)
    : title_(std::move(title)), start_(Now()), delay_(delay) {}

TerminalProgress::~TerminalProgress() {
    if (width_ > 0) std::fprintf(stderr, "\n");
}

void TerminalProgress::SetTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    shown_ = -1;  // redrawn with the next update, even at the same percentage
}

void TerminalProgress::Update(int done, int total) {
    if (Now() - start_ < delay_ || total <= 0) return;
    const int pct = int(int64_t(done) * 100 / total);
    if (pct == shown_) return;
    shown_ = pct;
    // Blanks cover what a longer title left on the line.
    int width = std::fprintf(stderr, "\r%s %3d%%", title_.c_str(), pct) - 1;
    if (width < width_) std::fprintf(stderr, "%*s", width_ - width, "");
    if (width > width_) width_ = width;
    std::fflush(stderr);
}
