// The Arbora object's blocks, one entry per parameter.
#include "ArboraParams.h"
#include "Arbora.h"
#include "ArboraResources.h"
#include "hostapp/builtins/Builtins.h"

namespace host::arbora {
namespace {
// This is 2 to the power of 31, which a float holds exactly, so the upper limit is not changed by
// rounding.
constexpr double kFloatMax = 2147483648.0;
// A million trees already make a mesh of twelve million vertices.
constexpr int kMaxTrees = 1000000;

Animatable* MakeArbora(bool loading) { return new Arbora(loading); }
// Must stay above the blocks: each of them is given its address as owner, and objects in one
// source file are initialised from top to bottom.
BuiltinClassDesc arboraDesc("Arbora", "Arbora", GEOMOBJECT_CLASS_ID, ARBORA_CLASS_ID, "Arbora", HostModule,
                            MakeArbora);

// k runs from 0 to 5 and also indexes the six names, while names and defaults count from 1: k = 2
// makes matpid3 with default 3. The step of 2 in the parameter ID leaves room for the weight that
// goes with each ID, and LookParams uses the same step to read them.
ParamDef CustomID(int k) {
    static const char* names[] = {"matpid1", "matpid2", "matpid3", "matpid4", "matpid5", "matpid6"};
    return Param(ParamID(kArboraMatPid1 + 2 * k), names[k], TYPE_INT).Default(k + 1).Range(1, 65535);
}
// The weight that belongs to CustomID(k). Only the first starts above 0, so in a new object the
// whole weight lies on matpid1 until another weight is raised.
ParamDef CustomWeight(int k) {
    static const char* names[] = {"matprob1", "matprob2", "matprob3", "matprob4", "matprob5", "matprob6"};
    return Param(ParamID(kArboraMatProb1 + 2 * k), names[k], TYPE_FLOAT).Default(k == 0 ? 100.0f : 0.0f).Range(0.0, 100.0);
}
}  // namespace

// Gives Arbora's methods the file-local descriptor, through which they create the blocks and open
// and close the rollouts.
BuiltinClassDesc& ArboraDesc() { return arboraDesc; }

// In this block, as in the others, `ref` must equal `id`: Arbora passes a block ID straight on as
// an index into its references, and a mismatch would fetch the wrong block. Only width and height
// can be animated here. `seed` goes to the looks and `scatterseed` to the scatter. `autoscale` is
// a percentage, so 100 keeps the material's own size. `names` has no default entries; the
// constructor fills it for a new object.
ParamBlockDesc2 mainParams(
    {.id = kArboraMainBlock, .name = "main", .owner = &arboraDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kArboraMainBlock, .rollout = {.dialog = IDD_ARBORA_MAIN, .title = IDS_ARBORA_MAIN}},
    {
        Param(kArboraWidth, "width", TYPE_WORLD, P_ANIMATABLE).Default(20.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_WIDTH_EDIT, IDC_ARBORA_WIDTH_SPIN),
        Param(kArboraHeight, "height", TYPE_WORLD, P_ANIMATABLE).Default(30.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_HEIGHT_EDIT, IDC_ARBORA_HEIGHT_SPIN),
        Param(kArboraPlanes, "planes", TYPE_INT).Default(1).Range(0, 2)
            .Radio({IDC_ARBORA_ONEPLANE, IDC_ARBORA_TWOPLANES, IDC_ARBORA_BILLBOARD}, {0, 1, 2}),
        Param(kCount, "count", TYPE_INT).Default(50).Range(0, kMaxTrees)
            .Spinner(EDITTYPE_INT, IDC_ARBORA_COUNT_EDIT, IDC_ARBORA_COUNT_SPIN),
        Param(kAreaWidth, "areawidth", TYPE_WORLD).Default(400.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_AREAW_EDIT, IDC_ARBORA_AREAW_SPIN),
        Param(kAreaLength, "arealength", TYPE_WORLD).Default(400.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_AREAL_EDIT, IDC_ARBORA_AREAL_SPIN),
        Param(kArboraSeed, "seed", TYPE_INT).Default(12345).Range(0, 2147483647)
            .Spinner(EDITTYPE_INT, IDC_ARBORA_SEED_EDIT, IDC_ARBORA_SEED_SPIN, 1.0f),
        Param(kScatterSeed, "scatterseed", TYPE_INT).Default(1).Range(0, 2147483647)
            .Spinner(EDITTYPE_INT, IDC_ARBORA_SCATTER_EDIT, IDC_ARBORA_SCATTER_SPIN, 1.0f),
        Param(kArboraAutosize, "autosize", TYPE_BOOL).Default(false).Check(IDC_ARBORA_AUTOSIZE),
        Param(kArboraAutoscale, "autoscale", TYPE_FLOAT).Default(100.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_FLOAT, IDC_ARBORA_AUTOSCALE_EDIT, IDC_ARBORA_AUTOSCALE_SPIN),
        Param(kAutoMat, "automat", TYPE_MTL).MtlButton(IDC_ARBORA_AUTOMAT),
        Param(kNames, "names", TYPE_STRING_TAB, P_VARIABLE_SIZE),
    });

// `camlimit` acts only when the picked node is a camera with a field of view above 0, while
// `camlook` turns the trees to any picked node. `camwidth`, `cambho` and `camfar` shape the view
// that trees are tested against, so they change the result only while the limit is in force. None
// of these can be animated, but the camera itself may move, which Update notices by comparing
// placements.
ParamBlockDesc2 cameraParams(
    {.id = kArboraCameraBlock, .name = "camera", .owner = &arboraDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kArboraCameraBlock, .rollout = {.dialog = IDD_ARBORA_CAMERA, .title = IDS_ARBORA_CAMERA}},
    {
        Param(kArboraCamera, "camera", TYPE_INODE).PickNode(IDC_ARBORA_CAMERA),
        Param(kArboraCamLimit, "camlimit", TYPE_BOOL).Default(false).Check(IDC_ARBORA_CAMLIMIT),
        Param(kArboraCamLook, "camlook", TYPE_BOOL).Default(false).Check(IDC_ARBORA_CAMLOOK),
        Param(kArboraCamWidth, "camwidth", TYPE_FLOAT).Default(15.0f).Range(0.0, 1000.0)
            .Spinner(EDITTYPE_FLOAT, IDC_ARBORA_CAMWIDTH_EDIT, IDC_ARBORA_CAMWIDTH_SPIN),
        Param(kCamBackOffset, "cambho", TYPE_WORLD).Default(0.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_CAMBHO_EDIT, IDC_ARBORA_CAMBHO_SPIN),
        Param(kArboraCamFar, "camfar", TYPE_WORLD).Default(100000.0f).Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_UNIVERSE, IDC_ARBORA_CAMFAR_EDIT, IDC_ARBORA_CAMFAR_SPIN),
    });

