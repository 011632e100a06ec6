#pragma once
#include "hostapp/views/core/Raster.h"
#include "hostapp/views/core/ScreenRegion.h"
#include "shared/host/GraphicsWindow.h"
#include <vector>

namespace host {
// The graphics window of one viewport. Drawing goes into the picture the
// viewport hands it while it draws itself (SetTarget) and does nothing
// otherwise; with GW_PICK on, drawing tests against the hit region instead.
class GraphicsWindowImpl : public GraphicsWindow {
public:
    // The viewport sets its projection before it hands the window out.
    void SetProjection(const view::ViewProjection& vp);
    const view::ViewProjection& Projection() const { return vp_; }
    void SetTarget(view::RasterImage* image) { target_ = image; }
    view::RasterImage* Target() { return target_; }
    const view::ScreenRegion& Region() const { return region_; }
    // Object to the view's own space: the transform times the view.
    const Matrix3& ObjectToView() const { return objToView_; }
    Color LineColor() const { return line_; }
    Color FillColor() const { return fill_; }
    // Notes a hit at a depth: the hit code is set and the distance kept when nearer.
    void Hit(float depth);
    // Scratch arrays for projecting a mesh, kept between calls.
    std::vector<view::ScreenPoint>& ScreenScratch() { return screen_; }
    std::vector<Point3>& ViewScratch() { return viewPts_; }

    // Draws a view-space segment or triangle (cut at the near plane).
    void DrawViewSegment(Point3 a, Point3 b, const Color& c, view::LineStyle style);
    void FillViewTriangle(const Point3 v[3], const Color& c);

    void setTransform(const Matrix3& m) override;
    Matrix3 getTransform() override { return objectTM_; }
    void setRndLimits(DWORD limits) override { limits_ = limits; }
    DWORD getRndLimits() override { return limits_; }
    int isPerspectiveView() override { return vp_.perspective; }
    int getWinSizeX() override { return vp_.width; }
    int getWinSizeY() override { return vp_.height; }
    Point3 transPoint(const Point3& p) override;
    using GraphicsWindow::setColor;
    void setColor(ColorType t, float r, float g, float b) override;
    void polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es) override;
    void marker(Point3* xyz, MarkerType type) override;
    void triangle(Point3* xyz) override;
    void setHitRegion(HitRegion* hr) override;
    void clearHitCode() override;
    BOOL checkHitCode() override { return hitCode_; }
    void setHitCode(BOOL h) override { hitCode_ = h != 0; }
    DWORD getHitDistance() override { return hitDistance_; }
    void setHitDistance(DWORD d) override { hitDistance_ = d; }

private:
    view::ScreenPoint Project(const Point3& viewPoint) const { return view::projectViewPoint(vp_, viewPoint); }

    view::ViewProjection vp_;
    Matrix3 objectTM_, objToView_;
    DWORD limits_ = GW_Z_BUFFER | GW_ILLUM;
    Color line_{1, 1, 1}, fill_{0.6f, 0.6f, 0.6f};
    view::ScreenRegion region_;
    bool hitCode_ = false;
    DWORD hitDistance_ = 0xFFFFFFFF;
    view::RasterImage* target_ = nullptr;
    std::vector<view::ScreenPoint> screen_;
    std::vector<Point3> viewPts_;
};

// A depth as a hit distance: nearer is smaller, whatever the sign.
DWORD DepthToDistance(float depth);
// The screen region of a hit region (a circle picks the square around it).
view::ScreenRegion ToScreenRegion(const HitRegion& hr);
}  // namespace host
