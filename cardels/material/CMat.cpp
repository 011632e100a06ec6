/*
 * Shades the faces of cardels on top of a base material, which also answers the host's questions
 * about colour, shininess and displacement. Shade classifies the face once, then hands it to one
 * path for shadow rays and another for everything else; both may end in the base material's own
 * Shade. The base material, shadow maps, parameter block and renderer shaders sit in one numbered
 * set of reference slots. Changes to them arrive by notification or through the setters, which
 * drop a cached validity interval that Update then rebuilds.
 */
#include "CMat.h"
#include "CMatClassDesc.h"
#include "CMatResources.h"
#include "cardels/CardelsModule.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/ILoad.h"
#include "shared/host/ParamMap2.h"
#include "shared/host/ShadeContext.h"
#include <utility>

namespace {
// The chunk that holds the host's material header among the material's own data.
constexpr USHORT kMtlHeaderChunk = 0x4000;

// Queries by number that the host's material code answers with the material
// itself.
constexpr ULONG kMtlSelfQueryA = 0x66B073EA;
constexpr ULONG kMtlSelfQueryB = 0x02F96F73;

// Sub-animatables 0, 1, 2 are references 0, 2, 3.
constexpr int kSubRefs[] = {kRefBaseMtl, kRefVShadowMap, kRefHShadowMap};
// Runs parallel to kSubRefs: entry i names the reference in entry i there. NumSubs() bounds the
// index into both, so all three must change together.
constexpr int kSubNames[] = {IDS_CMAT_MATERIAL1, IDS_CMAT_VSHADOWMAP, IDS_CMAT_HSHADOWMAP};

// A shadow mask: white casts full shadow, black none.
void Mask(ShadeContext& sc, Texmap* map) {
    // The shadow is passed on as transmission: a map colour of (0.9, 0.6, 0.3) averages 0.6, so
    // 0.4 of the light gets through in each channel. The map is used unchecked, so callers test it
    // first.
    const AColor m = map->EvalColor(sc);
    const float g = (m.r + m.g + m.b) / 3.0f;
    sc.out.c = Color(0, 0, 0);
    sc.out.t = Color(1 - g, 1 - g, 1 - g);
}

void Transparent(ShadeOutput& out, const Color& c) {
    out.c = c;
    out.t = Color(1, 1, 1);
}

// Whether the shadow ray being shaded left from a face of the same cardel
// (or tree) as `face`.
bool ShadowFromSameItem(ShadeContext& sc, const CardelFace& face) {
    INode* from = sc.ShadowRayNode();
    // Item numbers are compared only within one node, since item 3 of another cardels object is a
    // different cardel. A negative item is refused, or two faces both marked -1 would count as one
    // cardel.
    if (!from || from != sc.Node() || face.item < 0) return false;
    return classifyCardelFace(from, sc.ShadowRayFace()).item == face.item;
}
}  // namespace

CMat::CMat(bool loading) {
    if (!loading) Reset();
}

// The references are dropped here, while virtual calls still reach this class's GetReference and
// SetReference; in a base destructor they no longer would.
CMat::~CMat() { DeleteAllRefs(); }

void CMat::GetClassName(MSTR& s) { s = GetString(IDS_CMAT_CLASSNAME); }

void* CMat::GetInterface(ULONG id) {
    if (id == I_SUBMAP) return static_cast<MtlBase*>(this);
    if (id == kMtlSelfQueryA || id == kMtlSelfQueryB) return static_cast<Mtl*>(this);
    return Mtl::GetInterface(id);
}

// ---------------------------------------------------------------- references

RefTargetHandle CMat::GetReference(int i) { return refs_.Get(i); }

void CMat::SetReference(int i, RefTargetHandle target) {
    refs_.Set(i, target);
    // Shader slots are mirrored into shaders_, so the interfaces the translation uses follow the
    // references when one is replaced or cleared.
    if (i >= kRefFirstShader && i <= kRefLastShader) SetShaderReference(i, target);
}

RefResult CMat::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&, RefMessage message) {
    if (message == REFMSG_CHANGE) {
        // The next Update then asks the children again instead of relying on the old interval. A
        // control is refreshed only when the sender is the block itself, as only then does
        // LastNotifyParamID name what changed.
        valid_ = NEVER;
        if (IParamBlock2* pb = GetParamBlock(0); pb && hTarget == pb) RefreshControl(pb->LastNotifyParamID());
    }
    return REF_SUCCEED;
}

IParamBlock2* CMat::GetParamBlock(int i) { return i == 0 ? refs_.As<IParamBlock2>(kRefParams) : nullptr; }

IParamBlock2* CMat::GetParamBlockByID(BlockID id) { return id == kCMatParams ? GetParamBlock(0) : nullptr; }

Animatable* CMat::SubAnim(int i) { return refs_.Get(SubNumToRefNum(i)); }

MSTR CMat::SubAnimName(int i) { return i >= 0 && i < NumSubs() ? GetString(kSubNames[i]) : MSTR(); }

int CMat::SubNumToRefNum(int i) { return i >= 0 && i < NumSubs() ? kSubRefs[i] : -1; }

