#pragma once
#include "Color.h"
#include "IPoint2.h"
#include "Matrix3.h"
#include "WinTypes.h"

// A viewport's graphics window: what objects draw themselves with in
// Display, and what they hit-test against in HitTest. Points handed to it are
// in the space of its transform (setTransform: object to world).

// Rendering limits (setRndLimits): what drawing does and how it is lit.
constexpr DWORD GW_WIREFRAME = 0x0001;   // edges only
constexpr DWORD GW_ILLUM = 0x0002;       // surfaces are lit
constexpr DWORD GW_FLAT = 0x0004;        // one colour a face
constexpr DWORD GW_Z_BUFFER = 0x0008;    // nearer hides farther
constexpr DWORD GW_BACKCULL = 0x0010;    // faces turned away are neither drawn nor hit
constexpr DWORD GW_TWO_SIDED = 0x0020;   // back faces lit as front faces
constexpr DWORD GW_PICK = 0x0040;        // drawing tests against the hit region instead of drawing
constexpr DWORD GW_POLY_EDGES = 0x0080;  // shaded surfaces show their edges too

// Hit regions: a point with a pick size, a rectangle, a circle.
constexpr int POINT_RGN = 0x0001;
constexpr int RECT_RGN = 0x0002;
constexpr int CIRCLE_RGN = 0x0004;

struct HitRegion {
    int type = POINT_RGN;
    // A rectangle or circle hits what it touches (crossing) or only what
    // lies wholly inside it (window).
    int crossing = TRUE;
    int epsilon = 0;  // the pick size of a point region, in pixels
    IPoint2 pt;       // POINT_RGN
    struct {
        LONG left = 0, top = 0, right = 0, bottom = 0;
    } rect;  // RECT_RGN
    struct {
        IPoint2 c;
        LONG r = 0;
    } circle;  // CIRCLE_RGN
};

// A hit region for HitTest's arguments: a point (HITTYPE_POINT: p[0], with
// the pick size) or a box (HITTYPE_BOX: the corners p[0] and p[1]).
HOST_API void MakeHitRegion(HitRegion& hr, int type, int crossing, int epsilon, const IPoint2* p);

// Colours of setColor.
enum ColorType { LINE_COLOR, FILL_COLOR, TEXT_COLOR, CLEAR_COLOR };
// How polyline draws each segment.
constexpr int GW_EDGE_SKIP = 0;
constexpr int GW_EDGE_VIS = 1;
constexpr int GW_EDGE_INVIS = 2;  // the host's style for invisible edges: dotted
enum MarkerType { POINT_MRKR, HOLLOW_BOX_MRKR, PLUS_SIGN_MRKR, X_MRKR, DOT_MRKR, BIG_BOX_MRKR };

// A viewport material: the colours a surface shows with.
class Material {
public:
    Point3 Ka{0.2f, 0.2f, 0.2f};
    Point3 Kd{0.6f, 0.6f, 0.6f};
    Point3 Ks{0, 0, 0};
    float shininess = 0;
    float opacity = 1;
    float selfIllum = 0;
};

// The colours of selections: a selected object's (white) and a selected
// sub-object's (red).
HOST_API Point3 GetSelColor();
HOST_API Point3 GetSubSelColor();

class HOST_API GraphicsWindow {
public:
    virtual ~GraphicsWindow() = default;

    // Object to world: what the points handed to the window are relative to.
    virtual void setTransform(const Matrix3& m) = 0;
    virtual Matrix3 getTransform() = 0;
    virtual void setRndLimits(DWORD limits) = 0;
    virtual DWORD getRndLimits() = 0;
    virtual int isPerspectiveView() = 0;
    virtual int getWinSizeX() = 0;
    virtual int getWinSizeY() = 0;
    // A point of the transform's space on the screen (x, y in pixels; z the depth).
    virtual Point3 transPoint(const Point3& p) = 0;

    virtual void setColor(ColorType t, float r, float g, float b) = 0;
    void setColor(ColorType t, const Point3& c) { setColor(t, c.x, c.y, c.z); }

    // Lines through ct points (closed: back to the first), in LINE_COLOR
    // unless rgb gives each point's colour; es gives each segment's style
    // (GW_EDGE_VIS, GW_EDGE_INVIS or GW_EDGE_SKIP), null draws every one.
    virtual void polyline(int ct, Point3* xyz, Point3* rgb, int closed, int* es) = 0;
    virtual void marker(Point3* xyz, MarkerType type) = 0;
    // A filled triangle in FILL_COLOR (lit when GW_ILLUM is on).
    virtual void triangle(Point3* xyz) = 0;

    // Hit testing. While GW_PICK is on, the drawing calls test what they
    // would draw against the hit region: the hit code is set when something
    // is hit, and the hit distance is the nearest depth hit.
    virtual void setHitRegion(HitRegion* hr) = 0;
    virtual void clearHitCode() = 0;
    virtual BOOL checkHitCode() = 0;
    virtual void setHitCode(BOOL h) = 0;
    virtual DWORD getHitDistance() = 0;
    virtual void setHitDistance(DWORD d) = 0;
};
