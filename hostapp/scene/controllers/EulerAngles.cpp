#include "EulerAngles.h"
#include <algorithm>
#include <cmath>

namespace host {
Matrix3 EulerMatrix(const Point3& a) { return RotateXMatrix(a.x) * RotateYMatrix(a.y) * RotateZMatrix(a.z); }

Point3 MatrixToEuler(const Matrix3& m) {
    // Rows of Rx*Ry*Rz: row0 = (cy cz, cy sz, -sy), row1 and row2 carry x.
    Point3 r0 = Normalize(m.GetRow(0)), r1 = Normalize(m.GetRow(1)), r2 = Normalize(m.GetRow(2));
    float sy = std::clamp(-r0.z, -1.0f, 1.0f);
    float y = std::asin(sy);
    float x, z;
    if (std::fabs(sy) < 0.99999f) {
        x = std::atan2(r1.z, r2.z);
        z = std::atan2(r0.y, r0.x);
    } else {
        x = std::atan2(-r2.y, r1.y);
        z = 0;
    }
    return {x, y, z};
}
}  // namespace host
