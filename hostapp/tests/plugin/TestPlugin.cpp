// Small classes that exercise the host's runtime through the real loader:
// an object with every kind of parameter, its own chunks and a published
// interface; an object-space and a world-space modifier; a material.
#include "shared/host/Assert.h"
#include "shared/host/CustomControls.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/ILoad.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/Modifier.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ParamMap2.h"
#include "shared/host/PluginEntry.h"
#include "shared/host/Resources.h"
#include "shared/host/TriObject.h"
#include <cstring>
#include <vector>

namespace {
// Set by DllMain on process attach. GetString and the rollup calls use it to find this module's
// strings and dialogs, so they need the attach to have happened first.
HINSTANCE hInstance = nullptr;

enum { IDS_LIB = 1, IDS_CATEGORY, IDS_PARAMS, IDS_LIFT };
enum { IDD_BOX = 101, IDD_LIFT = 102 };
// The ids run on from 1001, so IDC_FLAG is 1005 and IDC_PRESS is 1011. BoxDlgProc writes them as
// decimal numbers into the box's log, so inserting an entry in the middle changes the logged text.
enum { IDC_SIZE_EDIT = 1001, IDC_SIZE_SPIN, IDC_SEGS_EDIT, IDC_SEGS_SPIN, IDC_FLAG, IDC_TINT, IDC_TARGET, IDC_MTL,
       IDC_MODE_A, IDC_MODE_B, IDC_PRESS, IDC_LIFT_EDIT, IDC_LIFT_SPIN, IDC_PREVIEW, IDC_FREE_EDIT, IDC_FREE_SPIN,
       IDC_ABOUT_TITLE };
enum { IDD_ABOUT = 103 };

const TCHAR* GetString(int id) {
    // One buffer serves all calls, so a returned pointer shows the text of the latest lookup. A
    // caller that needs two strings at once has to copy the first before asking for the second.
    static TCHAR buf[256];
    // LoadString returns the number of characters copied, so an unknown id, or an empty string,
    // gives nullptr instead of stale buffer contents.
    return LoadString(hInstance, UINT(id), buf, 256) ? buf : nullptr;
}

const Class_ID kBoxID{0x1001, 0x2002}, kLiftID{0x1003, 0x2004}, kShiftID{0x1005, 0x2006}, kMtlID{0x1007, 0x2008};
const Interface_ID kOpsID{0x3001, 0x4002};

// ---------------------------------------------------------------- Test Box
class TestBox;

class BoxDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    // Only declared here because TestBox is still an incomplete type; the body follows once that
    // class is defined.
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return "Test Box"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return kBoxID; }
    const TCHAR* Category() override { return GetString(IDS_CATEGORY); }
    const TCHAR* InternalName() override { return "TestBox"; }
    HINSTANCE HInstance() override { return hInstance; }
};
BoxDesc boxDesc;

// These values are the parameter ids in boxParams, and the scene file tests use them as bare
// numbers: 0 for the size, 5 for the target, 6 for the material. Append new ids at the end, or
// those tests read the wrong parameter.
enum { pSize, pSegs, pFlag, pTint, pOffset, pTarget, pMtl, pMode, pList };

// Refuses negative sizes; the range alone would clamp them.
class NoNegative : public PBValidator {
public:
    BOOL Validate(PB2Value& v) override { return v.f != -1.0f; }
} noNegative;

