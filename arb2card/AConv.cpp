/*
 * Turns one picked Arbora node into a Cardels node. Convert checks the pick, MakeCardels fills a
 * new object, and PlaceNode gives that object a node and may delete the old one. Settings travel
 * from the Arbora parameter blocks through ArboraSettings and CardelsSettings into the Cardels
 * blocks, while the trees go one by one through cardelFromTree. The panel pointers are held only
 * between BeginEditParams and EndEditParams; outside that span Convert asks for the core interface
 * instead.
 */
#include "AConv.h"
#include "AConvClassDesc.h"
#include "AConvDlgProcs.h"
#include "AConvResources.h"
#include "Arb2CardLibResources.h"
#include "Arb2CardModule.h"
#include "arb2card/core/ArboraConversion.h"
#include "shared/CardelsObject.h"
#include "shared/CardelsParamIds.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/CustomControls.h"
#include "shared/host/Hold.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include <cstring>
#include <string>

namespace {
// Made by the first Instance call. Release sets it back to null, so a later Instance call would
// make a new object rather than use a deleted one.
AConv* gInstance = nullptr;

// The progress display runs the work itself in the real host; here the
// conversion reports to it as it goes, so the display has nothing to run.
DWORD NoWork(LPVOID) { return 0; }

// A missing block reads as zero, and that zero replaces the default in ArboraSettings: without a
// transform block scalexmax becomes 0, not 100.
int IntOf(IParamBlock2* pb, ParamID id, TimeValue t) { return pb ? pb->GetInt(id, t) : 0; }
float FloatOf(IParamBlock2* pb, ParamID id, TimeValue t) { return pb ? pb->GetFloat(id, t) : 0.0f; }

ArboraSettings ReadArbora(Object* arbora, TimeValue t) {
    IParamBlock2* main = arbora->GetParamBlockByID(kArboraMainBlock);
    IParamBlock2* xf = arbora->GetParamBlockByID(kArboraTransformBlock);
    IParamBlock2* mat = arbora->GetParamBlockByID(kArboraMaterialBlock);
    ArboraSettings a;
    a.width = FloatOf(main, kArboraWidth, t);
    a.height = FloatOf(main, kArboraHeight, t);
    a.planes = IntOf(main, kArboraPlanes, t);
    a.seed = IntOf(main, kArboraSeed, t);
    a.autosize = IntOf(main, kArboraAutosize, t);
    a.autoscale = FloatOf(main, kArboraAutoscale, t);
    a.rotmax = IntOf(xf, kArboraRotMax, t);
    a.rotmin = IntOf(xf, kArboraRotMin, t);
    a.scalexmax = IntOf(xf, kArboraScaleXMax, t);
    a.scalexmin = IntOf(xf, kArboraScaleXMin, t);
    a.scalezmax = IntOf(xf, kArboraScaleZMax, t);
    a.scalezmin = IntOf(xf, kArboraScaleZMin, t);
    a.scalelock = IntOf(xf, kArboraScaleLock, t);
    a.matmode = IntOf(mat, kArboraMatMode, t);
    a.matid = IntOf(mat, kArboraMatID, t);
    a.matlast = IntOf(mat, kArboraMatLast, t);
    a.matfirst = IntOf(mat, kArboraMatFirst, t);
    // IDs and weights alternate in the block, so both step by two: k = 2 reads kArboraMatPid1 + 4
    // and kArboraMatProb1 + 4.
    for (int k = 0; k < 6; ++k) {
        a.matpid[size_t(k)] = IntOf(mat, ParamID(kArboraMatPid1 + 2 * k), t);
        a.matprob[size_t(k)] = FloatOf(mat, ParamID(kArboraMatProb1 + 2 * k), t);
    }
    // The colours do not go through a helper that tests for null, so the block is tested here;
    // without it both tints stay as ArboraSettings made them.
    if (mat) {
        a.tintcolor1 = mat->GetColor(kArboraTintColor1, t);
        a.tintcolor2 = mat->GetColor(kArboraTintColor2, t);
    }
    a.tintmin = FloatOf(mat, kArboraTintMin, t);
    a.tintmax = FloatOf(mat, kArboraTintMax, t);
    a.mirror = IntOf(mat, kArboraMirror, t);
    return a;
}

// A block that the object does not have is skipped, and the other one is still written.
void WriteCardels(Object* obj, const CardelsSettings& c, Mtl* automat, TimeValue t) {
    if (IParamBlock2* gen = obj->GetParamBlockByID(kGenParams)) {
        gen->SetValue(pb_cardels, t, c.cardels);
        gen->SetValue(pb_pvoffset, t, c.pvoffset);
        gen->SetValue(pb_tesselate, t, c.tesselate);
        gen->SetValue(pb_autosize, t, int(c.autosize));
        gen->SetValue(pb_autoscale, t, c.autoscale);
        // Without an autosize material the parameter is not written and keeps what the new object
        // gave it.
        if (automat) gen->SetValue(pb_automat, t, automat);
    }
    if (IParamBlock2* xf = obj->GetParamBlockByID(kTransformParams)) {
        xf->SetValue(pb_rotmax, t, c.rotmax);
        xf->SetValue(pb_rotmin, t, c.rotmin);
        xf->SetValue(pb_scalexmax, t, c.scalexmax);
        xf->SetValue(pb_scalexmin, t, c.scalexmin);
        xf->SetValue(pb_scalezmax, t, c.scalezmax);
        xf->SetValue(pb_scalezmin, t, c.scalezmin);
        xf->SetValue(pb_scalelock, t, int(c.scalelock));
        xf->SetValue(pb_seed, t, c.seed);
        xf->SetValue(pb_rotate_apply, t, int(c.rotate_apply));
        xf->SetValue(pb_scale_apply, t, int(c.scale_apply));
        xf->SetValue(pb_material_apply, t, int(c.material_apply));
        xf->SetValue(pb_mattype, t, c.mattype);
        xf->SetValue(pb_matn1, t, c.matn1);
        xf->SetValue(pb_matn2, t, c.matn2);
        // The parameters count from 1 and the arrays from 0, so k = 6 writes matpid[5] and
        // matprob[5].
        for (int k = 1; k <= 6; ++k) {
            xf->SetValue(MatPidID(k), t, c.matpid[size_t(k - 1)]);
            xf->SetValue(MatProbID(k), t, c.matprob[size_t(k - 1)]);
        }
        xf->SetValue(pb_mirror, t, int(c.mirror));
        xf->SetValue(pb_tintmin, t, c.tintmin);
        xf->SetValue(pb_tintmax, t, c.tintmax);
        xf->SetValue(pb_tintcolor1, t, c.tintcolor1);
        xf->SetValue(pb_tintcolor2, t, c.tintcolor2);
    }
}
}  // namespace

