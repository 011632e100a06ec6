/*
 * Gives classes and interfaces a two-part identity that can be compared, ordered and hashed, and
 * fixes the numbers that sort classes into broad kinds. GetArboraObject, for one, checks both the
 * super class and the class identity before it casts.
 */
#pragma once
#include <cstdint>
#include <functional>

using ULONG = uint32_t;
using DWORD = uint32_t;
using SClass_ID = uint32_t;

// A class's identity: two 32-bit values, stored in scene files.
class Class_ID {
public:
    // A default identity is all ones in both parts, so it differs from the (0, 0) that
    // Animatable::ClassID returns by default.
    constexpr Class_ID() = default;
    constexpr Class_ID(ULONG a, ULONG b) : a_(a), b_(b) {}
    constexpr ULONG PartA() const { return a_; }
    constexpr ULONG PartB() const { return b_; }
    constexpr bool operator==(const Class_ID& o) const { return a_ == o.a_ && b_ == o.b_; }
    constexpr bool operator!=(const Class_ID& o) const { return !(*this == o); }
    // PartA decides and PartB only breaks ties: (1, 9) comes before (2, 0).
    constexpr bool operator<(const Class_ID& o) const { return a_ < o.a_ || (a_ == o.a_ && b_ < o.b_); }

private:
    ULONG a_ = 0xFFFFFFFF, b_ = 0xFFFFFFFF;
};

// Interface identities have the same shape.
using Interface_ID = Class_ID;

// Super classes of the host.
constexpr SClass_ID GEN_DERIVOB_CLASS_ID = 0x0002;
constexpr SClass_ID GEOMOBJECT_CLASS_ID = 0x0010;
constexpr SClass_ID CAMERA_CLASS_ID = 0x0020;
constexpr SClass_ID LIGHT_CLASS_ID = 0x0030;
constexpr SClass_ID SHAPE_CLASS_ID = 0x0040;
constexpr SClass_ID HELPER_CLASS_ID = 0x0050;
constexpr SClass_ID OSM_CLASS_ID = 0x0810;
constexpr SClass_ID WSM_CLASS_ID = 0x0820;
constexpr SClass_ID MATERIAL_CLASS_ID = 0x0C00;
constexpr SClass_ID TEXMAP_CLASS_ID = 0x0C10;
constexpr SClass_ID UTILITY_CLASS_ID = 0x1020;
constexpr SClass_ID SHADOW_TYPE_CLASS_ID = 0x10d0;
constexpr SClass_ID CTRL_SCALE_CLASS_ID = 0x9008;
constexpr SClass_ID CTRL_POSITION_CLASS_ID = 0x900b;
constexpr SClass_ID CTRL_ROTATION_CLASS_ID = 0x900c;
constexpr SClass_ID CTRL_MATRIX3_CLASS_ID = 0x9010;
constexpr SClass_ID PARAMETER_BLOCK2_CLASS_ID = 0x0082;
constexpr SClass_ID REF_MAKER_CLASS_ID = 0x0100;
constexpr SClass_ID BASENODE_CLASS_ID = 0x0001;

template <>
struct std::hash<Class_ID> {
    // Needs a 64-bit size_t. Each part then fills its own half, so different identities get
    // different hashes: (1, 2) gives 0x100000002. Interface_ID is the same type and uses this hash
    // too.
    size_t operator()(const Class_ID& c) const noexcept { return (size_t(c.PartA()) << 32) ^ c.PartB(); }
};