// The block itself sits in reference slot 0 of its owner, while "target" and "mtl" keep their
// pointers in the owner's slots 1 and 2. The slot numbers here have to agree with refs_ and
// NumRefs in TestBox. P_AUTO_UI together with a dialog id is what makes
// ClassDesc2::BeginEditParams open a rollout for this block.
ParamBlockDesc2 boxParams(
    {.id = 0, .name = "params", .owner = &boxDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI, .ref = 0,
     .rollout = {.dialog = IDD_BOX, .title = IDS_PARAMS}},
    {
        Param(pSize, "size", TYPE_WORLD, P_ANIMATABLE).Default(10.0f).Range(0.0f, 1000.0f).Validator(&noNegative)
            .Spinner(EDITTYPE_UNIVERSE, IDC_SIZE_EDIT, IDC_SIZE_SPIN),
        Param(pSegs, "segs", TYPE_INT, P_ANIMATABLE).Default(1).Range(1, 10)
            .Spinner(EDITTYPE_INT, IDC_SEGS_EDIT, IDC_SEGS_SPIN),
        Param(pFlag, "flag", TYPE_BOOL).Default(false).Check(IDC_FLAG),
        Param(pTint, "tint", TYPE_RGBA, P_ANIMATABLE).Default(Color(1, 0.5f, 0.25f)).Swatch(IDC_TINT),
        Param(pOffset, "offset", TYPE_POINT3).Default(Point3(0, 0, 0)),
        Param(pTarget, "target", TYPE_INODE).OwnerRef(1).PickNode(IDC_TARGET),
        Param(pMtl, "mtl", TYPE_MTL).OwnerRef(2).MtlButton(IDC_MTL),
        Param(pMode, "mode", TYPE_INT).Default(0).Radio({IDC_MODE_A, IDC_MODE_B}, {0, 1}),
        Param(pList, "list", TYPE_FLOAT_TAB, P_VARIABLE_SIZE).TabSize(2).Default(1.5f),
    });

enum { fnScaled, fnCount, fnSetCount, fnMaybe, fnBreakSave, fnSetPayload, fnPayload, fnLog };
// Scripts call these by name, and the id in each row selects the case in TestBox::_dispatch_fn.
// That function reads arguments by position, so the order and types in a row must match its
// params[0] and params[1].
FPInterfaceDesc opsDesc(kOpsID, "testops", &boxDesc, FP_MIXIN,
                        {
                            {fnScaled, "scaled", TYPE_POINT3, {{"p", TYPE_POINT3}, {"f", TYPE_FLOAT}}},
                            {fnCount, "count", TYPE_INT, {}},
                            {fnSetCount, "setCount", TYPE_VOID, {{"n", TYPE_INT}}},
                            {fnMaybe, "maybe", TYPE_POINT3, {{"n", TYPE_INT}}},
                            {fnBreakSave, "breakSave", TYPE_VOID, {}},
                            {fnSetPayload, "setPayload", TYPE_VOID, {{"bytes", TYPE_STRING}}},
                            {fnPayload, "payload", TYPE_STRING, {}},
                            {fnLog, "log", TYPE_STRING, {}},
                        });

// The box keeps its own bytes in chunk 0x0100 and a count in 0x0200.
constexpr USHORT kPayloadChunk = 0x0100, kCountChunk = 0x0200;

// Holds three references: slot 0 is the parameter block, slot 1 the target node, slot 2 the
// material. The mesh is a cache over the block's values, and valid_ tells for which times it
// holds. The payload and the count live outside the block, so Save and Load handle them
// separately.
class TestBox : public GeomObject, public FPMixinInterface {
public:
    explicit TestBox(bool loading) {
        // With loading set, the slots stay empty for the caller to fill. Clone relies on this: it
        // puts cloned blocks into the slots instead of replacing freshly made ones.
        if (!loading) boxDesc.MakeAutoParamBlocks(this);
    }
    // The references have to go while this class is still alive: in a base class destructor,
    // virtual calls would no longer reach the GetReference and SetReference defined here.
    ~TestBox() override { DeleteAllRefs(); }

    Class_ID ClassID() override { return kBoxID; }
    void GetClassName(MSTR& s) override { s = "Test Box"; }
    void InitNodeName(MSTR& s) override { s = "TestBox"; }
    BaseInterface* GetInterface(Interface_ID id) override {
        // The cast picks the FPMixinInterface part of the object, which has a different address
        // from the GeomObject part because the class has two bases. Any other id gets nullptr.
        return id == kOpsID ? static_cast<FPMixinInterface*>(this) : nullptr;
    }
    FPInterfaceDesc* GetDesc() override { return &opsDesc; }

