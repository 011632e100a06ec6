#pragma once
#include "LookInput.h"
#include "VisibilityRegion.h"
#include <cstdint>

// The turns of a batch of cardels, worked out side by side: every step is
// one sweep over the batch with no branches, so the compiler does several
// cardels per instruction and the square roots and divisions of one cardel
// never wait on those of the one before.
constexpr int kTurnBatch = kRegionBatch;

// What every cardel of a pass shares.
struct TurnSetup {
    Matrix3 G, Ginv;  // state transform (object to world) and its inverse
    // A turn about a vertical world axis by the angle with cosine c and sine
    // s, scaled by k in the ground plane, is p -> (p - q') * L + q' in object
    // space, with L = c*k*LA + s*k*LB + LZ and q' the pivot in object space.
    Matrix3 LA, LB, LZ;
    bool limit;
    VisibilityRegion region;
    bool vshadow, hshadow;
    float lx = 0, ly = 0;  // unit vector across the light's horizontal direction
    float Tx, Ty;          // the target's position
    float pivotShift;      // pivot fraction - 0.5
    float hsoffset, k;     // quad lift in percent of the height, quad scale

    explicit TurnSetup(const LookInput& in);
    bool shadows() const { return vshadow || hshadow; }
};

struct TurnBatch {
    // Filled by the caller: the two lower corners of plane 1 in object space.
    float ax[kTurnBatch], ay[kTurnBatch], az[kTurnBatch];
    float bx[kTurnBatch], by[kTurnBatch], bz[kTurnBatch];

    void setCorners(int j, const Point3& a, const Point3& b) {
        ax[j] = a.x, ay[j] = a.y, az[j] = a.z;
        bx[j] = b.x, by[j] = b.y, bz[j] = b.z;
    }
    void copyCorners(int j, const TurnBatch& from, int k) {
        setCorners(j, {from.ax[k], from.ay[k], from.az[k]}, {from.bx[k], from.by[k], from.bz[k]});
    }

    // Filled by cullBatch.
    int32_t keep[kTurnBatch];  // 1 unless culled

    // Filled by computeTurns.
    int32_t axis[kTurnBatch];     // 1 when the lower corners give a horizontal width axis
    int32_t facing[kTurnBatch];   // 1 when the target lies in some horizontal direction from the pivot
    float plane[12][kTurnBatch];  // the planes' turn: rows 0..2 and translation, x y z each
    float card[8][kTurnBatch];    // the vertical card's turn, x and y columns only
    float quad[8][kTurnBatch];    // the horizontal quad's turn and scale, x and y columns only
};

// Decides which cardels of the batch the camera's region keeps: all of them
// when the pass does not limit.
void cullBatch(const TurnSetup& setup, TurnBatch& b);

// Works out every turn of the batch. Results of a cardel without axis, or of
// a turn without facing, are finite but meaningless.
void computeTurns(const TurnSetup& setup, TurnBatch& b);
