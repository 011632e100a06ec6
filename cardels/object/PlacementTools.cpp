// The tools that lay a new set of cardels: along a picked path, and at the
// pivots of chosen nodes. Both replace every cardel of the object, as one
// undo step.
#include "CardelsUndoStep.h"
#include "Confirm.h"
#include "ObjectNodes.h"
#include "TCardels.h"
#include "TCardelsResources.h"
#include "cardels/object/core/CreationTools.h"
#include "cardels/object/core/ModuleRandom.h"
#include "shared/host/Interface.h"
#include "shared/host/Shape.h"

namespace {
// The own transform: the first node's object transform (identity without one).
Matrix3 OwnTM(TCardels* obj, TimeValue t) {
    const INodeTab nodes = NodesOfObject(obj);
    return nodes.empty() ? Matrix3() : nodes.front()->GetObjectTM(t);
}

// The shape a path node shows at t, or null when it evaluates to anything else.
ShapeObject* ShapeOf(INode* path, TimeValue t) {
    Object* o = path->EvalWorldState(t).obj;
    return o && o->IsShapeObject() ? static_cast<ShapeObject*>(o) : nullptr;
}
}  // namespace

void TCardels::PathTool(TimeValue t) {
    IParamBlock2* tools = ToolsBlock();
    INode* path = tools ? tools->GetINode(pb_path, t) : nullptr;
    ShapeObject* shape = path ? ShapeOf(path, t) : nullptr;
    if (!shape) {
        ShowRefusal(IDS_NO_PATH);
        return;
    }
    Interval ignored = FOREVER;
    float spacing = 0;
    int pathdist = 0;
    tools->GetValue(pb_spacing, t, spacing, ignored);
    tools->GetValue(pb_pathdist, t, pathdist, ignored);
    const bool evenly = pathdist == 0;
    if (evenly && spacing < 0.0001f) {
        ShowRefusal(IDS_SPACING_TOO_LOW);
        return;
    }

    const TimeValue now = GetCOREInterface()->GetTime();
    const Matrix3 r = path->GetObjTMAfterWSM(t) * Inverse(OwnTM(this, now));
    PolyShape lines;
    shape->MakePolyShape(t, lines, -1, FALSE);
    if (evenly) {
        // A spacing that would ask for more cardels than a tool lays is as
        // much too low as one below the limit; nothing is made then.
        double total = 0;
        for (int i = 0; i < lines.NumLines(); ++i) total += evenlySpacedCount(lines.Line(i).CurveLength(), spacing);
        if (total > kMaxToolCardels) {
            ShowRefusal(IDS_SPACING_TOO_LOW);
            return;
        }
    }
    std::vector<Point3> points;
    for (int i = 0; i < lines.NumLines(); ++i) {
        const PolyLine& line = lines.Line(i);
        if (evenly) {
            if (line.NumPoints() == 0) continue;
            for (float u : evenlySpacedFractions(line.CurveLength(), spacing))
                points.push_back(line.PointAtFraction(u) * r);
        } else {
            for (int k = 0; k < line.NumPoints(); ++k) points.push_back(line.Point(k) * r);
        }
    }

    CardelsUndoStep step(this, now, IDS_UNDO_CREATE);
    store_.clear();
    appendSelectedCardels(store_, points, defaults_, moduleRandom());
}

void TCardels::ObjectsPositionsTool(TimeValue t, const INodeTab& nodes) {
    if (nodes.empty()) return;
    const TimeValue now = GetCOREInterface()->GetTime();
    const Matrix3 toOwn = Inverse(OwnTM(this, now));
    std::vector<Point3> points;
    for (INode* n : nodes) points.push_back((n->GetObjectTM(t) * toOwn).GetTrans());

    CardelsUndoStep step(this, now, IDS_UNDO_CREATE);
    store_.clear();
    appendSelectedCardels(store_, points, defaults_, moduleRandom());
}
