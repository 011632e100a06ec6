/*
 * Defines a parametric grid object whose heights come from TerrainBump. The descriptor names the
 * factory and owns the parameter block; BuildMesh reads that block at a given time and hands
 * BuildGridMesh a height function. RegisterTerrainObject adds the dialog's resources and registers
 * the descriptor.
 */
#include "TerrainObject.h"
#include "Builtins.h"
#include "GridMesh.h"
#include "ParamMeshObject.h"
#include "TerrainBumps.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ParamBlock2.h"

namespace host {
namespace {
const Class_ID kTerrainClassID{0x5C3E1A27, 0x1B9D4F60};
enum { kWidth, kLength, kSegments, kBump, kSeed };
enum { IDS_PARAMS = 1, IDD_TERRAIN = 110 };
// The IDs run on from 111 to 120. The spinners in the block and the dialog template in
// RegisterTerrainObject meet through these numbers alone.
enum { IDC_WIDTH_EDIT = 111, IDC_WIDTH_SPIN, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN, IDC_SEGS_EDIT, IDC_SEGS_SPIN,
       IDC_BUMP_EDIT, IDC_BUMP_SPIN, IDC_SEED_EDIT, IDC_SEED_SPIN };

// Declared ahead because the descriptor needs the factory, while the class the factory makes needs
// the descriptor.
ParamMeshObject* MakeTerrainObject(bool loading);
ParamMeshObjectDesc terrainDesc("Terrain", "Terrain", kTerrainClassID, MakeTerrainObject);

// 2000 segments a side make 8 million faces, as large as a test terrain gets.
ParamBlockDesc2 terrainParams(
    {.id = 0, .name = "params", .owner = &terrainDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI, .ref = 0,
     .rollout = {.dialog = IDD_TERRAIN, .title = IDS_PARAMS}},
    {
        Param(kWidth, "width", TYPE_WORLD, P_ANIMATABLE).Default(200.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN),
        Param(kLength, "length", TYPE_WORLD, P_ANIMATABLE).Default(200.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN),
        Param(kSegments, "segments", TYPE_INT, P_ANIMATABLE).Default(32).Range(1, 2000)
            .Spinner(EDITTYPE_INT, IDC_SEGS_EDIT, IDC_SEGS_SPIN),
        Param(kBump, "bump", TYPE_WORLD, P_ANIMATABLE).Default(10.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_BUMP_EDIT, IDC_BUMP_SPIN),
        Param(kSeed, "seed", TYPE_INT, P_ANIMATABLE).Default(1).Range(0, 2147483647)
            .Spinner(EDITTYPE_INT, IDC_SEED_EDIT, IDC_SEED_SPIN, 1.0f),
    });

class TerrainObject : public ParamMeshObject {
public:
    explicit TerrainObject(bool loading) : ParamMeshObject(terrainDesc, "Terrain", loading) {}

protected:
    // All five values are read with the same `valid`, so each animated one can narrow the time the
    // mesh holds for.
    void BuildMesh(TimeValue t, IParamBlock2* pb, Mesh& mesh, Interval& valid) override {
        float w = 0, l = 0, bump = 0;
        int segs = 1, seed = 0;
        pb->GetValue(kWidth, t, w, valid);
        pb->GetValue(kLength, t, l, valid);
        pb->GetValue(kSegments, t, segs, valid);
        pb->GetValue(kBump, t, bump, valid);
        pb->GetValue(kSeed, t, seed, valid);
        // The noise lies in [-1, 1], so a bump of 10 gives heights between -10 and 10. It is
        // sampled at fractions of the grid, so a larger width or length stretches the bumps
        // instead of adding more. The lambda captures locals by reference and must not outlive
        // this call.
        BuildGridMesh(mesh, w, l, segs, segs, [&](float u, float v) { return bump * TerrainBump(u, v, seed); });
    }
};

ParamMeshObject* MakeTerrainObject(bool loading) { return new TerrainObject(loading); }
}  // namespace

void RegisterTerrainObject() {
    AddHostResources(ModuleResources{
        {{IDS_PARAMS, "Parameters"}},
        {{IDD_TERRAIN, "Terrain",
          {{-1, CTL_STATIC, "Width:"}, {IDC_WIDTH_EDIT, CTL_EDIT, ""}, {IDC_WIDTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Length:"}, {IDC_LENGTH_EDIT, CTL_EDIT, ""}, {IDC_LENGTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Segments:"}, {IDC_SEGS_EDIT, CTL_EDIT, ""}, {IDC_SEGS_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Bump:"}, {IDC_BUMP_EDIT, CTL_EDIT, ""}, {IDC_BUMP_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Seed:"}, {IDC_SEED_EDIT, CTL_EDIT, ""}, {IDC_SEED_SPIN, CTL_SPINNER, ""}}}}});
    RegisterClass(&terrainDesc, "");
}
}  // namespace host
