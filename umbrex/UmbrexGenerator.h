#pragma once
#include "shared/host/ShadowType.h"
#include "umbrex/core/ExclusivityBuffer.h"
#include "umbrex/core/OpacityCache.h"
#include "umbrex/core/ShadowMapGeometry.h"

class UmbrexType;
class Texmap;
class TakenOverNodes;
class RenderInstance;
struct ShadowBuffers;
struct ItemShadowSettings;
class MaterialSlots;

// One light's Umbrex shadows for one render. Its update has the host's
// standard shadow map render every ordinary caster, with the Cardels and
// Arbora nodes taken out, and then draws their cardels and trees into the
// same depth map as opacity-tested cards. Sampling hands every question on
// to the standard map, except that a point on a cardel or tree is never
// shadowed by the cards of that very item (the exclusivity test).
class UmbrexGenerator : public ShadowGenerator {
public:
    UmbrexGenerator(UmbrexType* type, LightObject* light, INode* lightNode, ULONG flags);
    bool HasStandard() const { return standard_ != nullptr; }

    int Update(TimeValue t, const RendContext& rendCntxt, RenderGlobalContext* rgc, Matrix3& lightToWorld,
               float aspect, float param, float clipDist = DONT_CLIP) override;
    int UpdateViewDepParams(const Matrix3&) override { return 1; }
    void FreeBuffer() override {}
    // Deletes the standard generator, the exclusivity buffer, the opacity
    // cache and then itself.
    void DeleteThis() override;

    float Sample(ShadeContext& sc, float x, float y, float z, float xslope, float yslope) override;
    // Points are sampled in map coordinates; this one is lit.
    float Sample(ShadeContext&, Point3&, Color&) override { return 1.0f; }
    BOOL QuickSample(int, int, float) override { return TRUE; }
    float FiltSample(int x, int y, float z, int level) override;
    float LineSample(int x1, int y1, float z1, int x2, int y2, float z2) override;
    bool GetShadowMapInfo(ShadowMapInfo& info) override;

private:
    ~UmbrexGenerator() override = default;

    // The update's parts, in their order.
    void ReadSettings(TimeValue t);
    float* StandardPass(TimeValue t, const RendContext& rc, RenderGlobalContext* rgc, Matrix3& lightToWorld,
                        float aspect, float param, float clipDist, TakenOverNodes& taken);
    bool DrawArbora(TimeValue t, const RendContext& rc, RenderInstance* inst, const ShadowBuffers& buffers,
                    const Point3& d);
    bool DrawCardels(TimeValue t, const RendContext& rc, RenderInstance* inst, const ShadowBuffers& buffers,
                     const Point3& d);
    // The faces per cardel or tree of the node's object; 0 for any other object.
    static int64_t FacesPerItem(INode* node);

    UmbrexType* type_;
    LightObject* light_;
    ShadowGenerator* standard_ = nullptr;  // owned: DeleteThis

    // Copies of the parameters taken at the last update.
    int typemap_ = 1;
    Texmap* currentMap_ = nullptr;
    int size_ = 0;
    bool absolute_ = true;
    float bias_ = 1, sample_ = 4;
    bool cacheDisabled_ = false;
    bool exclusive_ = true;

    Matrix3 lightToWorld_, worldToLight_;
    ShadowMapGeometry geometry_;  // scale, half and the projection of the last update
    bool drew_ = false;           // the last update drew its cards into the standard map
    OpacityCache cache_;
    ExclusivityBuffer exclusivity_;
};
