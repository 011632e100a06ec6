// The three parameter blocks of the Cardels object, one entry per parameter
// in the order of its rollout.
#include "TCardelsParams.h"
#include "TCardelsClassDesc.h"
#include "TCardelsResources.h"

namespace {
// The range of sizes and percentages without an upper bound of their own.
constexpr double kFloatMax = 2147483648.0;
// The largest 32-bit signed integer, used as the upper limit of the material IDs, the scales and
// the seed. kFloatMax is one higher and does not fit in an int, so the two cannot be swapped.
constexpr int kIntMax = 2147483647;

// Indexed by k - 1, so slot 3 reads element 2, "matpid3"; a k outside 1..6 would read past the
// array. The literals live as long as the program, so the descriptors can keep pointers to them.
const char* const kMatPidNames[] = {"matpid1", "matpid2", "matpid3", "matpid4", "matpid5", "matpid6"};
// Indexed in the same way. A further slot needs an entry in both arrays as well as its own
// parameter IDs, controls and table lines.
const char* const kMatProbNames[] = {"matprob1", "matprob2", "matprob3", "matprob4", "matprob5", "matprob6"};

// Custom material k (1..6): its ID, then its weight.
ParamDef MatPid(int k, int edit, int spin) {
    // All six slots share one label and differ in ID, name, controls and default. The default is
    // the slot number itself: MatPid(4, ...) yields "matpid4" starting at 4. No P_ANIMATABLE is
    // passed, so unlike matn1 and matn2 these IDs hold one value for all times.
    return Param(MatPidID(k), kMatPidNames[k - 1], TYPE_INT)
        .Label(IDS_MATPID)
        .Default(k)
        .Range(1, kIntMax)
        .Spinner(EDITTYPE_INT, edit, spin);
}
// Takes the same k as the MatPid entry listed before it in the table; the shared number is what
// ties a weight to its material ID.
ParamDef MatProb(int k, int edit, int spin) {
    // Slot 1 starts at 100 and slots 2 to 6 at 0, so by default the whole weight lies on slot 1.
    // The range limits each weight alone and nothing here ties them together: the six can add up
    // to anything from 0 to 600, and code reading them cannot count on a total of 100.
    return Param(MatProbID(k), kMatProbNames[k - 1], TYPE_FLOAT)
        .Label(IDS_MATPROB)
        .Default(k == 1 ? 100.0f : 0.0f)
        .Range(0.0f, 100.0f)
        .Spinner(EDITTYPE_FLOAT, edit, spin);
}
}  // namespace

// P_AUTO_UI ties each entry to the controls named in it, so those IDs must exist in this block's
// own dialog. They are unique only within a dialog: IDC_ONE_PLANE here and IDC_TINTCOLOR2 in the
// randomness rollout are both 1028. The radio pair stores 0 for IDC_ONE_PLANE and 1 for
// IDC_TWO_CARDELS. The automat material is held through the object's reference kRefAutoMat, not by
// the block. This rollout has no APPENDROLL_CLOSED flag, so it starts open, unlike the other two.
ParamBlockDesc2 genParamsDesc(
    {.id = kGenParams,
     .name = "genParams",
     .local_name = IDS_ROLLOUT_CREATION,
     .owner = &tcardelsDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefGenParams,
     .rollout = {.dialog = IDD_CARDELS_GENERAL, .title = IDS_ROLLOUT_CREATION}},
    {
        Param(pb_cardels, "cardels", TYPE_INT)
            .Label(IDS_CARDELS)
            .Default(0)
            .Radio({IDC_ONE_PLANE, IDC_TWO_CARDELS}, {0, 1}),
        Param(pb_pvoffset, "pvoffset", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_PVOFFSET)
            .Default(50.0f)
            .Range(0.0f, 100.0f)
            .Spinner(EDITTYPE_FLOAT, IDC_PVOFFSET_EDIT, IDC_PVOFFSET_SPIN),
        Param(pb_tesselate, "tesselate", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_TESSELATE)
            .Default(0)
            .Range(0, 31)
            .Spinner(EDITTYPE_INT, IDC_TESSELATE_EDIT, IDC_TESSELATE_SPIN),
        Param(pb_autosize, "autosize", TYPE_BOOL).Label(IDS_AUTOSIZE).Default(false).Check(IDC_AUTOSIZE),
        Param(pb_automat, "automat", TYPE_MTL).Label(IDS_AUTOMAT).OwnerRef(kRefAutoMat).MtlButton(IDC_AUTOMAT),
        Param(pb_autoscale, "autoscale", TYPE_FLOAT, P_ANIMATABLE)
            .Label(IDS_AUTOSCALE)
            .Default(100.0f)
            .Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_FLOAT, IDC_AUTOSCALE_EDIT, IDC_AUTOSCALE_SPIN),
    });

