/*
 * Prints how far a job has come, with an estimate of the time left that assumes the remaining
 * steps take as long on average as those done. An update prints nothing before the delay has
 * passed or while the percentage calls for no new line. On a terminal the line is overwritten in
 * place, and the destructor ends it.
 */
#include "TerminalProgress.h"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <unistd.h>

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::string ProgressTimeLeft(double elapsed, long long done, long long total) {
    // Written as !(elapsed >= 0) so that a NaN is refused as well.
    if (done <= 0 || done >= total || !(elapsed >= 0)) return "";
    // Whole seconds, rounded up: work that is not finished is never "0 s" away.
    const double left = std::ceil(elapsed * double(total - done) / double(done));
    // 10 s for 30 of 100 steps leave 10 * 70 / 30 = 23.3, shown as 24 s. The floor of 1 serves an
    // elapsed time of 0.
    if (left < 60) return "about " + std::to_string(int64_t(std::max(left, 1.0))) + " s left";
    if (left >= 360000) return "about " + std::to_string(int64_t(left / 3600)) + " h left";
    const int64_t s = int64_t(left);
    char buf[48];
    if (s < 3600) std::snprintf(buf, sizeof buf, "about %d min %02d s left", int(s / 60), int(s % 60));
    else std::snprintf(buf, sizeof buf, "about %d h %02d min left", int(s / 3600), int(s / 60 % 60));
    return buf;
}

TerminalProgress::TerminalProgress(std::string title, double delay, std::FILE* out, Style style)
    : title_(std::move(title)), out_(out), start_(Now()), delay_(delay) {
    rewrite_ = style == Style::Rewrite || (style == Style::Auto && isatty(fileno(out_)));
}

TerminalProgress::~TerminalProgress() {
    if (rewrite_ && width_ > 0) std::fprintf(out_, "\n");
}

void TerminalProgress::SetTitle(std::string title) {
    if (title == title_) return;
    title_ = std::move(title);
    shown_ = -1;  // printed with the next update, even at the same percentage
}

void TerminalProgress::Update(int done, int total) {
    const double elapsed = Now() - start_;
    if (elapsed < delay_ || total <= 0) return;
    // Multiplied in 64 bits, as done * 100 would overflow an int from about 21.5 million steps. In
    // a log, 41 after 40 prints nothing, but 50 does.
    const int pct = int(int64_t(done) * 100 / total);
    // A log gets a line at every tenth percent, and at the end.
    if (pct == shown_ || (!rewrite_ && shown_ >= 0 && pct / 10 == shown_ / 10 && pct != 100)) return;
    shown_ = pct;
    std::string line = title_ + " " + (pct < 100 ? " " : "") + (pct < 10 ? " " : "") + std::to_string(pct) + "%";
    if (const std::string left = ProgressTimeLeft(elapsed, done, total); !left.empty()) line += ", " + left;
    if (!rewrite_) {
        std::fprintf(out_, "%s\n", line.c_str());
    } else {
        // Blanks cover what a longer line left.
        const int width = int(line.size());
        std::fprintf(out_, "\r%s", line.c_str());
        if (width < width_) std::fprintf(out_, "%*s", width_ - width, "");
        if (width > width_) width_ = width;
    }
    // A rewritten line has no newline to push it out of the buffer.
    std::fflush(out_);
}