// The transform, material and shadow blocks have no rollout of their own in
// this host: scripts set them by name.
ParamBlockDesc2 transformParams(
    {.id = kArboraTransformBlock, .name = "transform", .owner = &arboraDesc, .flags = P_AUTO_CONSTRUCT,
     .ref = kArboraTransformBlock, .rollout = {}},
    {
        Param(kArboraRotMax, "rotmax", TYPE_INT).Default(359).Range(0, 359),
        Param(kArboraRotMin, "rotmin", TYPE_INT).Default(0).Range(0, 359),
        Param(kArboraScaleXMax, "scalexmax", TYPE_INT).Default(120).Range(1, 10000),
        Param(kArboraScaleXMin, "scalexmin", TYPE_INT).Default(80).Range(1, 10000),
        Param(kArboraScaleZMax, "scalezmax", TYPE_INT).Default(120).Range(1, 10000),
        Param(kArboraScaleZMin, "scalezmin", TYPE_INT).Default(80).Range(1, 10000),
        Param(kArboraScaleLock, "scalelock", TYPE_BOOL).Default(false),
    });

// The six custom pairs are listed as ID, then weight. LookParams reads them in a loop of six, so
// adding a pair means changing that loop, the arrays it fills and both name tables above as well.
// Material IDs start at 1, not 0. A new object has white at both ends of the tint and a tint range
// of 0 to 0 percent.
ParamBlockDesc2 materialParams(
    {.id = kArboraMaterialBlock, .name = "material", .owner = &arboraDesc, .flags = P_AUTO_CONSTRUCT,
     .ref = kArboraMaterialBlock, .rollout = {}},
    {
        Param(kArboraMatMode, "matmode", TYPE_INT).Default(0).Range(0, 2),
        Param(kArboraMatID, "matid", TYPE_INT).Default(1).Range(1, 65535),
        Param(kArboraMatLast, "matlast", TYPE_INT).Default(1).Range(1, 65535),
        Param(kArboraMatFirst, "matfirst", TYPE_INT).Default(1).Range(1, 65535),
        CustomID(0), CustomWeight(0), CustomID(1), CustomWeight(1), CustomID(2), CustomWeight(2),
        CustomID(3), CustomWeight(3), CustomID(4), CustomWeight(4), CustomID(5), CustomWeight(5),
        Param(kArboraTintColor1, "tintcolor1", TYPE_RGBA).Default(Color(1, 1, 1)),
        Param(kArboraTintColor2, "tintcolor2", TYPE_RGBA).Default(Color(1, 1, 1)),
        Param(kArboraTintMin, "tintmin", TYPE_FLOAT).Default(0.0f).Range(0.0, 100.0),
        Param(kArboraTintMax, "tintmax", TYPE_FLOAT).Default(0.0f).Range(0.0, 100.0),
        Param(kArboraMirror, "mirror", TYPE_BOOL).Default(false),
    });

// Build copies the three switches into members, where shading can read them without touching the
// block. They move no tree and change no face, yet flipping one still causes a full rebuild,
// because NotifyRefChanged drops the build for a change in any block.
ParamBlockDesc2 shadowParams(
    {.id = kArboraShadowBlock, .name = "shadow", .owner = &arboraDesc, .flags = P_AUTO_CONSTRUCT,
     .ref = kArboraShadowBlock, .rollout = {}},
    {
        Param(kArboraHShadow, "hshadow", TYPE_BOOL).Default(true),
        Param(kShadingOff, "shadingoff", TYPE_BOOL).Default(false),
        Param(kArboraVShadow, "vshadow", TYPE_BOOL).Default(true),
        Param(kArboraHSOffset, "hsoffset", TYPE_INT).Default(5).Range(0, 100),
        Param(kArboraHSScale, "hsscale", TYPE_INT).Default(80).Range(10, 300),
    });
}  // namespace host::arbora
