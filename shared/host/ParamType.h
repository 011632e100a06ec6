#pragma once

// Value types of parameter blocks and of published functions.
enum ParamType2 : int {
    TYPE_FLOAT = 0,
    TYPE_INT = 1,
    TYPE_RGBA = 2,      // Color
    TYPE_POINT3 = 3,
    TYPE_BOOL = 4,
    TYPE_ANGLE = 5,     // float, radians
    TYPE_PCNT_FRAC = 6, // float, shown as a percentage
    TYPE_WORLD = 7,     // float, world units
    TYPE_STRING = 8,
    TYPE_FILENAME = 9,
    TYPE_INODE = 10,
    TYPE_MTL = 11,
    TYPE_TEXMAP = 12,
    TYPE_REFTARG = 13,
    TYPE_TIMEVALUE = 14,
    TYPE_VOID = 15,
    // Table variants: a variable-length list of values of the base type.
    TYPE_TAB = 0x800,
    TYPE_FLOAT_TAB = TYPE_FLOAT | TYPE_TAB,
    TYPE_INT_TAB = TYPE_INT | TYPE_TAB,
    TYPE_POINT3_TAB = TYPE_POINT3 | TYPE_TAB,
    TYPE_STRING_TAB = TYPE_STRING | TYPE_TAB,
    TYPE_INODE_TAB = TYPE_INODE | TYPE_TAB,
    TYPE_MTL_TAB = TYPE_MTL | TYPE_TAB,
    TYPE_TEXMAP_TAB = TYPE_TEXMAP | TYPE_TAB,
};

inline constexpr ParamType2 base_type(int t) { return ParamType2(t & ~TYPE_TAB); }
inline constexpr bool is_tab(int t) { return (t & TYPE_TAB) != 0; }
inline constexpr bool is_float_type(int t) {
    int b = base_type(t);
    return b == TYPE_FLOAT || b == TYPE_ANGLE || b == TYPE_PCNT_FRAC || b == TYPE_WORLD;
}
inline constexpr bool is_int_type(int t) {
    int b = base_type(t);
    return b == TYPE_INT || b == TYPE_BOOL || b == TYPE_TIMEVALUE;
}
inline constexpr bool is_ref_type(int t) {
    int b = base_type(t);
    return b == TYPE_INODE || b == TYPE_MTL || b == TYPE_TEXMAP || b == TYPE_REFTARG;
}