    int NumRefs() override { return 3; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 3 ? refs_[i] : nullptr; }
    // Only stores the pointer and ignores an index outside 0 to 2. Code that wants to change a
    // reference goes through ReplaceReference or DeleteReference, as Clone and NotifyRefChanged
    // do.
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < 3) refs_[i] = t;
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pb() : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pb() : nullptr; }
    // Null until slot 0 is filled, which matters for a box made with loading set: Build uses the
    // result without a check.
    IParamBlock2* pb() { return static_cast<IParamBlock2*>(refs_[0]); }

    // Deletion messages are counted whatever their sender, but only the target node's slot is
    // released in response. A change message from the block, the target or the material empties
    // valid_, so the next Build makes the mesh anew.
    RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage msg) override {
        if (msg == REFMSG_TARGET_DELETED) {
            ++deletedMessages;
            if (h == refs_[1]) DeleteReference(1);
        }
        if (msg == REFMSG_CHANGE) valid_ = NEVER;
        return REF_SUCCEED;
    }
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    // Undoes BeginEditParams: the descriptor closes the parameter rollout, then the page added by
    // hand goes. Clearing the handle keeps a closed page from being used again.
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override {
        boxDesc.EndEditParams(ip, this, flags, next);
        ip->DeleteRollupPage(about);
        about = nullptr;
    }
    void AddCount() { ++count_; }

    // A quad of size x size at height `segs`, offset by `offset`.
    void Build(TimeValue t) {
        // A mesh that already covers t is kept, so builds only rises when the mesh is really made
        // again.
        if (valid_.InInterval(t)) return;
        // Must come before the reads below: each GetValue narrows the interval to the time its
        // parameter stays constant. Without animation it remains FOREVER and one build serves all
        // times; an animated size shortens it.
        valid_ = FOREVER;
        float s = 0;
        int segs = 1;
        Point3 off;
        pb()->GetValue(pSize, t, s, valid_);
        pb()->GetValue(pSegs, t, segs, valid_);
        pb()->GetValue(pOffset, t, off, valid_);
        mesh_.setNumVerts(4);
        // With the defaults, size 10, segs 1 and no offset, the corners are (0,0,1), (10,0,1),
        // (10,10,1) and (0,10,1).
        mesh_.setVert(0, Point3(0, 0, float(segs)) + off);
        mesh_.setVert(1, Point3(s, 0, float(segs)) + off);
        mesh_.setVert(2, Point3(s, s, float(segs)) + off);
        mesh_.setVert(3, Point3(0, s, float(segs)) + off);
        mesh_.setNumFaces(2);
        mesh_.faces[0].setVerts(0, 1, 2);
        mesh_.faces[1].setVerts(2, 3, 0);
        // The two triangles differ on purpose in visibility and material id, so a copy that loses
        // per-face data can be told from a correct one.
        mesh_.faces[1].SetHide(true);
        mesh_.faces[1].setMatID(3);
        ++builds;
    }
    // Hands out the box itself without building anything. The mesh is made later, when
    // ObjectValidity or ConvertToType asks for it.
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Interval ObjectValidity(TimeValue t) override {
        // valid_ describes the last time that was built, so it answers for t only after Build has
        // run for t.
        Build(t);
        return valid_;
    }
    int CanConvertToType(Class_ID id) override { return id == triObjectClassID; }
    Object* ConvertToType(TimeValue t, Class_ID id) override {
        if (id != triObjectClassID) return nullptr;
        Build(t);
        // The result is a new object with its own copy of the mesh, so modifiers can move its
        // vertices without touching the cache. The caller owns it.
        TriObject* tri = CreateNewTriObject();
        tri->mesh = mesh_;
        // Passes on the interval found by Build, so that the converted object is not taken to be
        // valid longer than the parameters behind it.
        tri->SetChannelValidities(ALL_CHANNELS, valid_);
        return tri;
    }

    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new TestBox(true);
        // Going through the remap for each slot lets references that are cloned together keep
        // pointing at each other's copies. The payload is no reference, so it is copied by hand
        // below.
        for (int i = 0; i < 3; ++i) c->ReplaceReference(i, remap.CloneRef(refs_[i]));
        c->payload = payload;
        BaseClone(this, c, remap);
        return c;
    }

    int Save(ISave* s) override {
        ULONG n;
        // The chunk is written even when the payload is empty; Load then sees a length of zero and
        // clears whatever payload the object had.
        s->BeginChunk(kPayloadChunk);
        if (!payload.empty()) s->Write(payload.data(), ULONG(payload.size()), &n);
        s->EndChunk();
        s->BeginChunk(kCountChunk);
        // Normally four bytes. After breakSave only two are written, and Load, which asks for
        // four, then reports an error.
        s->Write(&count_, shortCount_ ? 2 : 4, &n);
        s->EndChunk();
        return IO_OK;
    }
    int Load(ILoad* l) override {
        IOResult r;
        ULONG n;
        // OpenChunk ends the loop with IO_END when the chunks run out; any other result that is
        // not IO_OK becomes an error after the loop. Chunks with an id not handled here are closed
        // unread, so extra data does no harm.
        while ((r = l->OpenChunk()) == IO_OK) {
            if (l->CurChunkID() == kPayloadChunk) {
                payload.resize(l->CurChunkLength());
                // A zero length skips the read, since there is nothing to fetch. A failing read
                // leaves at once, and what earlier chunks delivered stays in the object.
                if (!payload.empty() && l->Read(payload.data(), ULONG(payload.size()), &n) != IO_OK) return IO_ERROR;
            } else if (l->CurChunkID() == kCountChunk) {
                // A count must be 4 bytes; anything shorter is a load error.
                if (l->Read(&count_, 4, &n) != IO_OK) return IO_ERROR;
            }
            l->CloseChunk();
        }
        return r == IO_END ? IO_OK : IO_ERROR;
    }

    std::vector<uint8_t> payload;
    // Entries are joined without spaces after the semicolon, for instance "init;command
    // 1011;destroy;" for a rollout that was opened, had its button pressed and was closed.
    std::string log;  // what the rollout's dialog procedure was told
    int deletedMessages = 0;
    HWND about = nullptr;
    int builds = 0;

