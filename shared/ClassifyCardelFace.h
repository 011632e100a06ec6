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
    int64_t item = -1;                 // the cardel or tree the face belongs to; -1 when unknown
    const TCardel* records = nullptr;  // the Cardels object's records
    int64_t numItems = 0;              // the object's cardels or trees
};

// What classifying the faces of a node reads from its object, found once
// for the node: the Cardels object with its layout block (read in place) and
// records, or the Arbora object with its mesh facts. It holds as long as the
// object does not change: while a render runs, a renderer's thread may keep
// it from one sample to the next.
struct CardelFaceSource {
    ICardelsObject* cardels = nullptr;
    const TCardelsLayout* layout = nullptr;  // the Cardels object's own block
    const TCardel* records = nullptr;
    IArboraObject* arbora = nullptr;  // only with its off switch clear
    ArboraMeshFacts facts;
    int64_t numItems = 0;  // cardels or trees
};

// The source of the faces of the node's mesh. Any object other than a
// Cardels or an Arbora object, and no node at all (the material editor's
// sample), give a source whose faces are all plane faces with both switches
// off and no tint source.
inline CardelFaceSource cardelFaceSourceOf(INode* node) {
    CardelFaceSource s;
    Object* obj = node ? node->GetObjectRef() : nullptr;
    if (ICardelsObject* c = GetCardelsObject(obj)) {
        s.cardels = c;
        s.layout = &c->Layout();
        s.numItems = c->NumCardels();
        s.records = c->Cardels();
    } else if (IArboraObject* a = GetArboraObject(obj)) {
        if (a->ShadowsOff()) return s;
        s.arbora = a;
        s.facts.facesPerItem = a->FacesPerItem();
        s.facts.numItems = a->NumItems();
        s.facts.rectanglesPerItem = a->RectanglesPerItem();
        s.facts.facesPerRectangle = a->FacesPerRectangle();
        s.facts.vshadow = a->VerticalShadow();
        s.facts.hshadow = a->HorizontalShadow();
        s.numItems = s.facts.numItems;
    }
    return s;
}

// Classifies face `face` of a source's mesh: a few integer operations,
// asked for every shading sample (inlined, so that the face stays in
// registers).
[[gnu::always_inline]] inline CardelFace classifyCardelFace(const CardelFaceSource& s, int face) {
    CardelFace out;
    // The item first: its division then also gives the classification's remainder.
    if (s.cardels) {
        const TCardelsLayout L = *s.layout;
        if (L.facesPerCardel > 0 && face >= 0) out.item = face / L.facesPerCardel;
        static_cast<CardelFaceClass&>(out) = ClassifyCardelsFace(L, face);
        out.cardels = s.cardels;
    } else if (s.arbora) {
        if (s.facts.facesPerItem > 0 && face >= 0) out.item = face / s.facts.facesPerItem;
        static_cast<CardelFaceClass&>(out) = ClassifyArboraFace(s.facts, face);
        out.arbora = s.arbora;
    }
    out.records = s.records;
    out.numItems = s.numItems;
    return out;
}

// Classifies face `face` of the node's mesh (see cardelFaceSourceOf). Only
// reads the objects, so rendering threads may call it at once.
inline CardelFace classifyCardelFace(INode* node, int face) { return classifyCardelFace(cardelFaceSourceOf(node), face); }

// The tint of a face's cardel or tree: its factor in percent (a whole
// number) and its colour. False when the face has no tint source or lies
// beyond the object's cardels or trees.
inline bool CardelFaceTint(const CardelFace& f, float& percent, Color& colour) {
    if (f.item < 0 || f.item >= f.numItems) return false;
    if (f.cardels) {
        const TCardel& c = f.records[f.item];
        percent = c.tintFactor;
        colour = Color(c.tintColor[0], c.tintColor[1], c.tintColor[2]);
        return true;
    }
    if (f.arbora) {
        percent = float(f.arbora->ItemTintFactor(int(f.item)));
        colour = f.arbora->ItemTintColor(int(f.item));
        return true;
    }
    return false;
}
