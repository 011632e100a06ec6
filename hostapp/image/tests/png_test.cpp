/*
 * Checks the PNG functions against real files: a round trip, the errors for bad paths and bad
 * content, and the picture limit. The limit is global to the process, so the tests that change it
 * put the default back at the end for whatever runs after them.
 */
#include "hostapp/image/Image.h"
#include "hostapp/image/PictureLimit.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

std::string TempPath(const char* name) { return (std::filesystem::temp_directory_path() / name).string(); }

TEST(Png, RoundTripKeepsEveryChannel) {
    Image img(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Each channel gets its own pattern, so swapped channels, rows or columns would show.
            // The middle column has alpha 0 over non-zero colour, which premultiplying on the way
            // would lose.
            uint8_t* p = img.pixel(x, y);
            p[0] = uint8_t(x * 80);
            p[1] = uint8_t(y * 200);
            p[2] = 7;
            p[3] = uint8_t(x == 1 ? 0 : 255);
        }
    std::string err, path = TempPath("cardels_png_test.png");
    ASSERT_TRUE(WritePng(path, img, err)) << err;
    Image back;
    ASSERT_TRUE(ReadPng(path, back, err)) << err;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
    std::filesystem::remove(path);
}

TEST(Png, ErrorsNameTheFile) {
    Image out;
    std::string err;
    EXPECT_FALSE(ReadPng("/nonexistent/dir/x.png", out, err));
    EXPECT_NE(err.find("/nonexistent/dir/x.png"), std::string::npos);
    std::string bad = TempPath("cardels_not_a_png.png");
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before ReadPng opens it.
    std::ofstream(bad) << "this is not a picture";
    EXPECT_FALSE(ReadPng(bad, out, err));
    EXPECT_NE(err.find(bad), std::string::npos);
    EXPECT_FALSE(WritePng("/nonexistent/dir/y.png", Image(1, 1), err));
    std::filesystem::remove(bad);
}

// Pictures whose header declares more pixels than the host decodes are
// refused before anything is allocated, with the file and its size named.
TEST(Png, PicturesAboveTheLimitAreRefusedByTheirHeader) {
    // In the third case the sides pass, and 2^40 / 4 / 1000000 allows 274877 rows, fewer than the
    // million declared. In the fourth the sides fit exactly and 1000 / 4 / 20000 allows 0 rows.
    struct Case {
        const char* file;
        PictureLimit limit;
        const char* size;
        const char* refused;  // the limit as the message gives it
    } cases[] = {
        {"huge_1e6x1e6.png", {}, "1000000x1000000", "at most 16384x16384 pixels and 1024 MiB decoded"},
        {"big_20000x20000.png", {}, "20000x20000", "at most 16384x16384 pixels and 1024 MiB decoded"},
        // Sides as large as an Image can hold: the decoded size decides.
        {"huge_1e6x1e6.png",
         {UINT32_MAX, UINT32_MAX, uint64_t(1) << 40},
         "1000000x1000000",
         "at most 2147483647x2147483647 pixels and 1048576 MiB decoded"},
        {"big_20000x20000.png", {20000, 20000, 1000}, "20000x20000", "and 1000 bytes decoded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetPictureLimit(c.limit);
        const std::string path = std::string(PNG_TEST_DATA) + "/" + c.file;
        Image out;
        std::string err;
        EXPECT_FALSE(ReadPng(path, out, err));
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the message begins with the path and size.
        EXPECT_EQ(err.rfind(path + ": a picture of " + c.size + " pixels is larger than the host reads", 0), 0u) << err;
        if (c.refused) {
            EXPECT_NE(err.find(c.refused), std::string::npos) << err;
        }
        EXPECT_TRUE(out.empty());
    }
    SetPictureLimit({});
}

TEST(Png, TheLimitIsASetting) {
    Image img(3, 2);
    std::string err, path = TempPath("cardels_png_limit.png");
    ASSERT_TRUE(WritePng(path, img, err)) << err;
    // A 3x2 picture decodes to 3 * 2 * 4 = 24 bytes. The first case fits exactly; the others are
    // short by one column, one row and one byte in turn.
    struct Case {
        PictureLimit limit;
        bool reads;
    } cases[] = {
        {{3, 2, 24}, true},
        {{2, 2, 1000}, false},
        {{3, 1, 1000}, false},
        {{3, 2, 23}, false},
    };
    for (const Case& c : cases) {
        SetPictureLimit(c.limit);
        Image out;
        EXPECT_EQ(ReadPng(path, out, err), c.reads) << c.limit.width << "x" << c.limit.height << " " << c.limit.bytes;
        if (!c.reads) {
            EXPECT_NE(err.find(": a picture of 3x2 pixels"), std::string::npos) << err;
        }
    }
    SetPictureLimit({});
    EXPECT_EQ(CurrentPictureLimit().width, 16384u);
    EXPECT_EQ(CurrentPictureLimit().bytes, uint64_t(1) << 30);
    std::filesystem::remove(path);
}

}  // namespace