void CMat::RefreshControl(ParamID id) {
    IParamMap2* map = cmatDesc.GetParamMap(&cmatParamsDesc);
    // The map is looked up by the descriptor, which all materials share, so it may be showing
    // another one; comparing the blocks tells. It is null when no rollout is open.
    if (map && map->GetParamBlock() == GetParamBlock(0)) map->Invalidate(id);
}

// ---------------------------------------------------------------- sub-materials and sub-maps

Mtl* CMat::BaseMaterial() { return refs_.As<Mtl>(kRefBaseMtl); }
Texmap* CMat::VShadowMap() { return refs_.As<Texmap>(kRefVShadowMap); }
Texmap* CMat::HShadowMap() { return refs_.As<Texmap>(kRefHShadowMap); }

Mtl* CMat::GetSubMtl(int i) { return i == 0 ? BaseMaterial() : nullptr; }

void CMat::SetSubMtl(int i, Mtl* m) {
    if (i != 0) return;
    ReplaceReference(kRefBaseMtl, m);
    valid_ = NEVER;
    // The parameter is declared with OwnerRef, so replacing the reference already changes its
    // value; the open button still has to be told to redraw.
    RefreshControl(pb_material1);
}

MSTR CMat::GetSubMtlSlotName(int i) { return i == 0 ? GetString(IDS_CMAT_MBASE) : MSTR(); }

Texmap* CMat::GetSubTexmap(int i) {
    switch (i) {
    case 0: return VShadowMap();
    case 1: return HShadowMap();
    default: return nullptr;
    }
}

void CMat::SetSubTexmap(int i, Texmap* m) {
    if (i != 0 && i != 1) return;
    ReplaceReference(i == 0 ? kRefVShadowMap : kRefHShadowMap, m);
    valid_ = NEVER;
    RefreshControl(i == 0 ? pb_vshadowmap : pb_hshadowmap);
}

MSTR CMat::GetSubTexmapSlotName(int i) {
    switch (i) {
    case 0: return GetString(IDS_CMAT_VSHADOWMAP);
    case 1: return GetString(IDS_CMAT_HSHADOWMAP);
    default: return MSTR();
    }
}

// ---------------------------------------------------------------- update, validity, editing

void CMat::Reset() {
    valid_ = NEVER;
    DeleteReference(kRefBaseMtl);
    // Starts at reference 2 to step over the parameter block in reference 1, and goes on through
    // the shader slots up to 8.
    for (int i = kRefVShadowMap; i <= kRefLastShader; ++i) DeleteReference(i);
    cmatDesc.MakeAutoParamBlocks(this);
}

void CMat::Update(TimeValue t, Interval& valid) {
    // The children are updated only when t lies outside the cached interval. It restarts as
    // FOREVER and each child can narrow it: after an update at 4 that leaves [0, 10], a call at 7
    // updates nothing, but one at 12 does.
    if (!valid_.InInterval(t)) {
        valid_ = FOREVER;
        for (int r : {kRefBaseMtl, kRefVShadowMap, kRefHShadowMap, kRefSBase})
            if (auto* m = refs_.As<MtlBase>(r)) m->Update(t, valid_);
    }
    valid &= valid_;
}

Interval CMat::Validity(TimeValue t) {
    Interval v = FOREVER;
    for (int r : {kRefBaseMtl, kRefVShadowMap, kRefHShadowMap, kRefSBase})
        if (auto* m = refs_.As<MtlBase>(r)) v &= m->Validity(t);
    return v;
}

void CMat::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    cmatDesc.BeginEditParams(ip, this, flags, prev);
}

void CMat::EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) {
    cmatDesc.EndEditParams(ip, this, flags, next);
}

// ---------------------------------------------------------------- what the base material answers

namespace {

// What the base material answers to `ask`, or `none` when there is no base material.
template <class R, class... P, class... A>
R fromBase(Mtl* base, R none, R (Mtl::*ask)(P...), A&&... args) {
    // R is deduced from both `none` and `ask`, so a float query needs 0.0f, as a plain 0 would not
    // compile. The call through the pointer is still virtual, so the base material's own override
    // answers.
    return base ? (base->*ask)(std::forward<A>(args)...) : none;
}

}  // namespace

Color CMat::GetAmbient(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), Color(0, 0, 0), &Mtl::GetAmbient, mtlNum, backFace);
}
Color CMat::GetDiffuse(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), Color(0, 0, 0), &Mtl::GetDiffuse, mtlNum, backFace);
}
Color CMat::GetSpecular(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), Color(0, 0, 0), &Mtl::GetSpecular, mtlNum, backFace);
}
float CMat::GetShininess(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), 0.0f, &Mtl::GetShininess, mtlNum, backFace);
}
float CMat::GetShinStr(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), 0.0f, &Mtl::GetShinStr, mtlNum, backFace);
}
float CMat::GetXParency(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), 0.0f, &Mtl::GetXParency, mtlNum, backFace);
}
float CMat::WireSize(int mtlNum, BOOL backFace) {
    return fromBase(BaseMaterial(), 0.0f, &Mtl::WireSize, mtlNum, backFace);
}
float CMat::EvalDisplacement(ShadeContext& sc) { return fromBase(BaseMaterial(), 0.0f, &Mtl::EvalDisplacement, sc); }
Interval CMat::DisplacementValidity(TimeValue t) {
    return fromBase(BaseMaterial(), FOREVER, &Mtl::DisplacementValidity, t);
}

