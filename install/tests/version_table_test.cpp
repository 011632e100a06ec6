#include "VersionTable.h"
#include <gtest/gtest.h>

namespace {

TEST(VersionTable, RowsInListOrder) {
    struct Row {
        const char *text, *gen, *registry, *userFolder;
        int bits;
    };
    const Row rows[kVersionCount] = {
        {"4.x", "4-5.x", "", "", 32},
        {"5.x", "4-5.x", "", "", 32},
        {"6.x or Viz 2005", "6.x", "", "", 32},
        {"7.x or Viz 2006", "7-8.x", "7.0", "", 32},
        {"8.x or Viz 2007", "7-8.x", "8.0", "", 32},
        {"9.x - 32bit", "9.x-32bit", "9.0", "\\Autodesk\\3dsmax\\9 - 32bit\\", 32},
        {"9.x - 64bit", "9.x-64bit", "9.0", "\\Autodesk\\3dsmax\\9 - 64bit\\", 64},
        {"Viz 2008", "9.x-32bit", "", "\\Autodesk\\VIZ\\9 - 32bit\\", 32},
        {"Max 2008 - 32 bit", "max2008-32bit", "10.0", "\\Autodesk\\3dsmax\\2008 - 32bit\\", 32},
        {"Max 2008 - 64 bit", "max2008-64bit", "10.0", "\\Autodesk\\3dsmax\\2008 - 64bit\\", 64},
    };
    for (int i = 0; i < kVersionCount; ++i) {
        SCOPED_TRACE(i);
        const HostVersion* v = FindVersion(i);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->listText, rows[i].text);
        EXPECT_EQ(v->gen, rows[i].gen);
        EXPECT_EQ(v->registryVersion, rows[i].registry);
        EXPECT_EQ(v->userConfigFolder, rows[i].userFolder);
        EXPECT_EQ(v->hostBits, rows[i].bits);
        EXPECT_EQ(!v->userConfigFolder.empty(), i >= kFirstPerUserVersion);
    }
    EXPECT_EQ(VersionTable()[kDefaultVersion].listText, "8.x or Viz 2007");
    EXPECT_EQ(FindVersion(-1), nullptr);
    EXPECT_EQ(FindVersion(kVersionCount), nullptr);
}

}  // namespace
