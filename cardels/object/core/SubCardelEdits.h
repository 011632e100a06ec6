#pragma once
#include "CardelStore.h"
#include "shared/host/BitArray.h"
#include <cstddef>

// What the sub-object tools do to the store: the selection (each cardel's
// `selected` flag is the master copy), moving, turning and resizing the
// selected cardels, cloning and deleting them, and the values the
// selection shows.

// Sets each listed cardel's flag to `state`, or flips it with `invert`;
// indices outside the store are ignored. A cardel listed more than once is
// flipped once.
void selectCardels(CardelStore& store, const int* indices, size_t n, bool state, bool invert);
void clearSelection(CardelStore& store);
void selectAll(CardelStore& store);
void invertSelection(CardelStore& store);
int numSelected(const CardelStore& store);
// The face selection of a built mesh: the faces of every selected cardel.
void markSelectedFaces(const CardelStore& store, int facesPerCardel, BitArray& faceSel);

// The foot point of every selected cardel moves by the offset.
void moveSelected(CardelStore& store, const Point3& offset);
// Every selected cardel turns about its own foot point: the angle
// (radians, counter-clockwise seen from above) comes off its rotation.
void turnSelected(CardelStore& store, float angle);
// Every selected cardel's width and height are multiplied by the factors.
void resizeSelected(CardelStore& store, float widthFactor, float heightFactor);
// Appends an exact copy of every selected cardel (same seed, still
// selected) in index order and deselects the originals; answers how many.
int cloneSelected(CardelStore& store);
// Deletes the selected cardels from index 0 on while at least two cardels
// are left, so the last one always stays; answers how many went.
int deleteSelected(CardelStore& store);

// What the selection spinners show: the selected cardels' common width,
// height and material ID, each only when they all agree.
struct SelectionValues {
    int selected = 0;
    bool sameWidth = false, sameHeight = false, sameMatID = false;
    float width = 0, height = 0;
    int matID = 0;
};
SelectionValues selectionValues(const CardelStore& store);
// Sets the given fields (null: leave) of every selected cardel.
void setSelected(CardelStore& store, const float* width, const float* height, const int* matID);