protected:
    // Arguments arrive in the order given in opsDesc. Functions declared without arguments never
    // look at p, and an unknown id is answered with a status, leaving the result alone.
    FPStatus _dispatch_fn(FunctionID fid, TimeValue, FPValue& result, FPParams* p) override {
        switch (fid) {
        // Point times factor: (1,2,3) and 2 give (2,4,6).
        case fnScaled: result = FPValue::Pt(p->params[0].p * p->params[1].f); return FPS_OK;
        case fnCount: result = FPValue::Int(count_); return FPS_OK;
        case fnSetCount: count_ = p->params[0].i; return FPS_OK;
        case fnMaybe:
            // Zero or a negative n yields a null value that still carries the point type, the case
            // of a function that has no answer.
            result = p->params[0].i > 0 ? FPValue::Pt(Point3(1, 2, 3)) : FPValue::Null(TYPE_POINT3);
            return FPS_OK;
        // Nothing in this class resets the flag, so each later save of this object writes the
        // short count.
        case fnBreakSave: shortCount_ = true; return FPS_OK;
        case fnLog:
            result.type = TYPE_STRING;
            result.s = log;
            return FPS_OK;
        // Copying by iterator range keeps zero bytes in the middle of the data, which a copy as a
        // C string would cut off. fnPayload does the same on the way back.
        case fnSetPayload: payload.assign(p->params[0].s.begin(), p->params[0].s.end()); return FPS_OK;
        case fnPayload:
            result.type = TYPE_STRING;
            result.s.assign(payload.begin(), payload.end());
            return FPS_OK;
        default: return FPS_NO_SUCH_FUNCTION;
        }
    }

private:
    ReferenceTarget* refs_[3] = {nullptr, nullptr, nullptr};
    Mesh mesh_;
    // NEVER contains no time, so the first Build cannot return early with an empty mesh.
    Interval valid_ = NEVER;
    int32_t count_ = 0;
    bool shortCount_ = false;
};

void* BoxDesc::Create(BOOL loading) { return new TestBox(loading); }

