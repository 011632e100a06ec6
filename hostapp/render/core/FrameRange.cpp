/*
 * Turns the text of a frame range and of an output name pattern into values, and builds a file
 * name for each frame. Both parsers fill their result once the whole text has been accepted, so a
 * failure leaves the caller's value untouched. Parsed ranges also pass through checkFrameRange,
 * which can be called alone for ranges that come from elsewhere.
 */
#include "FrameRange.h"
#include <charconv>
#include <cstdlib>
#include <string_view>

namespace host {
namespace {
// A whole number at the front of `s` (an optional minus sign, then digits),
// consumed; false when there is none or it does not fit an int.
bool takeInt(std::string_view& s, int& out) {
    const char* end = s.data() + s.size();
    // from_chars takes no leading spaces or plus sign, and reports a number too large for int as
    // an error. On failure `s` is not advanced.
    auto [p, ec] = std::from_chars(s.data(), end, out);
    if (ec != std::errc() || p == s.data()) return false;
    s.remove_prefix(size_t(p - s.data()));
    return true;
}
}  // namespace

bool parseFrameRange(const std::string& text, FrameRange& range, std::string& error) {
    std::string_view s = text;
    FrameRange r;
    // Each part eats its piece of the text, so the order is fixed. "-10--1" reads -10, drops the
    // separating minus, then reads -1. Text left over after the last number or the step makes the
    // whole range invalid.
    const bool read = takeInt(s, r.first) && !s.empty() && s.front() == '-' &&
                      (s.remove_prefix(1), takeInt(s, r.last)) &&
                      (s.empty() || (s.front() == ':' && (s.remove_prefix(1), takeInt(s, r.step)) && s.empty()));
    if (!read) {
        error = "the frame range \"" + text +
                "\" is not FIRST-LAST or FIRST-LAST:STEP with whole frame numbers "
                "(0-119, 0-119:10)";
        return false;
    }
    if (!checkFrameRange(r, error)) {
        error = "the frame range \"" + text + "\": " + error;
        return false;
    }
    range = r;
    return true;
}

bool checkFrameRange(const FrameRange& r, std::string& error) {
    if (std::abs(r.first) > kFrameLimit || std::abs(r.last) > kFrameLimit)
        error = "frames lie between " + std::to_string(-kFrameLimit) + " and " + std::to_string(kFrameLimit);
    else if (r.last < r.first)
        error = "the last frame " + std::to_string(r.last) + " comes before the first " + std::to_string(r.first);
    else if (r.step < 1) error = "the step " + std::to_string(r.step) + " is below 1 (every frame: 1)";
    // The verdict is read from the message itself, so `error` must be empty on entry.
    return error.empty();
}

bool parseFrameNames(const std::string& pattern, FrameNames& names, std::string& error) {
    const size_t slash = pattern.find_last_of('/');
    // The search begins after the last slash, so #s in folder names stay as they are:
    // "a#/fly_##.png" splits into "a#/fly_", two digits and ".png".
    const size_t name = slash == std::string::npos ? 0 : slash + 1;
    const size_t first = pattern.find('#', name);
    if (first == std::string::npos) {
        error = "the output name \"" + pattern + "\" holds no #s where the frame number goes (frames/fly_####.png)";
        return false;
    }
    const size_t end = pattern.find_first_not_of('#', first);
    const size_t runEnd = end == std::string::npos ? pattern.size() : end;
    if (pattern.find('#', runEnd) != std::string::npos) {
        error = "the output name \"" + pattern +
                "\" holds more than one run of #s; the frame number goes in one "
                "(frames/fly_####.png)";
        return false;
    }
    names.head = pattern.substr(0, first);
    names.tail = pattern.substr(runEnd);
    names.digits = int(runEnd - first);
    return true;
}

std::string frameFileName(const FrameNames& names, int frame) {
    // Negated as a long long because the lowest int has no positive counterpart. The sign is added
    // after padding and takes none of the digit places.
    std::string digits = std::to_string(frame < 0 ? -static_cast<long long>(frame) : frame);
    if (int(digits.size()) < names.digits) digits.insert(0, size_t(names.digits) - digits.size(), '0');
    return names.head + (frame < 0 ? "-" : "") + digits + names.tail;
}
}  // namespace host
