#pragma once
#include "CardelFaceClass.h"
#include "CardelsObject.h"
#include "host/ArboraObject.h"
#include "host/Color.h"

// A face of a rendered node as the material and the shaders see it: its
// kind with the object's shadow switches, and the object its tint comes
// from. At most one of `cardels` and `arbora` is set; an Arbora object
// whose off switch is set is no tint source.
struct CardelFace : CardelFaceClass {
    ICardelsObject* cardels = nullptr;
    IArboraObject* arbora = nullptr;
    int64_t item = -1;  // the cardel or tree the face belongs to; -1 when unknown
};

// Classifies face `face` of the node's mesh. Any object other than a
// Cardels or an Arbora object, and no node at all (the material editor's
// sample), give a plane face with both switches off and no tint source.
// Only reads the objects, so rendering threads may call it at once.
inline CardelFace classifyCardelFace(INode* node, int face) {
    CardelFace out;
    Object* obj = node ? node->GetObjectRef() : nullptr;
    if (ICardelsObject* c = GetCardelsObject(obj)) {
        const TCardelsLayout& L = c->Layout();
        static_cast<CardelFaceClass&>(out) = ClassifyCardelsFace(L, face);
        out.cardels = c;
        if (L.facesPerCardel > 0 && face >= 0) out.item = face / L.facesPerCardel;
    } else if (IArboraObject* a = GetArboraObject(obj)) {
        if (a->ShadowsOff()) return out;
        ArboraMeshFacts facts;
        facts.facesPerItem = a->FacesPerItem();
        facts.numItems = a->NumItems();
        facts.rectanglesPerItem = a->RectanglesPerItem();
        facts.facesPerRectangle = a->FacesPerRectangle();
        facts.vshadow = a->VerticalShadow();
        facts.hshadow = a->HorizontalShadow();
        static_cast<CardelFaceClass&>(out) = ClassifyArboraFace(facts, face);
        out.arbora = a;
        if (facts.facesPerItem > 0 && face >= 0) out.item = face / facts.facesPerItem;
    }
    return out;
}

// The tint of a face's cardel or tree: its factor in percent (a whole
// number) and its colour. False when the face has no tint source or lies
// beyond the object's cardels or trees.
inline bool CardelFaceTint(const CardelFace& f, float& percent, Color& colour) {
    if (f.item < 0) return false;
    if (f.cardels) {
        if (f.item >= f.cardels->NumCardels()) return false;
        const TCardel& c = f.cardels->Cardels()[f.item];
        percent = c.tintFactor;
        colour = Color(c.tintColor[0], c.tintColor[1], c.tintColor[2]);
        return true;
    }
    if (f.arbora) {
        if (f.item >= f.arbora->NumItems()) return false;
        percent = float(f.arbora->ItemTintFactor(int(f.item)));
        colour = f.arbora->ItemTintColor(int(f.item));
        return true;
    }
    return false;
}
