#pragma once
#include "Object.h"
#include <vector>

// One polyline of a shape: its points in order, open or closed. A closed
// polyline runs from its last point back to its first.
class HOST_API PolyLine {
public:
    PolyLine() = default;
    PolyLine(std::vector<Point3> points, bool closed) : pts_(std::move(points)), closed_(closed) {}

    int NumPoints() const { return int(pts_.size()); }
    Point3 Point(int i) const { return pts_[size_t(i)]; }
    bool IsClosed() const { return closed_; }
    void SetClosed(bool closed) { closed_ = closed; }
    void Append(const Point3& p) { pts_.push_back(p); }
    const std::vector<Point3>& Points() const { return pts_; }

    // The length along the segments, the closing one included when closed.
    float CurveLength() const;
    // The point at fraction u (0..1, clamped) of CurveLength, along the
    // segments in order, the closing one included when closed; u = 0 is the
    // first point. A polyline without points answers the origin.
    Point3 PointAtFraction(float u) const;

private:
    std::vector<Point3> pts_;
    bool closed_ = false;
};

// A shape as polylines, one for each spline, in the shape's order.
class HOST_API PolyShape {
public:
    int NumLines() const { return int(lines_.size()); }
    const PolyLine& Line(int i) const { return lines_[size_t(i)]; }
    PolyLine& NewLine() { return lines_.emplace_back(); }
    void Append(PolyLine line) { lines_.push_back(std::move(line)); }
    void NewShape() { lines_.clear(); }

private:
    std::vector<PolyLine> lines_;
};

// A shape: splines that viewports show as lines and a node can hold, with
// interpolation steps between their knots. Shapes do not render; views draw
// and pick them through their poly-shape.
class HOST_API ShapeObject : public GeomObject {
public:
    SClass_ID SuperClassID() override { return SHAPE_CLASS_ID; }
    int IsShapeObject() override { return TRUE; }
    int IsRenderable() override { return FALSE; }

    // The interpolation steps between two knots.
    virtual int GetSteps(TimeValue t) = 0;
    // The shape at t as polylines: `steps` points between two knots (-1:
    // the shape's own steps); without optimize every interpolated point is
    // kept, even along straight segments.
    virtual void MakePolyShape(TimeValue t, PolyShape& shape, int steps = -1, BOOL optimize = FALSE) = 0;

    // Viewports draw, pick and snap to the poly-shape's lines.
    using BaseObject::HitTest;
    int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) override;
    int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) override;
    void Snap(TimeValue, INode*, SnapInfo*, IPoint2*, ViewExp*) override {}
    void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
    void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) override;
};
