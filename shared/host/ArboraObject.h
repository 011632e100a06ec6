#pragma once
#include "Color.h"
#include "ClassId.h"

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

protected:
    ~IArboraObject() = default;
};

// The number Animatable::GetInterface(ULONG) answers IArboraObject for.
inline constexpr ULONG I_ARBORA_OBJECT = 0x0A7B0F01;