// Completes the box's rollout: "Press Me" counts and is enabled only while
// the flag is on; the preview draws a gradient of the tint.
class BoxDlgProc : public ParamMap2UserDlgProc {
public:
    // The box is borrowed, not owned. It has to outlive the rollout, because WM_DESTROY still
    // appends to its log.
    explicit BoxDlgProc(TestBox* box) : box_(box) {}
    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case WM_INITDIALOG: {
            box_->log += "init;";
            // This spinner belongs to no parameter, so it is set up by hand. LinkToEdit makes it
            // an integer spinner, the FALSE in SetLimits leaves the current value unclamped, and
            // it is shown as indeterminate until a value is set.
            ISpinnerControl* free = GetISpinner(GetDlgItem(hWnd, IDC_FREE_SPIN));
            free->LinkToEdit(GetDlgItem(hWnd, IDC_FREE_EDIT), EDITTYPE_INT);
            free->SetLimits(1, 9999, FALSE);
            free->SetIndeterminate(TRUE);
            ReleaseISpinner(free);
            // Brings the button in line with the stored flag at opening; afterwards a click on the
            // checkbox does it.
            Enable(hWnd, map, t);
            return TRUE;
        }
        case WM_COMMAND:
            box_->log += "command " + std::to_string(LOWORD(wParam)) + ";";
            if (LOWORD(wParam) == IDC_PRESS) box_->AddCount();
            // Enable reads the flag from the parameter block and not from the checkbox, so the
            // block has to hold the new value by now.
            if (LOWORD(wParam) == IDC_FLAG) Enable(hWnd, map, t);
            return TRUE;
        case CC_SPINNER_CHANGE:
            box_->log += "spinner " + std::to_string(LOWORD(wParam)) + " " +
                         std::to_string(reinterpret_cast<ISpinnerControl*>(lParam)->GetIVal()) + ";";
            return TRUE;
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            Color c = map->GetParamBlock()->GetColor(pTint, t);
            // Colour channels of a TRIVERTEX are 16 bits wide with the intensity in the high byte,
            // hence the factor 65280, which is 255 * 256. A channel of 1.0 gives 0xFF00 and 0.5
            // gives 0x7F80. The first vertex is black at the left edge, the second has the tint at
            // the right.
            TRIVERTEX v[2] = {{0, 0, 0, 0, 0, 0}, {dis->rcItem.right, dis->rcItem.bottom, WORD(c.r * 65280),
                                                   WORD(c.g * 65280), WORD(c.b * 65280), 0}};
            GRADIENT_RECT r{0, 1};
            GradientFill(dis->hDC, v, 2, &r, 1, GRADIENT_FILL_RECT_H);
            return TRUE;
        }
        case WM_DESTROY: box_->log += "destroy;"; return TRUE;
        default: return FALSE;
        }
    }
    // Deletes the instance itself, so it must come from new, as in BeginEditParams.
    void DeleteThis() override { delete this; }

private:
    void Enable(HWND hWnd, IParamMap2* map, TimeValue t) {
        EnableWindow(GetDlgItem(hWnd, IDC_PRESS), map->GetParamBlock()->GetInt(pFlag, t));
    }
    TestBox* box_;
};

// Reads the label's text and puts it back with a suffix: "Test Box" becomes "Test Box 2.4". Text
// that does not fit the 100 byte buffer is cut.
INT_PTR AboutProc(HWND hWnd, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        char title[100];
        GetWindowText(GetDlgItem(hWnd, IDC_ABOUT_TITLE), title, sizeof title);
        SetWindowText(GetDlgItem(hWnd, IDC_ABOUT_TITLE), (std::string(title) + " 2.4").c_str());
    }
    return FALSE;
}

void TestBox::BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) {
    about = ip->AddRollupPage(hInstance, IDD_ABOUT, AboutProc, "About", 0, APPENDROLL_CLOSED);
    // This has to precede SetUserDlgProc, which looks up the map opened here and does nothing when
    // there is none.
    boxDesc.BeginEditParams(ip, this, flags, prev);
    boxDesc.SetUserDlgProc(&boxParams, new BoxDlgProc(this));
}

// ---------------------------------------------------------------- modifiers
template <SClass_ID Super>
class ModDesc : public ClassDesc2 {
public:
    // Keeps the pointer and not a copy of the text, so the name must live as long as the
    // descriptor; both uses pass literals.
    ModDesc(const char* name, Class_ID id) : name_(name), id_(id) {}
    int IsPublic() override { return TRUE; }
    // Specialised for each super class further down, because the object to create has a different
    // base class in each case.
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return Super; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return GetString(IDS_CATEGORY); }
    HINSTANCE HInstance() override { return hInstance; }

private:
    const char* name_;
    Class_ID id_;
};
ModDesc<OSM_CLASS_ID> liftDesc("Test Lift", kLiftID);
ModDesc<WSM_CLASS_ID> shiftDesc("Test Shift", kShiftID);

