#pragma once
#include "../ClassIds.h"
#include "Color.h"
#include "ClassId.h"
#include "Object.h"
#include <vector>

class Mtl;

// The sibling product's Arbora scatter object as the suite reads it: a
// geometric object (class ARBORA_CLASS_ID), found on a node's object or,
// under a modifier stack, on its base object.
//
// Its settings are parameter blocks, reached with GetParamBlockByID and read
// by parameter number at a time. The numbers below are the sibling
// product's and never change; the types are as noted (a switch is an int
// holding 0 or 1).
enum ArboraBlock : BlockID {
    kArboraMainBlock = 0,
    kArboraCameraBlock = 1,
    kArboraTransformBlock = 2,
    kArboraMaterialBlock = 3,
    kArboraShadowBlock = 4,
};

enum ArboraMainParam : ParamID {
    kArboraWidth = 0,       // float: the trees' width before their random scale
    kArboraHeight = 1,      // float: their height
    kArboraPlanes = 2,      // int: 0 one plane, 1 two crossed planes, 2 one plane turned to the camera
    kArboraSeed = 6,        // int: added to every tree's seed
    kArboraAutosize = 8,    // switch: size from the autosize material
    kArboraAutoscale = 9,   // float: percent applied to the autosize material's size
};

// The camera block: written by the camera utility, whose limit the
// converter clears and restores.
enum ArboraCameraParam : ParamID {
    kArboraCamera = 0,      // node
    kArboraCamLimit = 1,    // switch: drop the trees the camera cannot see
    kArboraCamLook = 2,     // switch: turn the trees to the camera
    kArboraCamWidth = 3,    // float: percent the camera's view is widened by
    kArboraCamFar = 5,      // float: the far distance
};

enum ArboraTransformParam : ParamID {
    kArboraRotMax = 2,      // int, degrees
    kArboraRotMin = 3,
    kArboraScaleXMax = 4,   // int, percent
    kArboraScaleXMin = 5,
    kArboraScaleZMax = 6,
    kArboraScaleZMin = 7,
    kArboraScaleLock = 8,   // switch
};

enum ArboraMaterialParam : ParamID {
    kArboraMatMode = 0,     // int: 0 fixed ID, 1 random from first to last, 2 custom IDs
    kArboraMatID = 1,       // int: the fixed ID (1-based)
    kArboraMatLast = 2,     // int
    kArboraMatFirst = 3,    // int
    kArboraMatPid1 = 5,     // int: custom ID k at 5 + 2(k-1), its weight (float, percent) at 6 + 2(k-1)
    kArboraMatProb1 = 6,
    kArboraTintColor1 = 17, // colour
    kArboraTintColor2 = 18,
    kArboraTintMin = 19,    // float, percent
    kArboraTintMax = 20,
    kArboraMirror = 21,     // switch
};

enum ArboraShadowParam : ParamID {
    kArboraHShadow = 0,     // switch: the horizontal shadow card
    kArboraVShadow = 3,     // switch: the vertical shadow card
    kArboraHSOffset = 4,    // int: the horizontal card's height, percent of the tree's
    kArboraHSScale = 5,     // int: its size, percent
};

// One tree of the object, in the order of its list (and of its mesh's items).
struct ArboraTree {
    Point3 pos;               // world space: the foot of the trunk
    float width = 0;          // with its random scale
    float height = 0;
    int matIndex = 0;         // 0-based material index of its faces
    bool mirror = false;      // its picture mirrored left to right
    int seed = 0;             // its own seed
};

// What the object hands out from Animatable::GetInterface(I_ARBORA_OBJECT)
// besides its blocks: its trees, its name list, its autosize material and
// the facts of its mesh.
//
// Whoever writes one of its blocks tells it so afterwards, as for any
// reference target: obj->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE).
// The object then lays out its trees again when they are next asked for.
class IArboraObject {
public:
    // The trees at t, after the camera limit; the list holds until the
    // object changes.
    virtual const std::vector<ArboraTree>& Trees(TimeValue t) = 0;
    // The species names; the last is "Other" unless the user changed it.
    virtual int NumNames() = 0;
    virtual const TCHAR* GetName(int i) = 0;  // null outside 0..NumNames()-1
    // The material the trees take their size from with autosize on; null for none.
    virtual Mtl* AutosizeMaterial() = 0;

    // The layout of its mesh as last built: items (trees), each made of
    // upright rectangles followed by an optional vertical shadow card and a
    // horizontal shadow quad; its shadow switches and the tint of every item.
    virtual int FacesPerItem() = 0;
    virtual int NumItems() = 0;
    virtual int RectanglesPerItem() = 0;
    virtual int FacesPerRectangle() = 0;
    virtual bool VerticalShadow() = 0;
    virtual bool HorizontalShadow() = 0;
    // Shadow handling and tint switched off.
    virtual bool ShadowsOff() = 0;
    // The tint of item i (0..NumItems()-1): a whole percent and a colour.
    virtual int ItemTintFactor(int item) = 0;
    virtual Color ItemTintColor(int item) = 0;

protected:
    ~IArboraObject() = default;
};

// The number Animatable::GetInterface(ULONG) answers IArboraObject for.
inline constexpr ULONG I_ARBORA_OBJECT = 0x0A7B0F01;

// The Arbora object an object stands for: itself, or the base object below
// a modifier stack; null for any other object.
inline IArboraObject* GetArboraObject(Object* obj) {
    Object* base = obj ? obj->FindBaseObject() : nullptr;
    if (!base || base->SuperClassID() != GEOMOBJECT_CLASS_ID || base->ClassID() != ARBORA_CLASS_ID) return nullptr;
    return static_cast<IArboraObject*>(base->GetInterface(I_ARBORA_OBJECT));
}
