// Laying out the Arbora object's trees at a time: its settings read, the
// trees scattered and varied, kept or dropped by the camera limit, turned
// to the camera, and built into the mesh.
#include "Arbora.h"
#include "hostapp/builtins/arbora/core/ArboraLooks.h"
#include "hostapp/builtins/arbora/core/ArboraMesh.h"
#include "hostapp/builtins/arbora/core/ArboraScatter.h"
#include "hostapp/builtins/arbora/core/ArboraView.h"
#include "shared/host/CameraObject.h"
#include "shared/host/INode.h"
#include "shared/host/Mtl.h"

namespace host::arbora {
namespace {
// A missing block reads as 0 and leaves `valid` as it was, so callers need no null check of their
// own.
int IntAt(IParamBlock2* pb, ParamID id, TimeValue t, Interval& valid) {
    int v = 0;
    if (pb) pb->GetValue(id, t, v, valid);
    return v;
}
float FloatAt(IParamBlock2* pb, ParamID id, TimeValue t, Interval& valid) {
    float v = 0;
    if (pb) pb->GetValue(id, t, v, valid);
    return v;
}

// A material's size for autosize: any material with float parameters
// `width` and `height` (the Cardels Material has them) gives one.
TreeSize SizeOf(Mtl* m, TimeValue t, Interval& valid) {
    // The first block that holds both parameters decides; a width in one block and a height in
    // another do not count. A null material skips the loop and returns the size as constructed.
    TreeSize size;
    for (int b = 0; m && b < m->NumParamBlocks(); ++b) {
        IParamBlock2* pb = m->GetParamBlock(b);
        ParamBlockDesc2* d = pb ? pb->GetDesc() : nullptr;
        ParamDef* w = d ? d->GetParamDefByName("width") : nullptr;
        ParamDef* h = d ? d->GetParamDefByName("height") : nullptr;
        if (!w || !h || !is_float_type(w->type) || !is_float_type(h->type)) continue;
        size.hasSize = true;
        pb->GetValue(w->ID, t, size.width, valid);
        pb->GetValue(h->ID, t, size.height, valid);
        return size;
    }
    return size;
}

// One entry per material index: the slots of a multi/sub-object material,
// or the material itself.
std::vector<TreeSize> AutosizeList(Mtl* m, float scale, TimeValue t, Interval& valid) {
    // An empty slot of a multi-material still adds an entry, which keeps positions in the list
    // equal to slot numbers. Without a material the list is empty.
    std::vector<TreeSize> list;
    if (!m) return list;
    if (m->ClassID() == MULTI_MATERIAL_CLASS_ID)
        for (int i = 0; i < m->NumSubMtls(); ++i) list.push_back(SizeOf(m->GetSubMtl(i), t, valid));
    else list.push_back(SizeOf(m, t, valid));
    for (TreeSize& s : list) {
        s.width *= scale;
        s.height *= scale;
    }
    return list;
}

// Gathers what TreeLooks needs from three blocks. Each read narrows the same `valid`, so the looks
// hold only as long as the shortest-lived value among them.
TreeLookParams LookParams(IParamBlock2* main, IParamBlock2* xf, IParamBlock2* mat, TimeValue t, Interval& valid) {
    TreeLookParams p;
    p.width = FloatAt(main, kArboraWidth, t, valid);
    p.height = FloatAt(main, kArboraHeight, t, valid);
    p.seed = IntAt(main, kArboraSeed, t, valid);
    p.rotmax = IntAt(xf, kArboraRotMax, t, valid);
    p.rotmin = IntAt(xf, kArboraRotMin, t, valid);
    p.scalexmax = IntAt(xf, kArboraScaleXMax, t, valid);
    p.scalexmin = IntAt(xf, kArboraScaleXMin, t, valid);
    p.scalezmax = IntAt(xf, kArboraScaleZMax, t, valid);
    p.scalezmin = IntAt(xf, kArboraScaleZMin, t, valid);
    p.scalelock = IntAt(xf, kArboraScaleLock, t, valid) != 0;
    p.matmode = IntAt(mat, kArboraMatMode, t, valid);
    p.matid = IntAt(mat, kArboraMatID, t, valid);
    p.matlast = IntAt(mat, kArboraMatLast, t, valid);
    p.matfirst = IntAt(mat, kArboraMatFirst, t, valid);
    // IDs and weights alternate in the block, so pair k lies 2k past the first: k = 2 reads
    // kArboraMatPid1 + 4 and kArboraMatProb1 + 4.
    for (int k = 0; k < 6; ++k) {
        p.matpid[size_t(k)] = IntAt(mat, ParamID(kArboraMatPid1 + 2 * k), t, valid);
        p.matprob[size_t(k)] = FloatAt(mat, ParamID(kArboraMatProb1 + 2 * k), t, valid);
    }
    if (mat) {
        mat->GetValue(kArboraTintColor1, t, p.tintcolor1, valid);
        mat->GetValue(kArboraTintColor2, t, p.tintcolor2, valid);
    }
    p.tintmin = FloatAt(mat, kArboraTintMin, t, valid);
    p.tintmax = FloatAt(mat, kArboraTintMax, t, valid);
    p.mirror = IntAt(mat, kArboraMirror, t, valid) != 0;
    // The material is read only with autosize on, so otherwise its animation cannot shorten the
    // build's validity. The scale is a percentage: 150 multiplies the sizes by 1.5.
    if (IntAt(main, kArboraAutosize, t, valid)) {
        Mtl* m = nullptr;
        if (main) main->GetValue(kAutoMat, t, m, valid);
        p.autosize = AutosizeList(m, FloatAt(main, kArboraAutoscale, t, valid) / 100.0f, t, valid);
    }
    return p;
}
}  // namespace

// Searches outwards level by level and returns the first node whose object is this one or a
// modifier stack above it, or null if there is none.
INode* Arbora::HoldingNode() {
    // Through the modifier stacks built on this object up to their node.
    std::vector<ReferenceTarget*> stack{this};
    // The list grows while it is walked, so it is indexed afresh each time; a reference or
    // iterator could dangle after push_back. The limit of 64 entries bounds the search.
    for (size_t k = 0; k < stack.size() && k < 64; ++k)
        for (int i = 0; i < stack[k]->NumDependents(); ++i) {
            ReferenceMaker* d = stack[k]->Dependent(i);
            if (auto* n = dynamic_cast<INode*>(d)) {
                // A node that depends on the object in some other way does not hold it and is
                // passed over.
                if (n->GetObjectRef() == stack[k]) return n;
            } else if (d->SuperClassID() == GEN_DERIVOB_CLASS_ID) {
                stack.push_back(static_cast<ReferenceTarget*>(d));
            }
        }
    return nullptr;
}

// Collects the transforms and field of view a build depends on, and returns the picked node
// through `camera`, null if none is picked. A null `node` means the holder is searched for.
Arbora::Placement Arbora::PlacementAt(TimeValue t, INode* node, INode*& camera) {
    Placement at;
    if (!node) node = HoldingNode();
    if (node) at.objectTM = node->GetObjectTM(t);
    camera = nullptr;
    if (IParamBlock2* cam = Block(kArboraCameraBlock)) camera = cam->GetINode(kArboraCamera, t);
    if (camera) {
        at.hasCamera = true;
        at.cameraTM = camera->GetObjectTM(t);
        auto* lens = dynamic_cast<CameraObject*>(camera->EvalWorldState(t).obj);
        // The lens's validity can be dropped, because Update reads the field of view again at each
        // call and compares it.
        Interval ignored = FOREVER;
        // A picked node that is no camera gets 0, which keeps Build from limiting the trees by it.
        at.fov = lens ? lens->GetFOV(t, ignored) : 0;
    }
    return at;
}

void Arbora::Update(TimeValue t, INode* node) {
    INode* camera = nullptr;
    const Placement at = PlacementAt(t, node, camera);
    // valid_ answers for the parameters and is NEVER after a change notice; the placement answers
    // for what the nodes do. Either one alone would miss changes.
    if (built_ && valid_.InInterval(t) && at == placement_) return;
    Build(t, at, camera);
}

// Reads the settings, scatters the trees, draws each one's look, drops those out of view and turns
// the rest, then makes the mesh from what is left. The validity and placement stored at the end
// are what Update tests next time.
void Arbora::Build(TimeValue t, const Placement& at, INode* camera) {
    IParamBlock2 *main = Block(kArboraMainBlock), *cam = Block(kArboraCameraBlock),
                 *shadow = Block(kArboraShadowBlock);
    Interval valid = FOREVER;
    const TreeLooks looks(LookParams(main, Block(kArboraTransformBlock), Block(kArboraMaterialBlock), t, valid));
    ScatterArea area;
    area.count = IntAt(main, kCount, t, valid);
    area.width = FloatAt(main, kAreaWidth, t, valid);
    area.length = FloatAt(main, kAreaLength, t, valid);
    area.seed = IntAt(main, kScatterSeed, t, valid);
    const int planeMode = IntAt(main, kArboraPlanes, t, valid);
    const bool limit = IntAt(cam, kArboraCamLimit, t, valid) != 0;
    const bool look = IntAt(cam, kArboraCamLook, t, valid) != 0;
    TreeCamera view;
    view.toCamera = Inverse(at.cameraTM);
    view.fov = at.fov;
    view.expansion = FloatAt(cam, kArboraCamWidth, t, valid);
    view.backOffset = FloatAt(cam, kCamBackOffset, t, valid);
    view.farDist = FloatAt(cam, kArboraCamFar, t, valid);
    vshadow_ = IntAt(shadow, kArboraVShadow, t, valid) != 0;
    hshadow_ = IntAt(shadow, kArboraHShadow, t, valid) != 0;
    shadingOff_ = IntAt(shadow, kShadingOff, t, valid) != 0;
    // Mode 1 gives each tree two planes; modes 0 and 2 give one, and mode 2 also turns it to the
    // camera.
    planes_ = planeMode == 1 ? 2 : 1;

    // Only a camera limits the trees; any picked node turns them to it.
    const bool cull = limit && camera && at.fov > 0;
    const bool turn = camera && (look || planeMode == 2);
    // Trees are turned in the object's own space, so the camera's world position is brought there
    // first. With an unrotated, unscaled object at x = 100 and the camera at x = 130, the target
    // lies at x = 30.
    const Point3 target = at.hasCamera ? at.cameraTM.GetTrans() * Inverse(at.objectTM) : Point3();

    trees_.clear();
    tints_.clear();
    std::vector<PlacedTree> placed;
    for (const ScatteredTree& s : scatterTrees(area)) {
        // The look is drawn ahead of the view test, because the test takes half the tree's width:
        // 10 for a tree 20 wide.
        const TreeLook l = looks.draw(s.seed);
        const Point3 world = s.pos * at.objectTM;
        if (cull && !treeInView(view, world, l.width * 0.5f)) continue;
        const float angle = turn ? angleFacing(s.pos, target, l.angle) : l.angle;
        // The three lists grow together after the test, so one index means the same tree in each.
        // The mesh gets positions in object space, while trees_ holds them in world space.
        placed.push_back({s.pos, l.width, l.height, angle, l.matIndex, l.mirror});
        trees_.push_back({world, l.width, l.height, int(l.matIndex), l.mirror, int(s.seed)});
        tints_.emplace_back(int(l.tintFactor), l.tint);
    }
    buildArboraMesh(placed, planes_, mesh_);
    // Whatever the camera or the node does is checked at every request; a
    // build with a camera in use holds for its own time only.
    if (camera && (cull || turn)) valid &= Interval(t, t);
    // Should t lie outside what the reads left, the build still holds for t itself; otherwise each
    // request at that time would build again.
    valid_ = valid.InInterval(t) ? valid : Interval(t, t);
    placement_ = at;
    built_ = true;
}
}  // namespace host::arbora