// Without P_AUTO_UI the descriptor opens no rollout for this block; the same holds for the shift
// and material blocks.
ParamBlockDesc2 liftParams({.id = 0, .name = "params", .owner = &liftDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                           {Param(0, "lift", TYPE_FLOAT, P_ANIMATABLE).Default(1.0f)});
// The anchor node is kept in the modifier's reference slot 1. The lift modifier has the same slot
// and leaves it empty.
ParamBlockDesc2 shiftParams({.id = 0, .name = "params", .owner = &shiftDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                            {Param(0, "shift", TYPE_FLOAT).Default(5.0f),
                             Param(1, "anchor", TYPE_INODE).OwnerRef(1).Filter(GEOMOBJECT_CLASS_ID)});

// Object space: raises every vertex by `lift`. World space: moves every
// vertex by `shift` along world X, through the transform it is handed.
template <typename Base, SClass_ID Super>
class TestMod : public Base {
public:
    TestMod(ModDesc<Super>& desc, Class_ID id, bool loading) : desc_(desc), id_(id) {
        if (!loading) desc.MakeAutoParamBlocks(this);
    }
    // The explicit this-> is needed because Base is a template parameter: the compiler does not
    // look into it for an unqualified name.
    ~TestMod() override { this->DeleteAllRefs(); }
    Class_ID ClassID() override { return id_; }
    void GetClassName(MSTR& s) override { s = desc_.ClassName(); }
    int NumRefs() override { return 2; }
    RefTargetHandle GetReference(int i) override { return i >= 0 && i < 2 ? refs_[i] : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i >= 0 && i < 2) refs_[i] = t;
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? static_cast<IParamBlock2*>(refs_[0]) : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage msg) override {
        // Lets go of the anchor node when it is deleted, so slot 1 does not keep a dead pointer.
        if (msg == REFMSG_TARGET_DELETED && h == refs_[1]) this->DeleteReference(1);
        return REF_SUCCEED;
    }
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    Interval LocalValidity(TimeValue t) override {
        // Starts from FOREVER and lets GetValue cut it down to the time around t in which the
        // amount stays the same.
        Interval v = FOREVER;
        float f;
        GetParamBlock(0)->GetValue(0, t, f, v);
        return v;
    }
    void ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) override {
        // InputType asks for a TriObject, so anything else is a mistake in the caller: it asserts,
        // and the object is left unchanged.
        auto* tri = dynamic_cast<TriObject*>(os->obj);
        DbgAssert(tri != nullptr);
        if (!tri) return;
        // Both modifiers keep their amount in parameter 0, which is why one body can serve the
        // two.
        float amount = GetParamBlock(0)->GetFloat(0, t);
        lastNode = node;
        if (Super == OSM_CLASS_ID) {
            for (Point3& v : tri->mesh.verts) v.z += amount;
        } else {
            Matrix3 tm = os->GetTM(), inv = Inverse(tm);
            sawTM = os->tm != nullptr;
            // Vertices go to world space, move, and come back, so the mesh stays in object space.
            // With a transform that scales by 2, x = 1 becomes 2, then 7 with the default shift,
            // then 3.5: a local step of 2.5 makes 5 in the world.
            for (Point3& v : tri->mesh.verts) v = (v * tm + Point3(amount, 0, 0)) * inv;
        }
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new TestMod(desc_, id_, true);
        c->ReplaceReference(0, remap.CloneRef(refs_[0]));
        // The copy gets its own parameter block but keeps the same anchor node, which is passed on
        // without the remap.
        c->ReplaceReference(1, refs_[1]);
        this->BaseClone(this, c, remap);
        return c;
    }
    // Borrowed from the latest ModifyObject call and not registered as a reference. It is null
    // before the first call, or when the caller passed no node.
    INode* lastNode = nullptr;
    bool sawTM = false;

private:
    ModDesc<Super>& desc_;
    Class_ID id_;
    ReferenceTarget* refs_[2] = {nullptr, nullptr};
};

template <>
void* ModDesc<OSM_CLASS_ID>::Create(BOOL loading) {
    return new TestMod<Modifier, OSM_CLASS_ID>(*this, id_, loading);
}
template <>
void* ModDesc<WSM_CLASS_ID>::Create(BOOL loading) {
    return new TestMod<WSModifier, WSM_CLASS_ID>(*this, id_, loading);
}