AConv& AConv::Instance() {
    if (!gInstance) gInstance = new AConv;
    return *gInstance;
}

void AConv::Release() {
    delete gInstance;
    gInstance = nullptr;
}

AConv::AConv() : BlockUtility(aconvDesc) {}

void AConv::BeginEditParams(Interface* ip, IUtil* iu) {
    ip_ = ip;
    iu_ = iu;
    hAbout_ = ip->AddRollupPage(Arb2CardModule(), IDD_ACONV_ABOUT, AConvAboutProc, GetString(IDS_ACONV_ABOUT), 0,
                                APPENDROLL_CLOSED, ROLLUP_CAT_STANDARD);
    // The title is read back from the dialog and the version added, giving "Arbora To Cardels
    // 2.4". EndEditParams deletes the page, so the next opening starts from the plain title again.
    if (HWND heading = GetDlgItem(hAbout_, IDC_ACONV_ABOUT_TITLE)) {
        TCHAR text[100] = {};
        GetWindowText(heading, text, int(sizeof text));
        SetWindowText(heading, (std::string(text) + " " + GetString(IDS_VERSION)).c_str());
    }
    aconvDesc.BeginEditParams(ip, this, 0, nullptr);
    // The procedure object deletes itself in DeleteThis, so it has to come from new and is not
    // kept here.
    aconvDesc.SetUserDlgProc(&aconvParamsDesc, new AConvDlgProc);
}

// Clearing hAbout_ keeps a repeated call from deleting the page twice, and clearing ip_ sends
// Convert back to the core interface.
void AConv::EndEditParams(Interface* ip, IUtil*) {
    aconvDesc.EndEditParams(ip, this, END_EDIT_REMOVEUI, nullptr);
    if (hAbout_) ip->DeleteRollupPage(hAbout_);
    hAbout_ = nullptr;
    ip_ = nullptr;
    iu_ = nullptr;
}

// All the tests on the pick come before MakeCardels, so a pick that fails one of them leaves the
// scene as it was.
void AConv::Convert(TimeValue t) {
    IParamBlock2* pb = Block();
    if (!pb) return;
    // A tick here means that the limit is ignored, the opposite sense of the Arbora object's own
    // camera limit parameter.
    const bool ignoreLimit = pb->GetInt(pb_camlimit, t) != 0;
    const bool deleteArbora = pb->GetInt(pb_delete, t) != 0;
    INode* node = pb->GetINode(pb_arbora, t);
    if (!node) return;
    // The base object lies beneath any modifiers on the node, so a modified Arbora object is still
    // found.
    Object* arbora = node->GetObjectRef() ? node->GetObjectRef()->FindBaseObject() : nullptr;
    IArboraObject* trees = GetArboraObject(arbora);
    if (!trees) return;
    const Matrix3 nodeTM = node->GetNodeTM(t);
    // A list that does not end with "Other" comes from an Arbora object this
    // converter does not know; it is left alone.
    const int names = trees->NumNames();
    const TCHAR* last = names > 0 ? trees->GetName(names - 1) : nullptr;
    if (!last || std::strcmp(last, "Other") != 0) return;

    Interface* ip = ip_ ? ip_ : GetCOREInterface();
    // The inverse used here and the matrix given to PlaceNode cancel out. With the node moved to x
    // = 10, a tree at x = 15 is stored at x = 5, and the new node brings it back to 15.
    Object* cardels = MakeCardels(ip, arbora, trees, Inverse(nodeTM), ignoreLimit, t);
    if (!cardels) return;
    PlaceNode(ip, cardels, node, nodeTM, deleteArbora, t);
    ip->RedrawViews(t);
}

