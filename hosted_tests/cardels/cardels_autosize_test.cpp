// AutoSize from Material: the object reads each Cardels Material's width
// and height through the host's generic block access, directly assigned or
// as slots of the host's multi/sub-object material.
#include "CardelsHostTest.h"
#include "shared/CardelsParamIds.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"

namespace {
class CardelsAutoSize : public CardelsTest {
protected:
    void SetUp() override {
        CardelsTest::SetUp();
        o = ObjectOf(NewNode());
        gen = o->GetParamBlockByID(kGenParams);
        AddAt(o, {0, 100, 200, 300});
        for (int i = 0; i < 4; ++i) Call(o, "setMatID", {N(i), N(i + 1)});
        gen->SetValue(pb_autosize, 0, 1);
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
    // A Cardels Material of the library with its size set.
    static Mtl* SizeMtl(float w, float h) {
        auto* m = static_cast<Mtl*>(Make("Cardels Material"));
        IParamBlock2* pb = m ? m->GetParamBlock(0) : nullptr;
        EXPECT_NE(pb, nullptr);
        if (pb) {
            pb->SetValue(1, 0, w);
            pb->SetValue(2, 0, h);
        }
        return m;
    }
    Object* o = nullptr;
    IParamBlock2* gen = nullptr;
};

TEST_F(CardelsAutoSize, AMultiMaterialGivesEachCardelMaterialItsSlotsSize) {
    Mtl* first = SizeMtl(40, 60);
    Mtl* multi = Multi({first, nullptr, Standard(), SizeMtl(10, 12)});
    ASSERT_TRUE(gen->SetValue(pb_automat, 0, multi));
    EXPECT_EQ(o->GetReference(kRefAutoMat), multi);
    gen->SetValue(pb_autoscale, 0, 50.0f);
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {5, 6}}));

    // A change of a slot's size reaches the object through the references.
    first->GetParamBlock(0)->SetValue(1, 0, 80.0f);
    EXPECT_EQ(o->ObjectValidity(0), Interval(0, 0));
    EXPECT_EQ(Sizes(), (Sz{{40, 30}, {20, 30}, {20, 30}, {5, 6}}));

    gen->SetValue(pb_autosize, 0, 0);  // off: the stored sizes
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}

TEST_F(CardelsAutoSize, ACardelsMaterialAssignedDirectlySizesMaterialOneOnly) {
    Mtl* m = SizeMtl(40, 60);
    gen->SetValue(pb_automat, 0, m);
    EXPECT_EQ(Sizes(), (Sz{{40, 60}, {20, 30}, {20, 30}, {20, 30}}));

    // Deleting the material drops it and the next build goes without it.
    m->DeleteMe();
    EXPECT_EQ(o->GetReference(kRefAutoMat), nullptr);
    EXPECT_EQ(o->ObjectValidity(Frame(1)), Interval(Frame(1), Frame(1)));
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}

TEST_F(CardelsAutoSize, OtherMaterialsGiveNoSize) {
    gen->SetValue(pb_automat, 0, Standard());
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
    gen->SetValue(pb_automat, 0, Multi({Standard(), nullptr}));
    EXPECT_EQ(Sizes(), (Sz{{20, 30}, {20, 30}, {20, 30}, {20, 30}}));
}
}  // namespace
