#include "hostapp/image/Image.h"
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
    std::ofstream(bad) << "this is not a picture";
    EXPECT_FALSE(ReadPng(bad, out, err));
    EXPECT_NE(err.find(bad), std::string::npos);
    EXPECT_FALSE(WritePng("/nonexistent/dir/y.png", Image(1, 1), err));
    std::filesystem::remove(bad);
}

}  // namespace
