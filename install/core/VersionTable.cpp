/*
 * Holds the fixed version list and finds rows by position. The index identifies a version
 * throughout the installer, so row order must match the header's constants: index 4 is the default
 * 8.x row, and the rows from index 5 on are those with a per-user folder.
 */
#include "VersionTable.h"

const std::array<HostVersion, kVersionCount>& versionTable() {
    static constexpr std::array<HostVersion, kVersionCount> table{{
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
    }};
    return table;
}

const HostVersion* findVersion(int index) {
    if (index < 0 || index >= kVersionCount) return nullptr;
    return &versionTable()[index];
}
