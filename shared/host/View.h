#pragma once
#include "Matrix3.h"
#include "WinTypes.h"

// The view an object is rendered for: the camera's transform from world
// space into its own space, its field of view and the image size.
class HOST_API View {
public:
    virtual ~View() = default;
    Matrix3 worldToView;
    float fov = 0.7853982f;  // horizontal, radians
    int width = 640, height = 480;
    // The point in image pixels (x to the right, y down), or false behind the camera.
    bool ViewToScreen(const Point3& world, float& x, float& y) const;
};