// Both tint colours start white: equal colours leave the tint neutral, and
// white is the colour the material's tint leaves a sample as it is.
ParamBlockDesc2 transformParamsDesc(
    {.id = kTransformParams,
     .name = "transformParams",
     .local_name = IDS_ROLLOUT_RANDOMNESS,
     .owner = &tcardelsDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefTransformParams,
     .rollout = {.dialog = IDD_CARDELS_RANDOMNESS, .title = IDS_ROLLOUT_RANDOMNESS, .flags = APPENDROLL_CLOSED}},
    {
        Param(pb_rotate_apply, "rotate_apply", TYPE_BOOL)
            .Label(IDS_ROTATE_APPLY)
            .Default(false)
            .Check(IDC_ROTATE_APPLY),
        Param(pb_rotmax, "rotmax", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_ROTMAX)
            .Default(359)
            .Range(0, 359)
            .Spinner(EDITTYPE_INT, IDC_ROTMAX_EDIT, IDC_ROTMAX_SPIN),
        Param(pb_rotmin, "rotmin", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_ROTMIN)
            .Default(0)
            .Range(0, 359)
            .Spinner(EDITTYPE_INT, IDC_ROTMIN_EDIT, IDC_ROTMIN_SPIN),
        Param(pb_scale_apply, "scale_apply", TYPE_BOOL).Label(IDS_SCALE_APPLY).Default(false).Check(IDC_SCALE_APPLY),
        Param(pb_scalexmax, "scalexmax", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_SCALEXMAX)
            .Default(100)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_SCALEXMAX_EDIT, IDC_SCALEXMAX_SPIN),
        Param(pb_scalexmin, "scalexmin", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_SCALEXMIN)
            .Default(100)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_SCALEXMIN_EDIT, IDC_SCALEXMIN_SPIN),
        Param(pb_scalezmax, "scalezmax", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_SCALEZMAX)
            .Default(100)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_SCALEZMAX_EDIT, IDC_SCALEZMAX_SPIN),
        Param(pb_scalezmin, "scalezmin", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_SCALEZMIN)
            .Default(100)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_SCALEZMIN_EDIT, IDC_SCALEZMIN_SPIN),
        Param(pb_scalelock, "scalelock", TYPE_BOOL).Label(IDS_SCALELOCK).Default(false).Check(IDC_SCALELOCK),
        Param(pb_material_apply, "material_apply", TYPE_BOOL)
            .Label(IDS_MATERIAL_APPLY)
            .Default(false)
            .Check(IDC_MATERIAL_APPLY),
        Param(pb_matn1, "matn1", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_MATN1)
            .Default(1)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_MATN1_EDIT, IDC_MATN1_SPIN),
        Param(pb_matn2, "matn2", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_MATN2)
            .Default(2)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_MATN2_EDIT, IDC_MATN2_SPIN),
        Param(pb_seed, "seed", TYPE_INT, P_ANIMATABLE)
            .Label(IDS_SEED)
            .Default(123456)
            .Range(1, kIntMax)
            .Spinner(EDITTYPE_INT, IDC_SEED_EDIT, IDC_SEED_SPIN, 1.0f),
        Param(pb_mattype, "mattype", TYPE_INT)
            .Label(IDS_MATTYPE)
            .Default(0)
            .Range(0, 1)
            .Radio({IDC_MATTYPE_RANDOM, IDC_MATTYPE_CUSTOM}, {0, 1}),
        MatPid(1, IDC_MATPID1_EDIT, IDC_MATPID1_SPIN),
        MatProb(1, IDC_MATPROB1_EDIT, IDC_MATPROB1_SPIN),
        MatPid(2, IDC_MATPID2_EDIT, IDC_MATPID2_SPIN),
        MatProb(2, IDC_MATPROB2_EDIT, IDC_MATPROB2_SPIN),
        MatPid(3, IDC_MATPID3_EDIT, IDC_MATPID3_SPIN),
        MatProb(3, IDC_MATPROB3_EDIT, IDC_MATPROB3_SPIN),
        MatPid(4, IDC_MATPID4_EDIT, IDC_MATPID4_SPIN),
        MatProb(4, IDC_MATPROB4_EDIT, IDC_MATPROB4_SPIN),
        MatPid(5, IDC_MATPID5_EDIT, IDC_MATPID5_SPIN),
        MatProb(5, IDC_MATPROB5_EDIT, IDC_MATPROB5_SPIN),
        MatPid(6, IDC_MATPID6_EDIT, IDC_MATPID6_SPIN),
        MatProb(6, IDC_MATPROB6_EDIT, IDC_MATPROB6_SPIN),
        Param(pb_tintcolor1, "tintcolor1", TYPE_RGBA, P_ANIMATABLE)
            .Label(IDS_TINTCOLOR1)
            .Default(Color(1, 1, 1))
            .Swatch(IDC_TINTCOLOR1),
        Param(pb_tintcolor2, "tintcolor2", TYPE_RGBA, P_ANIMATABLE)
            .Label(IDS_TINTCOLOR2)
            .Default(Color(1, 1, 1))
            .Swatch(IDC_TINTCOLOR2),
        Param(pb_tintmin, "tintmin", TYPE_INT)
            .Label(IDS_TINTMIN)
            .Default(0)
            .Range(0, 100)
            .Spinner(EDITTYPE_INT, IDC_TINTMIN_EDIT, IDC_TINTMIN_SPIN),
        Param(pb_tintmax, "tintmax", TYPE_INT)
            .Label(IDS_TINTMAX)
            .Default(0)
            .Range(0, 100)
            .Spinner(EDITTYPE_INT, IDC_TINTMAX_EDIT, IDC_TINTMAX_SPIN),
        Param(pb_mirror, "mirror", TYPE_BOOL).Label(IDS_MIRROR).Default(false).Check(IDC_MIRROR),
    });

