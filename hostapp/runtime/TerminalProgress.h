#pragma once
#include <cstdio>
#include <string>

// A progress line for work that lasts longer than `delay` seconds (about a
// second unless told): "<title> NN%, about 12 s left" on stderr. On a
// terminal the line is rewritten in place and finished with a newline; when
// stderr goes to a file or a pipe (a log, a build), every tenth percent gets
// a line of its own, so the log holds no carriage returns. Short work prints
// nothing.
class TerminalProgress {
public:
    enum class Style {
        Auto,     // Rewrite on a terminal, Lines elsewhere
        Rewrite,  // one line, rewritten with "\r"
        Lines,    // a plain line at every tenth percent
    };
    explicit TerminalProgress(std::string title, double delay = 1.0, std::FILE* out = stderr,
                              Style style = Style::Auto);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;
    void Update(int done, int total);
    // A new title, shown with the next percentage.
    void SetTitle(std::string title);

private:
    std::string title_;
    std::FILE* out_;
    bool rewrite_;
    double start_, delay_;
    int shown_ = -1;  // the percentage last printed, -1 for none
    int width_ = 0;   // the longest line printed so far (rewriting)
};

// What is left of work that took `elapsed` seconds for `done` of `total`
// steps, as the progress line shows it ("about 12 s left", "about 3 min 05 s
// left"); empty before the first step and once all are done.
std::string ProgressTimeLeft(double elapsed, long long done, long long total);
