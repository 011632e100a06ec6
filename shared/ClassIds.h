#pragma once
#include "host/ClassId.h"

// Class identities of the suite. They are stored in scene files and never change.
inline constexpr Class_ID CARDELS_CLASS_ID{0x070E3792, 0x6A231049};
inline constexpr Class_ID CDCAM_CLASS_ID{0x5770AED2, 0x2C37C67A};
inline constexpr Class_ID CDSURF_CLASS_ID{0x15D12A23, 0x5A197CA3};
inline constexpr Class_ID CMAT_CLASS_ID{0x71EBDF90, 0x7CE7E1F8};
inline constexpr Class_ID UMBREX_CLASS_ID{0x49E7737B, 0x6673C173};
inline constexpr Class_ID ARB2CARD_CLASS_ID{0x6F009A43, 0x35BCF365};
inline constexpr Class_ID ARBCAM_CLASS_ID{0x8DF6DF97, 0xB04B37CB};
// The sibling product's Arbora scatter object.
inline constexpr Class_ID ARBORA_CLASS_ID{0x3A3157D8, 0x4B3DDD35};

// Host classes the suite recognises.
inline constexpr Class_ID MULTI_MATERIAL_CLASS_ID{0x200, 0};
inline constexpr Class_ID STANDARD_MATERIAL_CLASS_ID{0x2, 0};
inline constexpr Class_ID BEZIER_SCALE_CLASS_ID{0x2010, 0};

// The Cardels object's published scripting interface ("subcardels").
inline constexpr Interface_ID SUBCARDELS_INTERFACE_ID{0x191D2214, 0x73B856A3};
