// What every shape shares apart from its display: its polylines' measures
// and its bounding boxes, through its poly-shape.
#include "hostapp/scene/core/PolylineMeasure.h"
#include "shared/host/INode.h"
#include "shared/host/Shape.h"

float PolyLine::CurveLength() const { return host::shape::polylineLength(pts_.data(), pts_.size(), closed_); }
Point3 PolyLine::PointAtFraction(float u) const {
    return host::shape::pointAtFraction(pts_.data(), pts_.size(), closed_, u);
}

void ShapeObject::GetLocalBoundBox(TimeValue t, INode*, ViewExp*, Box3& box) {
    box.Init();
    PolyShape shape;
    MakePolyShape(t, shape);
    for (int i = 0; i < shape.NumLines(); ++i)
        for (const Point3& p : shape.Line(i).Points()) box += p;
}

void ShapeObject::GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {
    GetLocalBoundBox(t, inode, vpt, box);
    if (inode) box = box * inode->GetObjTMAfterWSM(t);
}
