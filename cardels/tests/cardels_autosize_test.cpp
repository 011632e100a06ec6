// AutoSize from Material: the object reads each Cardels Material's width
// and height through the host's generic block access, directly assigned or
// as slots of the host's multi/sub-object material. A small stand-in plays
// the Cardels Material: it carries its class ID and its block layout.
#include "CardelsHostTest.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"

namespace {
class SizeMtlDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override;
    const TCHAR* ClassName() override { return "Size Material"; }
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return CMAT_CLASS_ID; }
    const TCHAR* Category() override { return ""; }
} sizeMtlDesc;

ParamBlockDesc2 sizeMtlParams({.id = 0, .name = "params", .owner = &sizeMtlDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
                              {Param(1, "width", TYPE_FLOAT, P_ANIMATABLE).Default(20.0f),
                               Param(2, "height", TYPE_FLOAT, P_ANIMATABLE).Default(30.0f)});

// A material with the Cardels Material's identity and size parameters.
class SizeMtl : public Mtl {
public:
    SizeMtl(float w, float h) {
        sizeMtlDesc.MakeAutoParamBlocks(this);
        pb_->SetValue(1, 0, w);
        pb_->SetValue(2, 0, h);
    }
    ~SizeMtl() override { DeleteAllRefs(); }
    Class_ID ClassID() override { return CMAT_CLASS_ID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return pb_; }
    void SetReference(int, RefTargetHandle t) override { pb_ = static_cast<IParamBlock2*>(t); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pb_ : nullptr; }
    IParamBlock2* GetParamBlockByID(BlockID id) override { return id == 0 ? pb_ : nullptr; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

    IParamBlock2* pb_ = nullptr;
};
void* SizeMtlDesc::Create(BOOL) { return new SizeMtl(20, 30); }

class CardelsAutoSize : public CardelsTest {
protected:
    void SetUp() override {
        CardelsTest::SetUp();
        o = ObjectOf(NewNode());
        gen = o->GetParamBlock(0);
        AddAt(o, {0, 100, 200, 300});
        for (int i = 0; i < 4; ++i) Call(o, "setMatID", {N(i), N(i + 1)});
        gen->SetValue(3, 0, 1);  // autosize
    }
    // (effWidth, effHeight) of every cardel after a build.
    std::vector<std::pair<float, float>> Sizes() {
        MeshOf(o);
        std::vector<std::pair<float, float>> s;
        for (const TCardel& c : Records(o)) s.emplace_back(c.effWidth, c.effHeight);
        return s;
    }
    using Sz = std::vector<std::pair<float, float>>;
    static Mtl* Multi(std::vector<Mtl*> slots) {
        auto* m = static_cast<Mtl*>(Make("Multi/Sub-Object"));
        for (size_t i = 0; i < slots.size(); ++i) m->SetSubMtl(int(i), slots[i]);
        EXPECT_EQ(m->NumSubMtls(), int(slots.size()));
        return m;
    }
    static Mtl* Standard() { return static_cast<Mtl*>(Make("Standard")); }
    Object* o = nullptr;
    IParamBlock2* gen = nullptr;
};

TEST_F(CardelsAutoSize, AMultiMaterialGivesEachCardelMaterialItsSlotsSize) {
    auto* first = new SizeMtl(40, 60);
    Mtl* multi = Multi({first, nullptr, Standard(), new SizeMtl(10, 12)});
    ASSERT_TRUE(gen->SetValue(5, 0, multi));
    EXPECT_EQ(o->GetReference(3), multi);
    gen->SetValue(4, 0, 50.0f);  // autoscale
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {5, 6}}));

    // A change of a slot's size reaches the object through the references.
    first->pb_->SetValue(1, 0, 80.0f);
    EXPECT_EQ(o->ObjectValidity(0), Interval(0, 0));
    EXPECT_EQ(Sizes(), (Sz{{40, 30}, {20, 30}, {20, 30}, {5, 6}}));

    gen->SetValue(3, 0, 0);  // autosize off: the stored sizes
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}

TEST_F(CardelsAutoSize, ACardelsMaterialAssignedDirectlySizesMaterialOneOnly) {
    auto* m = new SizeMtl(40, 60);
    gen->SetValue(5, 0, static_cast<Mtl*>(m));
    EXPECT_EQ(Sizes(), (Sz{{40, 60}, {20, 30}, {20, 30}, {20, 30}}));

    // Deleting the material drops it and the next build goes without it.
    m->DeleteMe();
    EXPECT_EQ(o->GetReference(3), nullptr);
    EXPECT_EQ(o->ObjectValidity(Frame(1)), Interval(Frame(1), Frame(1)));
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}

TEST_F(CardelsAutoSize, OtherMaterialsGiveNoSize) {
    gen->SetValue(5, 0, Standard());
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
    gen->SetValue(5, 0, Multi({Standard(), nullptr}));
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}
}  // namespace
