/*
 * Provides two spline shapes that share a base class. BuiltinShape answers for identity, the steps
 * parameter and validity; each subclass adds MakePolyShape, which turns its data into polylines.
 * Circle is described wholly by its parameter block, while Line also holds a list of splines
 * outside the block, so it has its own Save and Load and copies the list when cloned. Replacing
 * that list notifies dependents.
 */
#include "ShapeObjects.h"
#include "Builtins.h"
#include "SingleBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/scene/EditableSplines.h"
#include "hostapp/scene/core/SplineSteps.h"
#include "shared/host/ILoad.h"
#include "shared/host/ISave.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/Shape.h"
#include <cstring>

namespace host {
namespace {
const Class_ID kLineClassID{0x2C1A5E07, 0x61D34B90};
const Class_ID kCircleClassID{0x2C1A5E08, 0x61D34B91};
enum { kSteps, kRadius };
constexpr int kMaxSteps = 100;
// The line's own chunk: its splines, each a closed flag (int32), a knot
// count (int32) and the knots (three float32 each).
constexpr USHORT kSplinesChunk = 0x0100;

Animatable* MakeLine(bool loading);
Animatable* MakeCircle(bool loading);
BuiltinClassDesc lineDesc("Line", "Line", SHAPE_CLASS_ID, kLineClassID, "Splines", HostModule, MakeLine);
BuiltinClassDesc circleDesc("Circle", "Circle", SHAPE_CLASS_ID, kCircleClassID, "Splines", HostModule, MakeCircle);

// kSteps is the same id in both blocks, which is what lets BuiltinShape read the steps without
// knowing which shape it has.
ParamDef StepsParam() { return Param(kSteps, "steps", TYPE_INT).Default(6).Range(0, kMaxSteps); }
ParamBlockDesc2 lineParams({.id = 0, .name = "params", .owner = &lineDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0,
                            .rollout = {}},
                           {StepsParam()});
ParamBlockDesc2 circleParams({.id = 0, .name = "params", .owner = &circleDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0,
                              .rollout = {}},
                             {StepsParam(),
                              Param(kRadius, "radius", TYPE_WORLD, P_ANIMATABLE).Default(25.0f).Range(0.0f, 1e9f)});

// What both shapes share: their block, names and evaluation.
class BuiltinShape : public SingleBlock<ShapeObject> {
public:
    BuiltinShape(BuiltinClassDesc& desc, bool loading) : desc_(desc) {
        if (!loading) desc_.MakeAutoParamBlocks(this);
    }
    ~BuiltinShape() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return desc_.ClassID(); }
    void GetClassName(MSTR& s) override { s = desc_.ClassName(); }
    const TCHAR* GetObjectName() override { return desc_.ClassName(); }
    void InitNodeName(MSTR& s) override { s = desc_.ClassName(); }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ObjectState Eval(TimeValue) override { return ObjectState(this); }
    // The interval starts as unlimited and Read, being virtual, lets each class narrow it by the
    // parameters it uses; Circle adds its radius.
    Interval ObjectValidity(TimeValue t) override {
        Interval valid = FOREVER;
        Read(t, valid);
        return valid;
    }
    int GetSteps(TimeValue t) override { return pblock_ ? pblock_->GetInt(kSteps, t) : 0; }

protected:
    // Reads what the shape is made of at t, narrowing valid.
    virtual void Read(TimeValue t, Interval& valid) {
        int steps = 0;
        if (pblock_) pblock_->GetValue(kSteps, t, steps, valid);
    }
    // A negative request means the shape's own setting; others are capped. With the setting at 6,
    // -1 gives 6, 0 gives 0 and 250 gives 100.
    int StepsOr(TimeValue t, int steps) { return steps < 0 ? GetSteps(t) : std::min(steps, kMaxSteps); }

private:
    BuiltinClassDesc& desc_;
};

class Line : public BuiltinShape, public EditableSplines {
public:
    explicit Line(bool loading) : BuiltinShape(lineDesc, loading) {}

    void MakePolyShape(TimeValue t, PolyShape& shape, int steps, BOOL) override {
        shape.NewShape();
        const int s = StepsOr(t, steps);
        for (const Spline& sp : splines_) shape.Append(PolyLine(shape::stepSegments(sp.knots, sp.closed, s), sp.closed));
    }

