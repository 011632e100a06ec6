// The lookup of an Umbrex light's generator after its update: the
// exclusivity test first, every other answer the standard map's.
#include "UmbrexHostTest.h"
#include "shared/host/INode.h"

namespace {

class UmbrexLookup : public UmbrexTest {
protected:
    void SetUp() override {
        UmbrexTest::SetUp();
        ASSERT_EQ(Run(DiscScene()), "");
        AimSun(Point3(-0.35f, -0.8f, 1.0f));
        // Only the cards in the map: every pixel with a depth is a card's.
        Node("Ground")->SetCastShadows(FALSE);
        stand_ = Node("Stand");
        Update();
    }
    void Update() {
        world_ = UpdateWorld(CountingContext());
        generator_ = LightOf(*world_, Node("Sun"))->generator;
        ASSERT_TRUE(generator_->GetShadowMapInfo(info_));
        standId_ = RenderID(*world_, stand_);
    }
    // The middle of the pixels cardel `item` owns (its disc's centre), and
    // the depth there.
    void Middle(int item, int& col, int& row, float& depth) {
        long sc = 0, sr = 0, n = 0;
        for (int i = 0; i < info_.size * info_.size; ++i)
            if (info_.owner && int(info_.owner[i] >> 16) == item + 1) {
                sc += i % info_.size;
                sr += i / info_.size;
                ++n;
            }
        ASSERT_GT(n, 0);
        col = int(sc / n);
        row = int(sr / n);
        depth = info_.depth[size_t(row) * size_t(info_.size) + size_t(col)];
    }

    INode* stand_ = nullptr;
    std::unique_ptr<host::RenderWorld> world_;
    ShadowGenerator* generator_ = nullptr;
    ShadowMapInfo info_;
    int standId_ = -1;
};

TEST_F(UmbrexLookup, ACardelIsNeverShadowedByItsOwnCard) {
    int col, row;
    float card;
    Middle(1, col, row, card);
    const float behind = card + 20;  // a point on the cardel behind its own card
    struct Case {
        const char* name;
        int face, nodeID;
        DWORD nodeLong;
        float lit;
    };
    const DWORD tag = stand_->GetNodeLong();
    const Case cases[] = {
        {"cardel 1 at a pixel its own card drew", 7, standId_, tag, 1.0f},
        {"cardel 0 there: the standard map shadows it", 1, standId_, tag, 0.0f},
        {"cardel 1 of another render node", 7, standId_ + 1, tag, 0.0f},
        {"a long value below 256 is never tested", 7, standId_, 6, 0.0f},
    };
    for (const Case& c : cases) {
        stand_->SetNodeLong(c.nodeLong);
        SampleContext sc(stand_, c.face, c.nodeID);
        EXPECT_EQ(generator_->Sample(sc, float(col), float(row), behind, 0, 0), c.lit) << c.name;
    }
    stand_->SetNodeLong(tag);
    SampleContext other(stand_, 1, standId_);
    EXPECT_EQ(generator_->Sample(other, float(col), float(row), card - 20, 0, 0), 1.0f) << "in front of the card";
    SampleContext own(stand_, 7, standId_);

    // Without the exclusivity buffer the cardel shadows itself.
    UmbrexParams(Node("Sun"))->SetValue(7, 0, 1);
    Update();
    EXPECT_EQ(generator_->Sample(own, float(col), float(row), behind, 0, 0), 0.0f);
}

TEST_F(UmbrexLookup, TheOtherQuestionsGoToTheStandardMapOrAnswerLit) {
    int col, row;
    float card;
    Middle(0, col, row, card);
    SampleContext sc(stand_, 0, standId_);
    Point3 normal(0, 0, 1);
    Color colour(0.5f, 0.6f, 0.7f);
    EXPECT_EQ(generator_->Sample(sc, normal, colour), 1.0f);
    EXPECT_EQ(colour, Color(0.5f, 0.6f, 0.7f));
    EXPECT_TRUE(generator_->QuickSample(col, row, card + 20));
    EXPECT_EQ(generator_->FiltSample(col, row, card + 20, 1), 0.0f);
    EXPECT_EQ(generator_->FiltSample(col, row, card - 20, 1), 1.0f);
    EXPECT_EQ(generator_->FiltSample(0, 0, card + 20, 1), 1.0f);  // nothing drawn in the map's corner
    const float across = generator_->LineSample(0, row, card + 20, col, row, card + 20);
    EXPECT_GT(across, 0.0f);
    EXPECT_LT(across, 1.0f);
    EXPECT_EQ(generator_->UpdateViewDepParams(Matrix3()), 1);
}

}  // namespace
