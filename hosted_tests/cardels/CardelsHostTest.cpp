/*
 * Converts objects to meshes and calls published functions by name, recording a failed lookup as a
 * test failure without aborting.
 */
#include "CardelsHostTest.h"
#include "shared/ClassIds.h"
#include "shared/host/TriObject.h"

Mesh CardelsTest::MeshOf(Object* o, TimeValue t) {
    Object* c = o->ConvertToType(t, triObjectClassID);
    auto* tri = dynamic_cast<TriObject*>(c);
    EXPECT_NE(tri, nullptr);
    Mesh m = tri ? tri->mesh : Mesh();
    // Conversion may hand back o itself, which must survive; m is already a copy.
    if (c && c != o) c->DeleteThis();
    return m;
}

FPValue CardelsTest::Call(Object* o, const char* fn, std::vector<FPValue> args, FPStatus* status) {
    auto* iface = dynamic_cast<FPInterface*>(o->GetInterface(SUBCARDELS_INTERFACE_ID));
    EXPECT_NE(iface, nullptr);
    FPValue result;
    if (!iface) return result;
    const FPFunctionDef* def = iface->GetDesc()->FindFn(fn);
    EXPECT_NE(def, nullptr) << fn;
    FPParams p{std::move(args)};
    FPStatus st = iface->Invoke(def ? def->ID : -1, GetCOREInterface()->GetTime(), result, &p);
    // A caller passing status judges the result itself; otherwise anything but FPS_OK fails the
    // test.
    if (status) *status = st;
    else EXPECT_EQ(st, FPS_OK) << fn;
    return result;
}