    std::vector<Spline> GetSplines() override { return splines_; }
    void SetSplines(std::vector<Spline> splines) override {
        splines_ = std::move(splines);
        // The splines are no parameter, so no block reports the change; without this message
        // dependents could keep what they built from the old knots.
        NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
    }

    int Save(ISave* isave) override {
        isave->BeginChunk(kSplinesChunk);
        ULONG written = 0;
        for (const Spline& sp : splines_) {
            // A spline of 4 knots takes 8 bytes of head and 48 of coordinates. LoadSplines relies
            // on this layout and on the chunk length, as the number of splines isn't stored.
            const int32_t head[2] = {sp.closed ? 1 : 0, int32_t(sp.knots.size())};
            isave->Write(head, sizeof head, &written);
            for (const Point3& p : sp.knots) {
                const float xyz[3] = {p.x, p.y, p.z};
                isave->Write(xyz, sizeof xyz, &written);
            }
        }
        isave->EndChunk();
        return IO_OK;
    }
    int Load(ILoad* iload) override {
        IOResult res;
        while ((res = iload->OpenChunk()) == IO_OK) {
            // Chunks with other ids are passed over by CloseChunk. The loop ends normally on
            // IO_END; any other result that stops it is an error.
            if (iload->CurChunkID() == kSplinesChunk && LoadSplines(iload) != IO_OK) return IO_ERROR;
            iload->CloseChunk();
        }
        return res == IO_END ? IO_OK : IO_ERROR;
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* copy = new Line(true);
        // CloneInto handles the block and base data only, so the splines are copied here.
        copy->splines_ = splines_;
        return CloneInto(copy, remap);
    }

private:
    // Knot counts are checked against what the chunk holds before anything
    // is allocated: a damaged file cannot ask for more than it has.
    IOResult LoadSplines(ILoad* iload) {
        ULONG left = iload->CurChunkLength(), got = 0;
        std::vector<Spline> splines;
        while (left > 0) {
            int32_t head[2];
            if (left < sizeof head || iload->Read(head, sizeof head, &got) != IO_OK) return IO_ERROR;
            left -= sizeof head;
            // The sign is tested first, since a negative count would turn into a huge ULONG.
            // Dividing the bytes left avoids a product that could overflow: with 40 left, 40 / 12
            // is 3, so a count of 4 is refused.
            if (head[1] < 0 || ULONG(head[1]) > left / (3 * sizeof(float))) return IO_ERROR;
            Spline sp;
            sp.closed = head[0] != 0;
            sp.knots.resize(size_t(head[1]));
            for (Point3& p : sp.knots) {
                float xyz[3];
                if (iload->Read(xyz, sizeof xyz, &got) != IO_OK) return IO_ERROR;
                p = {xyz[0], xyz[1], xyz[2]};
            }
            left -= ULONG(head[1]) * ULONG(3 * sizeof(float));
            splines.push_back(std::move(sp));
        }
        // Stored only once the whole chunk has been read, so a failure leaves the earlier splines
        // in place.
        splines_ = std::move(splines);
        return IO_OK;
    }

    std::vector<Spline> splines_;
};

class Circle : public BuiltinShape {
public:
    explicit Circle(bool loading) : BuiltinShape(circleDesc, loading) {}

    void MakePolyShape(TimeValue t, PolyShape& shape, int steps, BOOL) override {
        shape.NewShape();
        float radius = 0;
        Interval valid = FOREVER;
        if (pblock_) pblock_->GetValue(kRadius, t, radius, valid);
        shape.Append(PolyLine(shape::circlePoints(radius, StepsOr(t, steps)), true));
    }
    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new Circle(true), remap); }

protected:
    void Read(TimeValue t, Interval& valid) override {
        BuiltinShape::Read(t, valid);
        // The radius itself is thrown away; the read is made for its effect on valid. Without it,
        // an animated radius would not limit the shape's validity.
        float radius = 0;
        if (pblock_) pblock_->GetValue(kRadius, t, radius, valid);
    }
};

Animatable* MakeLine(bool loading) { return new Line(loading); }
Animatable* MakeCircle(bool loading) { return new Circle(loading); }
}  // namespace

void RegisterShapeObjects() {
    RegisterClass(&lineDesc, "");
    RegisterClass(&circleDesc, "");
}
}  // namespace host