// ---------------------------------------------------------------- material
class MtlDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return "Test Material"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return kMtlID; }
    const TCHAR* Category() override { return GetString(IDS_CATEGORY); }
    HINSTANCE HInstance() override { return hInstance; }
};
MtlDesc mtlDesc;
ParamBlockDesc2 mtlParams({.id = 0, .name = "params", .owner = &mtlDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                          {Param(0, "color", TYPE_RGBA).Default(Color(0.5f, 0.5f, 0.5f))});

// Smallest complete owner of a parameter block: one reference, slot 0, and no cached state. That
// is why it can ignore change messages.
class TestMtl : public Mtl {
public:
    explicit TestMtl(bool loading) {
        if (!loading) mtlDesc.MakeAutoParamBlocks(this);
    }
    ~TestMtl() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return kMtlID; }
    void GetClassName(MSTR& s) override { s = "Test Material"; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pb_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) pb_ = static_cast<IParamBlock2*>(t);
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pb_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* Clone(RemapDir& remap) override {
        // Passing true leaves slot 0 empty for the cloned block set on the next line.
        auto* c = new TestMtl(true);
        c->ReplaceReference(0, remap.CloneRef(pb_));
        BaseClone(this, c, remap);
        return c;
    }

private:
    IParamBlock2* pb_ = nullptr;
};
void* MtlDesc::Create(BOOL loading) { return new TestMtl(loading); }
}  // namespace

PLUGIN_EXPORT BOOL DllMain(HINSTANCE module, ULONG reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Stored before any resource is looked up, since GetString and the descriptors' HInstance
        // return it.
        hInstance = module;
        // The ids in these tables are the ones that GetString, boxParams and the two dialog
        // procedures look up. Labels that nothing refers to use -1.
        RegisterModuleResources(module, ModuleResources{
            {{IDS_LIB, "Host test classes"}, {IDS_CATEGORY, "Host Tests"}, {IDS_PARAMS, "Parameters"},
             {IDS_LIFT, "Lift"}},
            {{IDD_BOX, "Test Box",
              {{-1, CTL_GROUP, "Size"},
               {-1, CTL_STATIC, "Size:"}, {IDC_SIZE_EDIT, CTL_EDIT, ""}, {IDC_SIZE_SPIN, CTL_SPINNER, ""},
               {-1, CTL_STATIC, "Segments:"}, {IDC_SEGS_EDIT, CTL_EDIT, ""}, {IDC_SEGS_SPIN, CTL_SPINNER, ""},
               {IDC_FLAG, CTL_CHECKBOX, "Flag it"},
               {IDC_TINT, CTL_COLORSWATCH, "Tint"},
               {IDC_TARGET, CTL_BUTTON, "Pick Target"},
               {IDC_MTL, CTL_BUTTON, "None"},
               {IDC_MODE_A, CTL_RADIO, "Mode A"}, {IDC_MODE_B, CTL_RADIO, "Mode B"},
               {IDC_PRESS, CTL_BUTTON, "Press Me"},
               {IDC_PREVIEW, CTL_OWNERDRAW, "Preview"},
               {-1, CTL_STATIC, "Free:"}, {IDC_FREE_EDIT, CTL_EDIT, ""}, {IDC_FREE_SPIN, CTL_SPINNER, ""}}},
             {IDD_ABOUT, "About", {{IDC_ABOUT_TITLE, CTL_STATIC, "Test Box"}}}}});
    }
    // Windows treats FALSE on attach as a failed load, so the other reasons also simply succeed.
    return TRUE;
}

PLUGIN_EXPORT const TCHAR* LibDescription() { return GetString(IDS_LIB); }
// Has to equal the number of cases in LibClassDesc; valid indices are 0 to 3 and any other gives
// nullptr.
PLUGIN_EXPORT int LibNumberClasses() { return 4; }
PLUGIN_EXPORT ClassDesc* LibClassDesc(int i) {
    switch (i) {
    case 0: return &boxDesc;
    case 1: return &liftDesc;
    case 2: return &shiftDesc;
    case 3: return &mtlDesc;
    default: return nullptr;
    }
}
PLUGIN_EXPORT ULONG LibVersion() { return VERSION_3DSMAX; }