// None of these entries is animatable, so their values do not depend on the time at which they are
// read. The path node is held through the object's reference kRefPath, and the filter lets only
// shapes be picked for it. pathdist stores 0 for IDC_PATHDIST_EVEN and 1 for
// IDC_PATHDIST_VERTICES, matching its range. The range of spacing includes 0, so the limit alone
// does not guarantee a positive step. The Apply and Select Objects buttons have no entry because
// they hold no value; TCardelsDlgProcTools handles them as commands.
ParamBlockDesc2 toolsParamsDesc(
    {.id = kToolsParams,
     .name = "toolsParams",
     .local_name = IDS_ROLLOUT_TOOLS,
     .owner = &tcardelsDesc,
     .flags = P_AUTO_CONSTRUCT | P_AUTO_UI,
     .ref = kRefToolsParams,
     .rollout = {.dialog = IDD_CARDELS_TOOLS, .title = IDS_ROLLOUT_TOOLS, .flags = APPENDROLL_CLOSED}},
    {
        Param(pb_path, "path", TYPE_INODE).Label(IDS_PATH).OwnerRef(kRefPath).Filter(SHAPE_CLASS_ID).PickNode(IDC_PATH),
        Param(pb_pathdist, "pathdist", TYPE_INT)
            .Label(IDS_PATHDIST)
            .Default(0)
            .Range(0, 1)
            .Radio({IDC_PATHDIST_EVEN, IDC_PATHDIST_VERTICES}, {0, 1}),
        Param(pb_spacing, "spacing", TYPE_FLOAT)
            .Label(IDS_SPACING)
            .Default(10.0f)
            .Range(0.0, kFloatMax)
            .Spinner(EDITTYPE_FLOAT, IDC_SPACING_EDIT, IDC_SPACING_SPIN),
    });
