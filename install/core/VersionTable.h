#pragma once
#include <array>
#include <string_view>

// One row of the install window's version list.
struct HostVersion {
    std::string_view listText;
    // Folder of the package holding the files built for this host generation.
    std::string_view gen;
    // Version whose registry key names the host's root folder; empty when the
    // host cannot be found that way.
    std::string_view registryVersion;
    // Below the user's local application data folder, backslash-separated;
    // empty when the host keeps no per-user configuration.
    std::string_view userConfigFolder;
    // The host's own build: 32-bit hosts write their registry key into the
    // 32-bit view of a 64-bit Windows, 64-bit hosts into the 64-bit one.
    int hostBits;
};

inline constexpr int kVersionCount = 10;
// The selection of a fresh install window: "8.x or Viz 2007".
inline constexpr int kDefaultVersion = 4;
// From this index on, hosts keep their plug-in configuration per user as well.
inline constexpr int kFirstPerUserVersion = 5;

const std::array<HostVersion, kVersionCount>& versionTable();

// Null when index is outside the table.
const HostVersion* findVersion(int index);
