#pragma once
#include "GraphicsWindowImpl.h"
#include "Viewports.h"
#include "shared/host/INode.h"

namespace host {
// One of the host's four views: a projection of its own (or the view through
// a node), a pixel size, a construction plane, its graphics window and the
// hits of the last sub-object hit test. It holds its node as a reference, so
// it hears of the node's deletion.
class Viewport : public ReferenceMaker, public ViewExp {
public:
    Viewport(int index, ViewType projection);
    ~Viewport() override { DeleteAllRefs(); }

    INode* GetViewCamera() override { return camera_; }
    int GetViewType() override { return camera_ ? VIEW_CAMERA : projection_; }
    BOOL IsPerspView() override { return camera_ || projection_ == VIEW_PERSP_USER; }
    BOOL IsWire() override { return wire_; }
    HWND GetHWnd() override { return reinterpret_cast<HWND>(this); }
    GraphicsWindow* getGW() override;
    void GetAffineTM(Matrix3& tm) override { tm = Projection(Now()).viewTM; }
    void GetConstructionTM(Matrix3& tm) override { tm = ConstructionTM(); }
    Point3 SnapPoint(const IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0) override;
    void SnapPreview(const IPoint2& in, IPoint2& out, Matrix3* plane2d = nullptr, DWORD flags = 0) override;
    Point3 GetPointOnCP(const IPoint2& p) override;
    void LogHit(INode* node, ModContext* mc, DWORD dist, ULONG info, HitData* data = nullptr) override {
        hits_.LogHit(node, mc, dist, info, data);
    }
    HitLog& GetSubObjHitList() override { return hits_; }
    void ClearSubObjHitList() override { hits_.ClearHitList(); }
    int NumSubObjHits() override { return hits_.Count(); }
    INode* GetClosestHit() override;
    void SetClosestHit(INode* node);

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? camera_ : nullptr; }
    void SetReference(int i, RefTargetHandle t) override;
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override;

    // What the host sets and asks.
    int Index() const { return index_; }
    view::ViewProjection Projection(TimeValue t);
    Matrix3 ConstructionTM() const;
    void SetSize(int w, int h) { width_ = w, height_ = h; }
    void SetWire(bool wire) { wire_ = wire; }
    UserView& User() { return user_; }
    // Back to the home position (size and shading stay).
    void Home();
    bool LastPreview(IPoint2& screen, Point3& world) const;

private:
    static TimeValue Now();
    // The plane's point under the screen point, unsnapped; a ray that never
    // meets the plane falls on it where the view's target depth projects.
    Point3 PointOnPlane(const IPoint2& p, const Matrix3& plane);

    int index_;
    ViewType projection_;
    INode* camera_ = nullptr;
    int width_ = 640, height_ = 480;
    bool wire_;
    UserView user_;
    GraphicsWindowImpl gw_;
    HitLog hits_;
    INode* closest_ = nullptr;
    uint64_t closestSerial_ = 0;  // to tell a node deleted since
    bool hasPreview_ = false;
    IPoint2 previewScreen_;
    Point3 previewWorld_;
};
}  // namespace host
