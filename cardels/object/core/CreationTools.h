#pragma once
#include "CardelStore.h"
#include "shared/host/Matrix3.h"
#include <vector>

// What the creation tools do to the records, apart from the host: where the
// cardels along a path go, and how cardels of another object become this
// object's when it is attached.

// The fractions of a polyline's length at which evenly spaced cardels
// stand: 0, s, 2s, ... while below 1, with s = spacing / length. The start
// always gets one; the end (1) never does, so a closed line does not get
// two on its start point. A line without length gets the one at its start.
// Spacing must be positive (the tool refuses a spacing that is too low
// before it gets here).
std::vector<float> evenlySpacedFractions(float length, float spacing);
// How many fractions evenlySpacedFractions gives, worked out without making
// them (a tiny spacing on a long line would ask for more than memory holds).
double evenlySpacedCount(float length, float spacing);
// The most cardels a tool lays in one go; a spacing that asks for more is
// too low for the path.
constexpr double kMaxToolCardels = 1000000.0;

// A copy of a cardel of an attached object: its foot point carried by q
// (the attached node's space into this object's), its width and height
// multiplied by the ratios of the two nodes' scales; angle, seed, material
// and every other field as they were.
TCardel attachedCardel(const TCardel& c, const Matrix3& q, float widthRatio, float heightRatio);

// Appends one selected new cardel at each point, in order: the stored
// angle for 0 degrees, the given defaults, the generator's next seeds.
void appendSelectedCardels(CardelStore& store, const std::vector<Point3>& points, const CardelDefaults& d,
                           CardelRandom& rng);

// Copies of the selected cardels, in index order.
std::vector<TCardel> selectedCardels(const CardelStore& store);
