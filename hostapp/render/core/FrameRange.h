#pragma once
#include <string>

namespace host {
// The frames a range render walks: first to last, every step-th.
struct FrameRange {
    int first = 0, last = 0, step = 1;
    int count() const { return (last - first) / step + 1; }
    int frame(int i) const { return first + i * step; }
};

// Frames a render takes, either side of 0 (as `--frame` and `host.render`'s
// `frame`): beyond them a frame would not fit the host's time in ticks.
inline constexpr int kFrameLimit = 10000000;

// Reads "A-B" or "A-B:STEP" (A and B may be negative: "-10--1"). False with
// a message that quotes the text and says what is accepted.
bool parseFrameRange(const std::string& text, FrameRange& range, std::string& error);
// False with a message when last comes before first, the step is below 1 or
// a frame lies beyond kFrameLimit.
bool checkFrameRange(const FrameRange& range, std::string& error);

// An output name with a run of #s in its file name, where the frame number
// goes zero-padded to as many digits as there are #s ("fly_####.png": frame
// 7 is "fly_0007.png", frame 12345 "fly_12345.png", frame -3 "fly_-0003.png").
struct FrameNames {
    std::string head, tail;
    int digits = 0;
};
// False with a message when the file name holds no run of #s or more than one.
bool parseFrameNames(const std::string& pattern, FrameNames& names, std::string& error);
std::string frameFileName(const FrameNames& names, int frame);
}  // namespace host
