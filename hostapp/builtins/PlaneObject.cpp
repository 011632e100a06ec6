#include "PlaneObject.h"
#include "Builtins.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/Resources.h"
#include "shared/host/TriObject.h"
#include <algorithm>

namespace host {
namespace {
const Class_ID kPlaneClassID{0x81F1DFC, 0x77566F65};
enum { kWidth, kLength, kWidthSegs, kLengthSegs };
enum { IDS_PARAMS = 1, IDD_PLANE = 100 };
enum { IDC_LENGTH_EDIT = 101, IDC_LENGTH_SPIN, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN, IDC_LSEGS_EDIT, IDC_LSEGS_SPIN,
       IDC_WSEGS_EDIT, IDC_WSEGS_SPIN };

class PlaneDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return "Plane"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    Class_ID ClassID() override { return kPlaneClassID; }
    const TCHAR* Category() override { return "Standard Primitives"; }
    const TCHAR* InternalName() override { return "Plane"; }
    HINSTANCE HInstance() override { return HostModule(); }
};
PlaneDesc planeDesc;

ParamBlockDesc2 planeParams(
    {.id = 0, .name = "params", .owner = &planeDesc, .flags = P_AUTO_CONSTRUCT | P_AUTO_UI, .ref = 0,
     .rollout = {.dialog = IDD_PLANE, .title = IDS_PARAMS}},
    {
        Param(kLength, "length", TYPE_WORLD, P_ANIMATABLE).Default(100.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_LENGTH_EDIT, IDC_LENGTH_SPIN),
        Param(kWidth, "width", TYPE_WORLD, P_ANIMATABLE).Default(100.0f).Range(0.0f, 1e9f)
            .Spinner(EDITTYPE_UNIVERSE, IDC_WIDTH_EDIT, IDC_WIDTH_SPIN),
        Param(kLengthSegs, "lengthsegs", TYPE_INT, P_ANIMATABLE).Default(4).Range(1, 1000)
            .Spinner(EDITTYPE_INT, IDC_LSEGS_EDIT, IDC_LSEGS_SPIN),
        Param(kWidthSegs, "widthsegs", TYPE_INT, P_ANIMATABLE).Default(4).Range(1, 1000)
            .Spinner(EDITTYPE_INT, IDC_WSEGS_EDIT, IDC_WSEGS_SPIN),
    });

class PlaneObject : public GeomObject {
public:
    explicit PlaneObject(bool loading) {
        if (!loading) planeDesc.MakeAutoParamBlocks(this);
    }
    ~PlaneObject() override { DeleteAllRefs(); }

    Class_ID ClassID() override { return kPlaneClassID; }
    void GetClassName(MSTR& s) override { s = "Plane"; }
    const TCHAR* GetObjectName() override { return "Plane"; }
    void InitNodeName(MSTR& s) override { s = "Plane"; }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override {
        if (i == 0) pblock_ = static_cast<IParamBlock2*>(t);
    }
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock_ : nullptr; }
    MSTR SubAnimName(int) override { return "Parameters"; }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pblock_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override {
        if (msg == REFMSG_CHANGE) valid_ = NEVER;
        return REF_SUCCEED;
    }
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override {
        planeDesc.BeginEditParams(ip, this, flags, prev);
    }
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override {
        planeDesc.EndEditParams(ip, this, flags, next);
    }

    void Build(TimeValue t) {
        if (valid_.InInterval(t)) return;
        valid_ = FOREVER;
        float w = 0, l = 0;
        int ws = 1, ls = 1;
        if (pblock_) {
            pblock_->GetValue(kWidth, t, w, valid_);
            pblock_->GetValue(kLength, t, l, valid_);
            pblock_->GetValue(kWidthSegs, t, ws, valid_);
            pblock_->GetValue(kLengthSegs, t, ls, valid_);
        }
        ws = std::max(ws, 1);
        ls = std::max(ls, 1);
        const int nx = ws + 1, ny = ls + 1;
        mesh_.setNumVerts(nx * ny);
        mesh_.setNumTVerts(nx * ny);
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                float u = float(i) / float(ws), v = float(j) / float(ls);
                mesh_.setVert(j * nx + i, {(u - 0.5f) * w, (v - 0.5f) * l, 0});
                mesh_.setTVert(j * nx + i, {u, v, 0});
            }
        mesh_.setNumFaces(2 * ws * ls);
        mesh_.setNumTVFaces(2 * ws * ls);
        int f = 0;
        for (int j = 0; j < ls; ++j)
            for (int i = 0; i < ws; ++i) {
                DWORD a = DWORD(j * nx + i), b = a + 1, c = a + DWORD(nx) + 1, d = a + DWORD(nx);
                for (int k = 0; k < 2; ++k, ++f) {
                    Face& face = mesh_.faces[size_t(f)];
                    if (k == 0) face.setVerts(a, b, c);
                    else face.setVerts(c, d, a);
                    face.setEdgeVisFlags(true, true, false);
                    face.setSmGroup(1);
                    face.setMatID(0);
                    mesh_.tvFace[size_t(f)].setTVerts(face.v[0], face.v[1], face.v[2]);
                }
            }
        mesh_.faceSel.SetSize(mesh_.getNumFaces());
    }

    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    Interval ObjectValidity(TimeValue t) override {
        Build(t);
        return valid_;
    }
    int CanConvertToType(Class_ID id) override {
        return id == triObjectClassID || id == defObjectClassID || id == mapObjectClassID;
    }
    Object* ConvertToType(TimeValue t, Class_ID id) override {
        if (!CanConvertToType(id)) return nullptr;
        Build(t);
        TriObject* tri = CreateNewTriObject();
        tri->mesh = mesh_;
        tri->SetChannelValidities(ALL_CHANNELS, valid_);
        return tri;
    }
    void GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) override {
        Build(t);
        box = mesh_.getBoundingBox();
    }
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) override {
        Build(t);
        box = mesh_.getBoundingBox(tm);
    }
    Mesh* GetRenderMesh(TimeValue t, INode*, View&, BOOL& needDelete) override {
        Build(t);
        needDelete = FALSE;
        return &mesh_;
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* c = new PlaneObject(true);
        c->ReplaceReference(0, remap.CloneRef(pblock_));
        BaseClone(this, c, remap);
        return c;
    }

private:
    IParamBlock2* pblock_ = nullptr;
    Mesh mesh_;
    Interval valid_ = NEVER;
};

void* PlaneDesc::Create(BOOL loading) { return new PlaneObject(loading); }
}  // namespace

void RegisterPlaneObject() {
    RegisterModuleResources(HostModule(), ModuleResources{
        {{IDS_PARAMS, "Parameters"}},
        {{IDD_PLANE, "Plane",
          {{-1, CTL_STATIC, "Length:"}, {IDC_LENGTH_EDIT, CTL_EDIT, ""}, {IDC_LENGTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Width:"}, {IDC_WIDTH_EDIT, CTL_EDIT, ""}, {IDC_WIDTH_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Length Segs:"}, {IDC_LSEGS_EDIT, CTL_EDIT, ""}, {IDC_LSEGS_SPIN, CTL_SPINNER, ""},
           {-1, CTL_STATIC, "Width Segs:"}, {IDC_WSEGS_EDIT, CTL_EDIT, ""}, {IDC_WSEGS_SPIN, CTL_SPINNER, ""}}}}});
    RegisterClass(&planeDesc, "");
}
}  // namespace host
