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
// for the node: the Cardels object with its records, or the Arbora object,
// and the rule its faces divide by. It holds as long as the object does not
// change: while a render runs, a renderer's thread may keep it from one
// sample to the next.
struct CardelFaceSource {
    ICardelsObject* cardels = nullptr;
    const TCardel* records = nullptr;
    IArboraObject* arbora = nullptr;  // only with its off switch clear
    FaceRule rule;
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
        s.rule = CardelsFaceRule(c->Layout());
        s.numItems = c->NumCardels();
        s.records = c->Cardels();
    } else if (IArboraObject* a = GetArboraObject(obj)) {
        if (a->ShadowsOff()) return s;
        s.arbora = a;
        ArboraMeshFacts facts;
        facts.facesPerItem = a->FacesPerItem();
        facts.numItems = a->NumItems();
        facts.rectanglesPerItem = a->RectanglesPerItem();
        facts.facesPerRectangle = a->FacesPerRectangle();
        facts.vshadow = a->VerticalShadow();
        facts.hshadow = a->HorizontalShadow();
        s.rule = ArboraFaceRule(facts);
        s.numItems = facts.numItems;
    }
    return s;
}

// Classifies face `face` of a source's mesh: one division and a few
// comparisons, asked for every shading sample (inlined, so that the face
// stays in registers).
[[gnu::always_inline]] inline CardelFace classifyCardelFace(const CardelFaceSource& s, int face) {
    CardelFaceKind kind = CardelFaceKind::Plane;
    int64_t item = -1;
    // Face numbers are 32-bit here, and the narrower division is the much
    // faster one; it gives the item and the place within it at once.
    if (s.rule.perItem > 0 && face >= 0) {
        const int32_t q = face / s.rule.perItem;
        item = q;
        kind = KindWithinItem(s.rule, face - q * s.rule.perItem);
    }
    return CardelFace{{kind, s.rule.vOn, s.rule.hOn}, s.cardels, s.arbora, item, s.records, s.numItems};
}

// Classifies face `face` of the node's mesh (see cardelFaceSourceOf). Only
// reads the objects, so rendering threads may call it at once.
inline CardelFace classifyCardelFace(INode* node, int face) { return classifyCardelFace(cardelFaceSourceOf(node), face); }

// Where the tint of a face's cardel or tree is kept: the cardel's record,
// or the Arbora object and the tree. Neither when the face has no tint
// source or lies beyond the object's cardels or trees.
struct TintSource {
    const TCardel* record = nullptr;
    IArboraObject* arbora = nullptr;
    int item = -1;
};

inline TintSource TintSourceOf(const CardelFace& f) {
    TintSource s;
    if (f.item < 0 || f.item >= f.numItems) return s;
    if (f.cardels) s.record = f.records + f.item;
    else if (f.arbora) {
        s.arbora = f.arbora;
        s.item = int(f.item);
    }
    return s;
}

// Reads a tint: its factor in percent (a whole number) and its colour. False
// from a source of neither kind.
inline bool ReadTint(const TintSource& s, float& percent, Color& colour) {
    if (s.record) {
        percent = s.record->tintFactor;
        colour = Color(s.record->tintColor[0], s.record->tintColor[1], s.record->tintColor[2]);
        return true;
    }
    if (s.arbora) {
        percent = float(s.arbora->ItemTintFactor(s.item));
        colour = s.arbora->ItemTintColor(s.item);
        return true;
    }
    return false;
}

// The tint of a face's cardel or tree (see ReadTint). False when the face
// has no tint source or lies beyond the object's cardels or trees.
inline bool CardelFaceTint(const CardelFace& f, float& percent, Color& colour) {
    return ReadTint(TintSourceOf(f), percent, colour);
}
