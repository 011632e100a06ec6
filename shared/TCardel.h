#pragma once
#include "host/Point3.h"
#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "cardel records are stored little-endian, byte for byte as they lie in memory");

// One cardel: 120 bytes, fields back to back. The same bytes go to and come
// from scene files, so the offsets are part of the file format. Fields marked
// derived are rewritten by every mesh build.
struct TCardel {
    Point3 pos;                    // foot point in object space
    float rotation = kDefaultRotation;  // radians; displayed degrees * pi/180 + pi/2
    float width = 0;
    float height = 0;
    int32_t matID = 1;             // 1-based, as the user sees it
    float effWidth = 0;            // derived
    float effHeight = 0;           // derived
    int32_t effMatID = 0;          // derived, 0-based face material index
    float effAngle = 0;            // derived
    float seed = 0;                // a whole number held as a float
    Point3 corner[4];              // derived footprint square
    int32_t selected = 0;
    float tintFactor = 0;          // derived, whole percent
    float tintColor[3] = {0, 0, 0};  // derived
    int32_t mirror = 0;            // derived

    // The stored angle of a cardel shown at 0 degrees.
    static constexpr float kDefaultRotation = 1.5707964f;
};

static_assert(sizeof(Point3) == 12);
static_assert(sizeof(TCardel) == 120);
static_assert(offsetof(TCardel, pos) == 0);
static_assert(offsetof(TCardel, rotation) == 12);
static_assert(offsetof(TCardel, width) == 16);
static_assert(offsetof(TCardel, height) == 20);
static_assert(offsetof(TCardel, matID) == 24);
static_assert(offsetof(TCardel, effWidth) == 28);
static_assert(offsetof(TCardel, effHeight) == 32);
static_assert(offsetof(TCardel, effMatID) == 36);
static_assert(offsetof(TCardel, effAngle) == 40);
static_assert(offsetof(TCardel, seed) == 44);
static_assert(offsetof(TCardel, corner) == 48);
static_assert(offsetof(TCardel, selected) == 96);
static_assert(offsetof(TCardel, tintFactor) == 100);
static_assert(offsetof(TCardel, tintColor) == 104);
static_assert(offsetof(TCardel, mirror) == 116);