Object* AConv::MakeCardels(Interface* ip, Object* arbora, IArboraObject* trees, const Matrix3& toNode,
                           bool ignoreLimit, TimeValue t) {
    // The untyped result is taken as an Animatable first and then as an Object, so that the
    // compiler can apply any address adjustment between the two types.
    auto* made = static_cast<Object*>(static_cast<Animatable*>(ip->CreateInstance(GEOMOBJECT_CLASS_ID, CARDELS_CLASS_ID)));
    ICardelsObject* store = GetCardelsObject(made);
    // This covers both a null result and an object without the cardel interface. The latter
    // belongs to no node yet, so it has to be deleted here.
    if (!store) {
        if (made) made->DeleteMe();
        MessageBox(ip->GetMAXHWnd(), GetString(IDS_ACONV_NO_CARDELS), GetString(IDS_LIBDESCRIPTION), MB_OK | MB_ICONWARNING);
        return nullptr;
    }

    // The trees are read without the Arbora object's own camera limit when
    // the user asks for every tree; the limit is put back afterwards.
    IParamBlock2* camera = arbora->GetParamBlockByID(kArboraCameraBlock);
    const int limit = camera ? camera->GetInt(kArboraCamLimit, t) : 0;
    // True only when there was a limit to lift, so the block is neither changed nor restored
    // otherwise.
    const bool cleared = limit && ignoreLimit;
    if (cleared) {
        camera->SetValue(kArboraCamLimit, t, 0);
        // The limit goes, the dependents are told and the views are redrawn before Trees is called
        // below; reading the list earlier would give the trees as limited.
        arbora->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
        ip->RedrawViews(t);
    }

    const CardelsSettings settings = convertSettings(ReadArbora(arbora, t));
    store->SetDefaults(settings.defaultWidth, settings.defaultHeight, settings.defaultMatID);
    WriteCardels(made, settings, trees->AutosizeMaterial(), t);

    // A copy: the list belongs to the Arbora object, which lays its trees
    // out again when its camera limit comes back.
    const std::vector<ArboraTree> list = trees->Trees(t);
    ip->ProgressStart(GetString(IDS_ACONV_PROGRESS), TRUE, NoWork, nullptr);
    // With 64 bits, i * 100 does not overflow on long lists. For n = 4 the progress runs 0, 25,
    // 50, 75. An empty list skips the loop and with it the division by n.
    const int64_t n = int64_t(list.size());
    for (int64_t i = 0; i < n; ++i) {
        // Multiplying by toNode brings the tree's position into the node's space; the size and
        // material ID come from the settings and are the same for each tree.
        store->AppendCardel(cardelFromTree(list[size_t(i)].pos * toNode, list[size_t(i)].seed, settings));
        ip->ProgressUpdate(int(i * 100 / n));
        // What was converted before the user cancelled is kept.
        if (ip->GetCancel()) break;
    }
    ip->ProgressEnd();

    // Cancelling only leaves the loop, so the limit is put back in that case too. The views are
    // not redrawn here, because Convert does that once the node is in place.
    if (cleared) {
        camera->SetValue(kArboraCamLimit, t, limit);
        arbora->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }
    return made;
}

// The new node takes over the old one's transform and material. arboraNode must still exist when
// its material is read, so the deletion comes last.
void AConv::PlaceNode(Interface* ip, Object* cardels, INode* arboraNode, const Matrix3& tm, bool deleteArbora,
                      TimeValue t) {
    // One undo step, unless the caller holds one already and names it.
    const bool own = !theHold.Holding();
    // Creating the new node and deleting the old one fall into the same step, so one undo takes
    // back both.
    if (own) theHold.Begin();
    INode* node = ip->CreateObjectNode(cardels);
    MSTR name = "Plane";
    // The name is changed in place when the scene already has a "Plane".
    ip->MakeNameUnique(name);
    node->SetName(name.c_str());
    // SetNodeTM gets a local copy, since tm is const.
    Matrix3 placed = tm;
    node->SetNodeTM(t, placed);
    node->SetMtl(arboraNode->GetMtl());
    if (deleteArbora) ip->DeleteNode(arboraNode, FALSE);
    if (own) theHold.Accept(GetString(IDS_ACONV_UNDO));
}
