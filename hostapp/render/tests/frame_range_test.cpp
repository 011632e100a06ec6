/*
 * Checks how the text of a frame range and an output name pattern are read, and which frames and
 * file names come of them. The two parsers are driven by tables: each row holds either the
 * expected result or a mark of refusal, and a refused text must come back quoted in the error
 * message. The counting test builds its ranges directly, so it does not depend on the parser.
 */
#include "hostapp/render/core/FrameRange.h"
#include <gtest/gtest.h>

namespace {
using host::FrameNames;
using host::FrameRange;

TEST(FrameRange, ReadsRangesAndRefusesMalformedOnes) {
    struct Case {
        const char* text;
        int first, last, step;  // when read
        const char* said;       // else part of the message
    };
    // A minus where a number may start is its sign, the next one the separator: "-5-5" runs from
    // -5 to 5, "-10--1:3" from -10 to -1.
    const Case cases[] = {
        {"0-119", 0, 119, 1, nullptr},
        {"0-119:10", 0, 119, 10, nullptr},
        {"7-7", 7, 7, 1, nullptr},
        {"-10--1:3", -10, -1, 3, nullptr},
        {"-5-5", -5, 5, 1, nullptr},
        {"5-2", 0, 0, 0, "the last frame 2 comes before the first 5"},
        {"0-10:0", 0, 0, 0, "the step 0 is below 1"},
        {"0-10:-2", 0, 0, 0, "the step -2 is below 1"},
        {"a-b", 0, 0, 0, "is not FIRST-LAST"},
        {"", 0, 0, 0, "is not FIRST-LAST"},
        {"5", 0, 0, 0, "is not FIRST-LAST"},
        {"1-5:", 0, 0, 0, "is not FIRST-LAST"},
        {"1-5x", 0, 0, 0, "is not FIRST-LAST"},
        {"1 - 5", 0, 0, 0, "is not FIRST-LAST"},
        {"0-99999999999", 0, 0, 0, "is not FIRST-LAST"},  // beyond an int
        {"0-10000001", 0, 0, 0, "frames lie between -10000000 and 10000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FrameRange r;
        std::string error;
        const bool read = host::parseFrameRange(c.text, r, error);
        EXPECT_EQ(read, c.said == nullptr) << error;
        if (read) {
            EXPECT_EQ(r.first, c.first);
            EXPECT_EQ(r.last, c.last);
            EXPECT_EQ(r.step, c.step);
        } else {
            EXPECT_NE(error.find(c.said), std::string::npos) << error;
            // The message must quote the input as given; for the empty text that means a bare pair
            // of quotes.
            EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
        }
    }
}

// The last frame is the last one the step reaches, never one past `last`.
TEST(FrameRange, CountsTheFramesTheStepReaches) {
    EXPECT_EQ((FrameRange{0, 119, 1}.count()), 120);
    // 0, 10, ... 110 are 119 / 10 + 1 = 12 frames, as 120 would pass the end.
    EXPECT_EQ((FrameRange{0, 119, 10}.count()), 12);
    // Frames are indexed from 0, so index 11 is the twelfth and last: 0 + 11 * 10.
    EXPECT_EQ((FrameRange{0, 119, 10}.frame(11)), 110);
    EXPECT_EQ((FrameRange{-3, 3, 3}.count()), 3);
    // A step longer than the range still leaves its first frame.
    EXPECT_EQ((FrameRange{5, 5, 4}.count()), 1);
}

TEST(FrameRange, PutsTheFrameNumberWhereTheHashesAre) {
    struct Case {
        const char* pattern;
        int frame;
        const char* name;  // or nullptr when refused
    };
    // The hashes give the least number of digits: 12345 outgrows four, and the sign of -3 comes on
    // top of them. The file's own name must hold exactly one run of hashes.
    const Case cases[] = {
        {"out/fly_####.png", 7, "out/fly_0007.png"},
        {"out/fly_####.png", 12345, "out/fly_12345.png"},
        {"out/fly_####.png", -3, "out/fly_-0003.png"},
        {"#.png", 0, "0.png"},
        {"a#b/f_##", 5, "a#b/f_05"},  // a # in a folder's name is just a character
        {"out/fly.png", 0, nullptr},
        {"a#b/fly.png", 0, nullptr},
        {"out/f_##_##.png", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        FrameNames names;
        std::string error;
        const bool read = host::parseFrameNames(c.pattern, names, error);
        // Fatal, because a pattern read against expectation would have its name compared with a
        // null pointer below.
        ASSERT_EQ(read, c.name != nullptr) << error;
        if (read) EXPECT_EQ(host::frameFileName(names, c.frame), c.name);
        else EXPECT_NE(error.find(std::string("\"") + c.pattern + "\""), std::string::npos) << error;
    }
}
}  // namespace
