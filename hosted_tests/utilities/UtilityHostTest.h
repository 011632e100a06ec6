#pragma once
// The two utility libraries loaded by the stand-in host through their entry
// points, opened in the Utilities panel and used as a user would: picks,
// check boxes, spinners and buttons.
#include "hostapp/tests/HostFixture.h"
#include "shared/host/ArboraObject.h"
#include "shared/host/Object.h"
#include <string>
#include <vector>

class UtilityTest : public HostTest {
protected:
    // The utilities keep their settings for the whole process, as a user's
    // would stay; every test starts from their defaults.
    void SetUp() override;

    // A node holding a new Arbora object with `count` trees over a square
    // of `side` units, its camera limit off.
    static INode* Forest(int count, float side = 400.0f);
    static Object* BaseOf(INode* n) { return n->GetObjectRef()->FindBaseObject(); }
    static IArboraObject* Trees(INode* n) { return GetArboraObject(n->GetObjectRef()); }
    static IParamBlock2* ArboraBlock(INode* n, BlockID b) { return BaseOf(n)->GetParamBlockByID(b); }
    // A parameter of any block of an object, by internal name.
    static IParamBlock2* BlockOf(Animatable* a, const char* name, ParamID& id);
    static int IntParam(Animatable* a, const char* name);
    static float FloatParam(Animatable* a, const char* name);

    // The panel, as a user works it.
    static void OpenUtility(const char* name);
    static void Press(int id);
    static void Tick(int id, bool on);
    static void Pick(int id, ReferenceTarget* target);
    static void Spin(int id, double value);
    // Why the panel refused a pick ("" when it took it).
    static std::string PickRefusal(int id, ReferenceTarget* target);

    static std::vector<INode*> SceneNodes();
};
