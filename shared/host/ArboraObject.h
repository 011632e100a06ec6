#pragma once
#include "ClassId.h"
#include "Color.h"
#include "Point3.h"

class IParamBlock2;

// The Arbora object's parameter blocks, read by parameter number:
// main (0 tree width, 1 tree height, 2 plane mode, 6 seed, 8 autosize, 9
// autosize scale), camera (0 camera node, 1 camera limit, 2 facing, 3
// expansion, 5 far distance), transform (2 to 8 rotation and scale limits,
// scale lock), material (0 material mode, 1 fixed ID, 2 last ID, 3 first
// ID, 5 to 16 custom IDs and their probabilities, 17 to 21 tint and
// mirror) and shadow (0 horizontal card on, 3 vertical card on, 4
// horizontal offset and 5 horizontal scale in percent).
enum class ArboraBlock { Main, Camera, Transform, Material, Shadow };

// One tree of an Arbora object, in the object's own space: its foot point,
// size, material index (as its faces carry it), mirror flag and seed.
struct ArboraTree {
    Point3 pos;
    float width = 0, height = 0;
    int matID = 0;
    bool mirror = false;
    int seed = 0;
};

// The sibling product's Arbora scatter object as the suite reads it while
// rendering: the layout of its mesh (items, each made of upright rectangles
// followed by an optional vertical shadow card and a horizontal shadow
// quad), its shadow switches and the tint of every item. The object hands
// it out from Animatable::GetInterface(I_ARBORA_OBJECT); it is found on a
// node's object or, under a modifier stack, on its base object (class
// ARBORA_CLASS_ID, a geometric object).
class IArboraObject {
public:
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
    // A parameter block by its part, or null.
    virtual IParamBlock2* GetArboraBlock(ArboraBlock which) = 0;
    // The trees of the object's last evaluation, in order.
    virtual int NumTrees() = 0;
    virtual ArboraTree GetTree(int i) = 0;

protected:
    ~IArboraObject() = default;
};

// The number Animatable::GetInterface(ULONG) answers IArboraObject for.
inline constexpr ULONG I_ARBORA_OBJECT = 0x0A7B0F01;
