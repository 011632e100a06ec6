#pragma once
#include "ClassIds.h"
#include "TCardel.h"
#include "TCardelsLayout.h"
#include "host/INode.h"
#include "host/Object.h"

// The general-block values that fix the layout of a Cardels mesh, read at one time.
struct CardelsGeneralValues {
    int cardels = 0;          // 0: one plane per cardel, 1: two crossed planes
    float pvoffset = 50.0f;   // pivot displacement, percent of the width
    int tesselate = 0;        // segments per side - 1
};

// What a Cardels object shows the rest of the suite: the modifiers and the
// material of its own library, and the libraries that read it in place
// while rendering or fill a new one. Only virtual calls cross this border,
// so a library that does not link the object's code reaches it as well.
// Found with GetCardelsObject below.
class ICardelsObject {
public:
    // The records in index order, NumCardels() of them; the pointer holds
    // until the store changes.
    virtual int NumCardels() = 0;
    virtual const TCardel* Cardels() = 0;
    // Appends a record as it stands (every field, the selection flag too).
    virtual void AppendCardel(const TCardel& c) = 0;
    // The size and material ID of the next new cardel of this object.
    virtual void SetDefaults(float width, float height, int matID) = 0;
    // Rewritten by every build; the Look modifier writes its shadow fields.
    virtual TCardelsLayout& Layout() = 0;
    // `cardels`, `pvoffset` and `tesselate` at t; narrows `valid` when given.
    virtual CardelsGeneralValues GeneralValues(TimeValue t, Interval* valid = nullptr) = 0;

protected:
    ~ICardelsObject() = default;
};

// The number Animatable::GetInterface(ULONG) answers ICardelsObject for.
inline constexpr ULONG I_CARDELS_OBJECT = 0x0CA4DE15;

// The Cardels object an object stands for: itself, or the base object below
// a modifier stack; null for any other object.
inline ICardelsObject* GetCardelsObject(Object* obj) {
    Object* base = obj ? obj->FindBaseObject() : nullptr;
    if (!base || base->SuperClassID() != GEOMOBJECT_CLASS_ID || base->ClassID() != CARDELS_CLASS_ID) return nullptr;
    return static_cast<ICardelsObject*>(base->GetInterface(I_CARDELS_OBJECT));
}

// The Cardels object a node holds, or null.
inline ICardelsObject* GetCardelsObject(INode* node) { return node ? GetCardelsObject(node->GetObjectRef()) : nullptr; }
