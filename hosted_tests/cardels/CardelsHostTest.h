#pragma once
// The cardels library loaded by the stand-in host through its entry points,
// as the host would load it; tests reach the object only through the host's
// interfaces and ICardelsObject.
#include "hostapp/tests/HostFixture.h"
#include "shared/CardelsObject.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/Mesh.h"
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

// Holds a reference to a target and counts the change messages it hears.
class Listener : public ReferenceMaker {
public:
    explicit Listener(ReferenceTarget* t) { ReplaceReference(0, t); }
    ~Listener() override { DeleteAllRefs(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return target; }
    void SetReference(int, RefTargetHandle t) override { target = t; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID& part, RefMessage msg) override {
        if (msg == REFMSG_CHANGE) {
            ++changes;
            lastPart = part;
        }
        return REF_SUCCEED;
    }
    RefTargetHandle target = nullptr;
    int changes = 0;
    PartID lastPart = 0;
};

// Checks a parameter's description: internal name, type, animatable flag
// and range (lo and hi NaN: no range).
inline void ExpectParamDef(const ParamDef& d, const char* name, ParamType2 type, bool animatable, double lo,
                           double hi) {
    EXPECT_STREQ(d.int_name, name);
    EXPECT_EQ(d.type, type);
    EXPECT_EQ((d.flags & P_ANIMATABLE) != 0, animatable);
    EXPECT_EQ(d.has_range, !std::isnan(lo));
    if (d.has_range && type == TYPE_INT) {
        EXPECT_EQ(d.range_low.i, int(lo));
        EXPECT_EQ(d.range_high.i, int(hi));
    } else if (d.has_range) {
        EXPECT_EQ(d.range_low.f, float(lo));
        EXPECT_EQ(d.range_high.f, float(hi));
    }
}

class CardelsTest : public HostTest {
protected:
    // A node holding a new Cardels object, and the object.
    static INode* NewNode() { return MakeNode("Cardels"); }
    static Object* ObjectOf(INode* n) { return n->GetObjectRef()->FindBaseObject(); }
    static ICardelsObject* Data(Object* o) { return GetCardelsObject(o); }

    // The store, record by record.
    static std::vector<TCardel> Records(Object* o) {
        ICardelsObject* c = Data(o);
        return c ? std::vector<TCardel>(c->Cardels(), c->Cardels() + c->NumCardels()) : std::vector<TCardel>();
    }
    static bool SameBytes(const std::vector<TCardel>& a, const std::vector<TCardel>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TCardel)) == 0);
    }

    // The object's mesh as the pipeline gets it (a converted copy).
    static Mesh MeshOf(Object* o, TimeValue t = 0);

    // Calls a `subcardels` function by name.
    static FPValue Call(Object* o, const char* fn, std::vector<FPValue> args = {}, FPStatus* status = nullptr);
    static FPValue N(int i) { return FPValue::Int(i); }
    static FPValue F(float f) { return FPValue::Float(f); }
    static FPValue P(float x, float y, float z) { return FPValue::Pt(Point3(x, y, z)); }

    // Appends cardels at the given x positions (through `create`, 20 x 30, material 1).
    static void AddAt(Object* o, std::initializer_list<float> xs) {
        for (float x : xs) Call(o, "create", {P(x, 0, 0), F(20), F(30), N(1)});
    }
};
