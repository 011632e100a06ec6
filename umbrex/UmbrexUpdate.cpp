// The Umbrex generator's update, once per light and frame: the standard map
// renders the ordinary casters with the Cardels and Arbora nodes taken
// out, and their cardels and trees are drawn into the same depth map as
// opacity-tested cards.
#include "CardShadeContext.h"
#include "MaterialSlots.h"
#include "TakenOverNodes.h"
#include "Umbrex.h"
#include "UmbrexGenerator.h"
#include "UmbrexModule.h"
#include "UmbrexResources.h"
#include "shared/ClassifyCardelFace.h"
#include "shared/host/INode.h"
#include "shared/host/Mtl.h"
#include "umbrex/core/CardelMeshCorners.h"
#include "umbrex/core/ItemCards.h"
#include "umbrex/core/ShadowTakeover.h"
#include <algorithm>
#include <climits>
#include <memory>

namespace {
// The maps an item's cards take: in image mode 1 its material slot's, in
// the other modes the current map (none in mode 0).
ItemMaps MapsFor(int typemap, Texmap* current, const MaterialSlots* slots, int64_t materialIndex) {
    ItemMaps maps;
    if (typemap == kImageFromMaterial && slots) {
        const int slot = slotOf(materialIndex, slots->Count());
        maps.vertical = slots->Vertical(slot);
        maps.horizontal = slots->Horizontal(slot);
    } else {
        maps.vertical = maps.horizontal = current;
    }
    return maps;
}

bool StandardMapOf(ShadowGenerator* g, float*& depth, int& size) {
    auto* standard = dynamic_cast<StdShadowMapGenerator*>(g);
    depth = standard ? standard->GetDepthMap() : nullptr;
    size = standard ? standard->GetMapSize() : 0;
    return depth != nullptr;
}
}  // namespace

void UmbrexGenerator::ReadSettings(TimeValue t) {
    IParamBlock2* pb = type_->Params();
    if (!pb) return;
    typemap_ = std::clamp(pb->GetInt(pb_typemap, t), 0, 2);
    cacheDisabled_ = pb->GetInt(pb_disablecache, t) != 0;
    exclusive_ = pb->GetInt(pb_disablexc, t) == 0;
    bias_ = pb->GetFloat(pb_bias, t);
    size_ = std::max(pb->GetInt(pb_size, t), 0);
    sample_ = pb->GetFloat(pb_sample, t);
    absolute_ = pb->GetInt(pb_absolute, t) != 0;
    currentMap_ = typemap_ != kImageOpaque ? type_->CustomMap() : nullptr;
    // The custom map belongs to no material the renderer updates.
    if (currentMap_) {
        Interval valid = FOREVER;
        currentMap_->Update(t, valid);
    }
}

// Runs the standard map over the ordinary casters. When the Cardels and
// Arbora nodes were the only casters it leaves no map; it is then run once
// more with them casting, and the map it leaves is cleared, so that the
// cards are drawn into an empty map. Null when there is still none.
float* UmbrexGenerator::StandardPass(TimeValue t, const RendContext& rc, RenderGlobalContext* rgc,
                                     Matrix3& lightToWorld, float aspect, float param, float clipDist,
                                     TakenOverNodes& taken) {
    float* depth = nullptr;
    int size = 0;
    standard_->Update(t, rc, rgc, lightToWorld, aspect, param, clipDist);
    if (StandardMapOf(standard_, depth, size)) return depth;
    taken.RestoreAll();
    standard_->Update(t, rc, rgc, lightToWorld, aspect, param, clipDist);
    if (!StandardMapOf(standard_, depth, size)) return nullptr;
    std::fill(depth, depth + size_t(size) * size_t(size), kEmptyDepth);
    return depth;
}

int UmbrexGenerator::Update(TimeValue t, const RendContext& rc, RenderGlobalContext* rgc, Matrix3& lightToWorld,
                            float aspect, float param, float clipDist) {
    drew_ = false;
    // The words of the last update go now: the lookup must never read them
    // against another frame's map.
    exclusivity_.free();
    if (!standard_) return 0;

    ReadSettings(t);
    if (ShadowType* st = type_->StandardType()) {
        st->SetMapRange(t, sample_);
        st->SetMapSize(t, size_);
        st->SetMapBias(t, bias_);
        st->SetAbsMapBias(t, absolute_ ? 1 : 0);
    }

    // Every way out of here switches the collected nodes' shadow casting
    // back on (the destructor).
    TakenOverNodes taken(t, rgc, light_);
    float* depth = StandardPass(t, rc, rgc, lightToWorld, aspect, param, clipDist, taken);
    if (!depth) return 1;
    float* stdDepth = nullptr;
    int stdSize = 0;
    StandardMapOf(standard_, stdDepth, stdSize);
    // The standard map keeps its own size limits (8 to 8192 pixels); a size
    // it would not take leaves its map another size than Umbrex's, which
    // the cards cannot be drawn into. The taken nodes then cast their
    // ordinary shadows through the standard map instead of none.
    if (stdSize != size_) {
        taken.RestoreAll();
        standard_->Update(t, rc, rgc, lightToWorld, aspect, param, clipDist);
        return 1;
    }

    lightToWorld_ = lightToWorld;
    geometry_ = makeShadowMapGeometry(size_, param, lightToWorld);
    worldToLight_ = geometry_.worldToLight;
    CardShadeContext sc(t);
    TexmapOpacity opacity(sc);
    cache_.clear();

    int result = 1;
    if (exclusive_ && !exclusivity_.reset(size_)) {
        const TCHAR* text = GetString(IDS_NO_MEMORY);
        const TCHAR* caption = GetString(IDS_ERROR_CAPTION);
        MessageBox(nullptr, text ? text : "", caption ? caption : "", MB_OK);
        result = 0;
    } else {
        ShadowBuffers buffers;
        buffers.size = size_;
        buffers.depth = depth;
        buffers.exclusivity = exclusive_ ? exclusivity_.data() : nullptr;
        buffers.cache = &cache_;
        buffers.opacity = &opacity;
        drew_ = true;
        const Point3 d = horizontalLightDirection(lightToWorld);
        bool going = true;
        for (RenderInstance* inst : taken.Arbora()) {
            if (going) going = DrawArbora(t, rc, inst, buffers, d);
            taken.Restore(inst);
        }
        for (RenderInstance* inst : taken.Cardels()) {
            if (going) going = DrawCardels(t, rc, inst, buffers, d);
            taken.Restore(inst);
        }
    }
    cache_.clear();
    return result;
}