// ---------------------------------------------------------------- shading

void CMat::Shade(ShadeContext& sc) {
    if (const int id = GetGBufID()) sc.SetGBufferID(id);
    const CardelFace face = classifyCardelFace(sc.Node(), sc.FaceNumber());
    Mtl* base = BaseMaterial();
    if (sc.mode == SCMODE_SHADOW) ShadeShadow(sc, face, base);
    else ShadeNormal(sc, face, base);
}

void CMat::ShadeNormal(ShadeContext& sc, const CardelFace& face, Mtl* base) {
    // The shadow cards only ever cast shadows.
    if ((face.vOn || face.hOn) && face.kind != CardelFaceKind::Plane) {
        Transparent(sc.out, Color(0, 0, 0));
        return;
    }
    if (base) {
        int illumination = 0, illumself = 0;
        if (IParamBlock2* pb = GetParamBlock(0)) {
            Interval ignored = FOREVER;
            pb->GetValue(pb_illumination, 0, illumination, ignored);
            pb->GetValue(pb_illumself, 0, illumself, ignored);
        }
        if (illumination == 0) {
            base->Shade(sc);
        } else {
            // Bends the normal towards straight up (as far as the self value
            // says), so that a flat card is lit alike from every side; the
            // base material sees the bent normal, which is left unnormalised.
            const float b = float(illumination) / 100.0f, s = float(illumself) / 100.0f;
            const Point3 n = sc.Normal();
            // At light 50 and self 80 a sideways normal (1, 0, 0) becomes (0.5, 0, 0.4); at 100
            // and 100 any normal becomes (0, 0, 1).
            sc.SetNormal(Point3(n.x * (1 - b), n.y * (1 - b), n.z * (1 - b) + b * s));
            base->Shade(sc);
            // Restored so that whoever uses this context next sees the face's own normal.
            sc.SetNormal(n);
        }
    }
    float percent = 0;
    Color tint;
    if (!CardelFaceTint(face, percent, tint)) return;
    // The percentage is cut to a whole number: 0.9 leaves the colour alone, 25.9 tints by 25.
    const int p = int(percent);
    if (p < 1) return;
    const float k = float(p) / 100.0f;
    for (int ch = 0; ch < 3; ++ch) {
        const float c = sc.out.c[ch];
        sc.out.c[ch] = tint[ch] * c * k + (1 - k) * c * (1 - sc.out.t[ch]);
    }
}

void CMat::ShadeShadow(ShadeContext& sc, const CardelFace& face, Mtl* base) {
    if (face.vOn || face.hOn) {
        // A cardel's shadow cards cast its shadow on everything but itself:
        // they stand where the cardel is, and would darken it where they are
        // nearer the light than its picture.
        if (face.kind != CardelFaceKind::Plane && ShadowFromSameItem(sc, face)) {
            Transparent(sc.out, Color(0, 0, 0));
            return;
        }
        switch (face.kind) {
        case CardelFaceKind::Plane:
            // The upright rectangles cast nothing; their shadow cards cast instead.
            Transparent(sc.out, Color(0, 0, 0));
            return;
        case CardelFaceKind::VerticalShadow:
            // Without a map, or with vertical shadows off, the card falls through to the base
            // material's opacity.
            if (Texmap* m = VShadowMap(); m && face.vOn) {
                Mask(sc, m);
                return;
            }
            break;
        case CardelFaceKind::HorizontalShadow:
            if (!face.hOn) break;
            // Without its mask the horizontal quad casts nothing.
            if (Texmap* m = HShadowMap()) Mask(sc, m);
            else Transparent(sc.out, Color(1, 1, 1));
            return;
        }
    }
    // Otherwise the base material's opacity shapes the shadow.
    if (base) base->Shade(sc);
}

// ---------------------------------------------------------------- persistence and copies

int CMat::Save(ISave* isave) {
    isave->BeginChunk(kMtlHeaderChunk);
    const int r = MtlBase::Save(isave);
    isave->EndChunk();
    return r;
}

int CMat::Load(ILoad* iload) {
    IOResult r;
    // IO_END is the normal way out of the loop; chunks with another ID are closed unread, which
    // skips them.
    while ((r = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kMtlHeaderChunk && MtlBase::Load(iload) != IO_OK) return IO_ERROR;
        iload->CloseChunk();
    }
    return r == IO_END ? IO_OK : IO_ERROR;
}

ReferenceTarget* CMat::Clone(RemapDir& remap) {
    // Made as if loading, so that no default block is built before CloneInto fills the references.
    // Its valid_ is still NEVER, so the copy's first Update asks its own children.
    auto* c = new CMat(true);
    refs_.CloneInto(*c, remap);
    c->CopyHeader(*this);
    BaseClone(this, c, remap);
    return c;
}
