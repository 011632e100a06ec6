// The `subcardels` interface: scripts and other plug-ins create, edit,
// delete and query single cardels. Nothing here rebuilds the mesh except
// `update`, so a script adding thousands of cardels pays for one build.
#include "TCardels.h"
#include "TCardelsClassDesc.h"
#include "cardels/object/core/ModuleRandom.h"

namespace {
// Each id ties an entry of the descriptor below to a case in `_dispatch_fn`, so a new function
// needs all three.
enum SubCardelsFn : FunctionID {
    fnCreate = 0,
    fnDelete = 1,
    fnEdit = 2,
    fnCount = 3,
    fnMove = 4,
    fnRotate = 5,
    fnGetPosition = 6,
    fnGetWidth = 7,
    fnGetHeight = 8,
    fnGetRotation = 9,
    fnGetMatID = 10,
    fnGetSeed = 11,
    fnSetPosition = 12,
    fnSetRotation = 13,
    fnSetWidth = 14,
    fnSetHeight = 15,
    fnSetMatID = 16,
    fnSetSeed = 17,
    fnUpdate = 18,
};

// `_dispatch_fn` takes a leading integer parameter as a cardel's index and looks the record up
// before the switch.
const FPParamDef kN{"n", TYPE_INT};

// The order and types of the parameters are the contract with `_dispatch_fn`, which reads them by
// position as `.i`, `.f` or `.p` and checks only their number.
FPInterfaceDesc subcardelsDesc(
    SUBCARDELS_INTERFACE_ID, "subcardels", &tcardelsDesc, FP_MIXIN,
    {
        {fnCreate,
         "create",
         TYPE_VOID,
         {{"p", TYPE_POINT3}, {"width", TYPE_FLOAT}, {"height", TYPE_FLOAT}, {"matid", TYPE_INT}}},
        {fnDelete, "delete", TYPE_VOID, {kN}},
        {fnEdit,
         "edit",
         TYPE_VOID,
         {kN, {"width", TYPE_FLOAT}, {"height", TYPE_FLOAT}, {"matid", TYPE_INT}, {"seed", TYPE_INT}}},
        {fnCount, "count", TYPE_INT, {}},
        {fnMove, "move", TYPE_VOID, {kN, {"p", TYPE_POINT3}}},
        {fnRotate, "rotate", TYPE_VOID, {kN, {"angle", TYPE_FLOAT}}},
        {fnSetPosition, "setPosition", TYPE_VOID, {kN, {"p", TYPE_POINT3}}},
        {fnSetRotation, "setRotation", TYPE_VOID, {kN, {"angle", TYPE_FLOAT}}},
        {fnSetWidth, "setWidth", TYPE_VOID, {kN, {"width", TYPE_FLOAT}}},
        {fnSetHeight, "setHeight", TYPE_VOID, {kN, {"height", TYPE_FLOAT}}},
        {fnSetMatID, "setMatID", TYPE_VOID, {kN, {"matid", TYPE_INT}}},
        {fnSetSeed, "setSeed", TYPE_VOID, {kN, {"seed", TYPE_INT}}},
        {fnGetPosition, "getPosition", TYPE_POINT3, {kN}},
        {fnGetWidth, "getWidth", TYPE_FLOAT, {kN}},
        {fnGetHeight, "getHeight", TYPE_FLOAT, {kN}},
        {fnGetRotation, "getRotation", TYPE_FLOAT, {kN}},
        {fnGetMatID, "getMatID", TYPE_INT, {kN}},
        {fnGetSeed, "getSeed", TYPE_INT, {kN}},
        {fnUpdate, "update", TYPE_VOID, {}},
    });

// Angles cross the interface in degrees; the record keeps radians with a
// quarter turn added, in single precision.
constexpr float kPi = 3.1415927f;
// With the quarter turn added, 90 degrees becomes 1.5708 + 1.5708 = 3.1416.
float StoredAngle(float degrees) { return degrees * kPi / 180.0f + TCardel::kDefaultRotation; }
// The inverse of `StoredAngle`: 3.1416 comes back as 90, within float rounding.
float ShownAngle(float stored) { return (stored - TCardel::kDefaultRotation) * 180.0f / kPi; }
}  // namespace

FPInterfaceDesc* TCardels::GetDesc() { return &subcardelsDesc; }

// A setter given an index without a cardel changes nothing and still answers FPS_OK; only an
// unknown function or too few parameters fail.
FPStatus TCardels::_dispatch_fn(FunctionID fid, TimeValue, FPValue& result, FPParams* p) {
    const FPFunctionDef* def = subcardelsDesc.GetFnDef(fid);
    if (!def) return FPS_NO_SUCH_FUNCTION;
    // Callers other than scripts hand over the list as they like.
    if (def->params.size() > size_t(p ? p->Count() : 0)) return FPS_FAIL;
    // `p` may be null for a function without parameters, so a case may use `arg` only for
    // positions its descriptor entry declares.
    auto arg = [&](size_t i) -> const FPValue& { return p->params[i]; };
    // Stays null for `create`, `count` and `update`, and may be null for a bad index, so the cases
    // test it before use.
    TCardel* c = def->params.empty() || def->params[0].type != TYPE_INT ? nullptr : store_.get(arg(0).i);

    switch (fid) {
    case fnCreate: store_.append(makeCardel(arg(0).p, arg(1).f, arg(2).f, arg(3).i, moduleRandom())); break;
    case fnDelete: store_.remove(arg(0).i); break;
    case fnEdit:
        if (c) {
            c->width = arg(1).f;
            c->height = arg(2).f;
            c->matID = arg(3).i;
            // The seed is kept as a float, exact for whole numbers up to 16777216; 16777217 is
            // stored as 16777216.
            c->seed = float(arg(4).i);
        }
        break;
    case fnCount: result = FPValue::Int(store_.count()); break;
    // Both names set an absolute position; `move` does not add an offset.
    case fnMove:
    case fnSetPosition:
        if (c) c->pos = arg(1).p;
        break;
    // Both replace the angle: rotating by 30 twice leaves 30, not 60.
    case fnRotate:
    case fnSetRotation:
        if (c) c->rotation = StoredAngle(arg(1).f);
        break;
    case fnSetWidth:
        if (c) c->width = arg(1).f;
        break;
    case fnSetHeight:
        if (c) c->height = arg(1).f;
        break;
    case fnSetMatID:
        if (c) c->matID = arg(1).i;
        break;
    case fnSetSeed:
        if (c) c->seed = float(arg(1).i);
        break;
    // A missing cardel gives a null of the point type here, where the getters below answer -1.
    case fnGetPosition: result = c ? FPValue::Pt(c->pos) : FPValue::Null(TYPE_POINT3); break;
    case fnGetWidth: result = FPValue::Float(c ? c->width : -1.0f); break;
    case fnGetHeight: result = FPValue::Float(c ? c->height : -1.0f); break;
    case fnGetRotation: result = FPValue::Float(c ? ShownAngle(c->rotation) : -1.0f); break;
    case fnGetMatID: result = FPValue::Int(c ? c->matID : -1); break;
    case fnGetSeed: result = FPValue::Int(c ? truncateToInt(c->seed) : -1); break;
    // The cases above do not mark the mesh invalid either, so a script must end its edits with
    // this call to see them built.
    case fnUpdate: Refresh(); break;
    default: return FPS_NO_SUCH_FUNCTION;
    }
    return FPS_OK;
}
