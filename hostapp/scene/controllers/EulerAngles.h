#pragma once
#include "shared/host/Matrix3.h"

namespace host {
// Rotations as three angles (radians about X, then Y, then Z), as the
// Euler XYZ controller keeps them.
Matrix3 EulerMatrix(const Point3& angles);
// The angles of a rotation matrix (its rows are normalised first); a turn of
// a quarter about Y leaves X and Z one angle, put on X.
Point3 MatrixToEuler(const Matrix3& rotation);
}  // namespace host
