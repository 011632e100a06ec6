#pragma once
#include "shared/host/Matrix3.h"
#include <cmath>

// Primary rays of a pinhole camera that looks down its -Z axis, with a
// horizontal field of view across the image width; pixels are square.
class CameraRays {
public:
    CameraRays(const Matrix3& cameraToWorld, float fov, int width, int height)
        : tm_(cameraToWorld), width_(width), height_(height) {
        tanHalf_ = std::tan(fov * 0.5f);
        origin_ = tm_.GetTrans();
    }
    const Point3& origin() const { return origin_; }
    // Direction (not normalised) through the image point (x, y), in pixels
    // from the top-left corner.
    Point3 direction(float x, float y) const {
        const float k = 2.0f * tanHalf_ / float(width_);
        const Point3 d((x - 0.5f * float(width_)) * k, (0.5f * float(height_) - y) * k, -1.0f);
        return VectorTransform(tm_, d);
    }

private:
    Matrix3 tm_;
    int width_, height_;
    float tanHalf_;
    Point3 origin_;
};