// The trees of one Arbora node. False when the user cancelled.
bool UmbrexGenerator::DrawArbora(TimeValue t, const RendContext& rc, RenderInstance* inst,
                                 const ShadowBuffers& buffers, const Point3& d) {
    Object* obj = inst->GetINode()->GetObjectRef();
    IArboraObject* a = GetArboraObject(obj);
    if (!a) return true;
    Object* base = obj->FindBaseObject();
    std::unique_ptr<MaterialSlots> slots;
    if (typemap_ == kImageFromMaterial) {
        IParamBlock2* mat = base->GetParamBlockByID(kArboraMaterialBlock);
        const int count = mat ? arboraSlotCount(mat->GetInt(kArboraMatMode, t), mat->GetInt(kArboraMatID, t),
                                                mat->GetInt(kArboraMatLast, t), mat->GetInt(kArboraMatFirst, t))
                              : 1;
        slots = std::make_unique<MaterialSlots>(inst->GetINode()->GetMtl(), count);
    }
    ItemShadowSettings settings;
    if (IParamBlock2* shadow = base->GetParamBlockByID(kArboraShadowBlock)) {
        settings.vertical = shadow->GetInt(kArboraVShadow, t) != 0;
        settings.horizontal = shadow->GetInt(kArboraHShadow, t) != 0;
        if (settings.horizontal) {
            settings.offset = float(shadow->GetInt(kArboraHSOffset, t));
            settings.scale = float(shadow->GetInt(kArboraHSScale, t));
        }
    }
    // The trees in world space, in the order of the object's mesh.
    const std::vector<ArboraTree>& list = a->Trees(t);
    const int64_t trees = int64_t(list.size());
    const ProgressSteps progress(trees);
    for (int64_t j = 0; j < trees; ++j) {
        const ArboraTree& tree = list[size_t(j)];
        TreeItem item;
        item.position = tree.pos;
        item.width = tree.width;
        item.height = tree.height;
        item.mirrored = tree.mirror;
        const ItemMaps maps = MapsFor(typemap_, currentMap_, slots.get(), tree.matIndex);
        drawItemCards(buffers, treeCards(geometry_, item, settings, d, maps, {j, int64_t(inst->nodeID)}),
                      !cacheDisabled_, exclusive_);
        if (progress.reportAfter(j) && !rc.Progress(int(j), int(std::min<int64_t>(trees, INT_MAX)))) return false;
    }
    return true;
}

// The cardels of one Cardels node, read from its render mesh. False when
// the user cancelled.
bool UmbrexGenerator::DrawCardels(TimeValue t, const RendContext& rc, RenderInstance* inst,
                                  const ShadowBuffers& buffers, const Point3& d) {
    ICardelsObject* c = GetCardelsObject(inst->GetINode()->GetObjectRef());
    if (!c || !inst->mesh) return true;
    std::unique_ptr<MaterialSlots> slots;
    if (typemap_ == kImageFromMaterial) {
        int64_t largest = -1;
        for (int i = 0, n = c->NumCardels(); i < n; ++i) largest = std::max<int64_t>(largest, c->Cardels()[i].effMatID);
        slots = std::make_unique<MaterialSlots>(inst->GetINode()->GetMtl(), largest + 1);
    }
    const CardelsGeneralValues general = c->GeneralValues(t);
    const CardelMeshLayout layout = CardelMeshLayout::FromParams(general.cardels, general.tesselate);
    const TCardelsLayout& shadows = c->Layout();
    ItemShadowSettings settings;
    settings.vertical = shadows.vshadow != 0;
    settings.horizontal = shadows.hshadow != 0;
    settings.offset = float(shadows.hsoffset);
    settings.scale = float(shadows.hsscale);
    const Mesh& mesh = *inst->mesh;
    const int64_t cardels = cardelCount(mesh, layout);
    const ProgressSteps progress(cardels);
    for (int64_t j = 0; j < cardels; ++j) {
        CardelCorners corners;
        int materialId = 0;
        if (!cardelMeshCorners(mesh, layout, j, inst->objToWorld, corners, materialId)) break;
        bool mirrored = false;
        if (!cardelMeshMirrored(mesh, layout, j, mirrored) && j < c->NumCardels())
            mirrored = c->Cardels()[j].mirror != 0;
        const ItemMaps maps = MapsFor(typemap_, currentMap_, slots.get(), materialId);
        drawItemCards(
            buffers,
            cardelCards(geometry_, corners, general.pvoffset, mirrored, settings, d, maps, {j, int64_t(inst->nodeID)}),
            !cacheDisabled_, exclusive_);
        if (progress.reportAfter(j) && !rc.Progress(int(j), int(std::min<int64_t>(cardels, INT_MAX)))) return false;
    }
    return true;
}
