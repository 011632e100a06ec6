// The update of an Umbrex light: which nodes it takes over from the
// standard map, what it leaves in the depth map and the exclusivity words,
// the opacity maps its cards take, progress and cancelling, and the nodes'
// shadow casting on every way out.
#include "UmbrexHostTest.h"
#include "hostapp/ui/MessageBoxes.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/CardelsObject.h"
#include "shared/host/INode.h"
#include "shared/host/Modifier.h"
#include "shared/host/TriObject.h"
#include "umbrex/core/ExclusivityLookup.h"
#include <algorithm>
#include <cstdio>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr float kEmpty = 2147483648.0f;
const Point3 kToSun(-0.35f, -0.8f, 1.0f);

// What the light's generator left: its map, its words, and per item (the
// high half of a word) the pixels it owns.
struct Drawn {
    bool hasMap = false;
    int size = 0;
    std::vector<float> depth;
    std::vector<uint32_t> owner;
    std::map<int, int> pixelsOf;  // item tag -> pixels
    int filled = 0;               // pixels with a depth

    // Whether the pixels item `tag` owns fill their bounding box: a card
    // drawn opaque, or a cut-out with holes.
    bool Solid(int tag) const {
        int c0 = size, c1 = -1, r0 = size, r1 = -1;
        for (int i = 0; i < size * size; ++i)
            if (int(owner[size_t(i)] >> 16) == tag) {
                c0 = std::min(c0, i % size), c1 = std::max(c1, i % size);
                r0 = std::min(r0, i / size), r1 = std::max(r1, i / size);
            }
        if (c1 < 0) return false;
        return pixelsOf.at(tag) == (c1 - c0 + 1) * (r1 - r0 + 1);
    }
};

Drawn DrawnBy(host::RenderLight* light) {
    Drawn d;
    ShadowMapInfo info;
    if (!light || !light->generator || !light->generator->GetShadowMapInfo(info) || !info.depth) return d;
    d.hasMap = true;
    d.size = info.size;
    d.depth.assign(info.depth, info.depth + size_t(info.size) * size_t(info.size));
    if (info.owner) d.owner.assign(info.owner, info.owner + d.depth.size());
    for (size_t i = 0; i < d.depth.size(); ++i) {
        d.filled += d.depth[i] < kEmpty;
        if (!d.owner.empty() && d.owner[i]) ++d.pixelsOf[int(d.owner[i] >> 16)];
    }
    return d;
}

class UmbrexUpdate : public UmbrexTest {
protected:
    void SetUp() override {
        UmbrexTest::SetUp();
        ASSERT_EQ(Run(DiscScene()), "");
        AimSun(kToSun);
        sun_ = Node("Sun");
        stand_ = Node("Stand");
    }
    Drawn Update(const RendContext& rc = CountingContext()) {
        world_ = UpdateWorld(rc);
        return DrawnBy(LightOf(*world_, sun_));
    }
    INode* sun_ = nullptr;
    INode* stand_ = nullptr;
    std::unique_ptr<host::RenderWorld> world_;
};

TEST_F(UmbrexUpdate, TheCardelsAreDrawnAsCardsAndTaggedAndCastAgainAfterwards) {
    const Drawn d = Update();
    ASSERT_TRUE(d.hasMap);
    EXPECT_EQ(d.size, 1024);
    ASSERT_FALSE(d.owner.empty());
    for (int tag : {1, 2, 3}) {
        EXPECT_GT(d.pixelsOf.count(tag) ? d.pixelsOf.at(tag) : 0, 200) << "cardel " << tag - 1;
        EXPECT_FALSE(d.Solid(tag)) << "the disc's corners are transparent, cardel " << tag - 1;
    }
    EXPECT_TRUE(stand_->CastShadows());
    // One plane, tesselate 0: six faces per cardel.
    EXPECT_EQ(stand_->GetNodeLong(), nodeLongTag(kCardelsNodeTag, 6));
}

TEST_F(UmbrexUpdate, WithCardelsTheOnlyCastersTheSecondStandardPassIsClearedBeforeTheCards) {
    Node("Ground")->SetCastShadows(FALSE);
    const Drawn d = Update();
    ASSERT_TRUE(d.hasMap);
    ASSERT_GT(d.filled, 0);
    // Every pixel with a depth is a card's: the rectangles the standard map
    // rendered with the cardels visible are gone.
    int unowned = 0;
    for (size_t i = 0; i < d.depth.size(); ++i) unowned += d.depth[i] < kEmpty && d.owner[i] == 0;
    EXPECT_EQ(unowned, 0);
    EXPECT_TRUE(stand_->CastShadows());
}

TEST_F(UmbrexUpdate, WithNoCasterAtAllNothingIsDrawnAndNoFlagChanges) {
    Node("Ground")->SetCastShadows(FALSE);
    stand_->SetCastShadows(FALSE);
    const Drawn d = Update();
    EXPECT_FALSE(d.hasMap);
    EXPECT_FALSE(stand_->CastShadows());
    EXPECT_FALSE(Node("Ground")->CastShadows());
    EXPECT_EQ(stand_->GetNodeLong(), 0u);
}

TEST_F(UmbrexUpdate, ACardelsNodeThatCastsNoShadowIsLeftToTheHost) {
    stand_->SetCastShadows(FALSE);
    const Drawn d = Update();
    ASSERT_TRUE(d.hasMap);
    EXPECT_TRUE(d.pixelsOf.empty());
    EXPECT_EQ(stand_->GetNodeLong(), 0u);
    EXPECT_FALSE(stand_->CastShadows());
}

TEST_F(UmbrexUpdate, TheLightsExclusionListDecidesWhichNodesAreTakenOver) {
    struct Case {
        const char* name;
        bool include;
        int flags;
        bool takenOver;
    };
    const Case cases[] = {
        {"an include list without the shadow bit", true, 2, false},
        {"an include list naming the stand for shadows", true, 6, true},
        {"an exclude list naming the stand for shadows", false, 6, false},
        {"an exclude list without the shadow bit", false, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stand_->SetNodeLong(0);
        ASSERT_EQ(Run(std::string("local sun = host.getNode('Sun'); sun.exclusionList = {host.getNode('Stand')}\n") +
                      "sun.exclusionInclude = " + (c.include ? "true" : "false") +
                      "; sun.exclusionFlags = " + std::to_string(c.flags)),
                  "");
        const Drawn d = Update();
        ASSERT_TRUE(d.hasMap);
        EXPECT_EQ(!d.pixelsOf.empty(), c.takenOver);
        EXPECT_EQ(stand_->GetNodeLong() != 0, c.takenOver);
        EXPECT_TRUE(stand_->CastShadows());
    }
    // Not taken over, the stand still shadows as rectangles through the
    // standard map, unless the list keeps it from casting at all.
    ASSERT_EQ(Run("local sun = host.getNode('Sun'); sun.exclusionInclude = true; sun.exclusionFlags = 2"), "");
    const Drawn rectangles = Update();
    Node("Ground")->SetCastShadows(FALSE);
    const Drawn onlyRectangles = Update();
    EXPECT_GT(onlyRectangles.filled, 0);
    EXPECT_TRUE(onlyRectangles.owner.empty() || onlyRectangles.pixelsOf.empty());
    EXPECT_GT(rectangles.filled, onlyRectangles.filled);
}

// Writes the stand's shadow switches into its layout block at every
// evaluation, as the Look modifier does.
class ShadowSwitches : public WSModifier {
public:
    ShadowSwitches(bool vertical, bool horizontal) : vertical_(vertical), horizontal_(horizontal) {}
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ChannelMask ChannelsUsed() override { return GEOM_CHANNEL; }
    ChannelMask ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override { return triObjectClassID; }
    Interval LocalValidity(TimeValue t) override { return Interval(t, t); }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode* node) override {
        if (ICardelsObject* c = GetCardelsObject(node)) {
            c->Layout().vshadow = vertical_;
            c->Layout().hshadow = horizontal_;
        }
    }

private:
    bool vertical_, horizontal_;
};

// The tests that look at whole cards keep the ground from casting, so that
// no card's foot row meets the ground's depth.
void SetSwitches(INode* stand, bool vertical, bool horizontal) {
    GetCOREInterface()->GetINodeByName("Ground")->SetCastShadows(FALSE);
    while (stand->NumWSModifiers() > 0) stand->DeleteWSModifier(0);
    stand->AddWSModifier(new ShadowSwitches(vertical, horizontal));
}

TEST_F(UmbrexUpdate, MaterialSlotsOfAMultiSubObjectMaterial) {
    // Five cardels of material IDs 1 to 5 (slots 0 to 4) under three
    // Cardels Materials with both shadow maps: slots 3 and 4 have none.
    ASSERT_EQ(Run(R"(
        local stand = host.getNode('Stand')
        local s = stand.object.subcardels
        for i = s.count() - 1, 0, -1 do s.delete(i) end
        for k = 1, 5 do s.create({(k - 3) * 100, 0, 0}, 40, 40, k) end
        local disc = stand.material
        local subs = {}
        for k = 1, 3 do
          local cm = host.new("Cardels Material"); cm.material1 = disc
          cm.vshadowmap = disc.opacityMap; cm.hshadowmap = disc.opacityMap
          subs[k] = cm
        end
        local multi = host.new("Multi/Sub-Object"); multi.materialList = subs
        stand.material = multi
    )"),
              "");
    SetSwitches(stand_, true, false);
    const Drawn vertical = Update();
    for (int tag = 1; tag <= 5; ++tag) {
        ASSERT_TRUE(vertical.pixelsOf.count(tag)) << tag;
        EXPECT_EQ(vertical.Solid(tag), tag >= 4) << "slot " << tag - 1 << ": opaque without a map";
    }
    SetSwitches(stand_, false, true);
    const Drawn horizontal = Update();
    for (int tag = 1; tag <= 5; ++tag)
        EXPECT_EQ(horizontal.pixelsOf.count(tag) > 0, tag <= 3) << "slot " << tag - 1 << ": no horizontal map";
}

TEST_F(UmbrexUpdate, OneStandardMaterialGivesEveryCardItsOpacityMap) {
    ASSERT_EQ(Run("local s = host.getNode('Stand').object.subcardels; s.create({200, 0, 0}, 40, 40, 7)"), "");
    SetSwitches(stand_, true, true);
    const Drawn d = Update();
    for (int tag = 1; tag <= 4; ++tag) EXPECT_FALSE(d.Solid(tag)) << tag;
}

TEST_F(UmbrexUpdate, ImageModesOpaqueAndCustom) {
    IParamBlock2* pb = UmbrexParams(sun_);
    ASSERT_NE(pb, nullptr);
    // Opaque: vertical cards fill their rectangles, no horizontal card.
    pb->SetValue(0, 0, 0);
    SetSwitches(stand_, true, true);
    Drawn d = Update();
    for (int tag : {1, 2, 3}) EXPECT_TRUE(d.Solid(tag)) << tag;
    SetSwitches(stand_, false, true);
    d = Update();
    EXPECT_TRUE(d.pixelsOf.empty());
    // Custom: the custom map on every card, the horizontal ones included.
    ASSERT_EQ(Run("local sun = host.getNode('Sun'); sun.shadow.typemap = 2; sun.shadow.map = "
                  "host.getNode('Stand').material.opacityMap"),
              "");
    d = Update();
    EXPECT_EQ(d.pixelsOf.size(), 3u);
    SetSwitches(stand_, true, false);
    d = Update();
    for (int tag : {1, 2, 3}) EXPECT_FALSE(d.Solid(tag)) << tag;
}

TEST_F(UmbrexUpdate, WithoutExclusivityNoWordsAreKept) {
    UmbrexParams(sun_)->SetValue(7, 0, 1);
    const Drawn d = Update();
    ASSERT_TRUE(d.hasMap);
    EXPECT_TRUE(d.owner.empty());
    EXPECT_GT(d.filled, 0);
}

TEST_F(UmbrexUpdate, ProgressComesAtMostTwentyTimesAnObjectAndACancelStopsTheDrawing) {
    // A second stand of 100 cardels beside the three of the first: 20
    // progress calls for it, none for the three.
    ASSERT_EQ(Run(R"(
        local big = host.create("Cardels"); big.name = "Big"
        for i = 0, 99 do big.object.subcardels.create({-250 + (i % 10) * 50, 150 + (i // 10) * 30, 0}, 20, 20, 1) end
        big.material = host.getNode('Stand').material
    )"),
              "");
    CountingContext all;
    Update(all);
    EXPECT_EQ(all.calls, 20);
    const Drawn everything = DrawnBy(LightOf(*world_, sun_));

    CountingContext cancelled(3);
    const Drawn part = Update(cancelled);
    EXPECT_EQ(cancelled.calls, 3);
    EXPECT_LT(part.pixelsOf.size(), everything.pixelsOf.size());
    for (const char* name : {"Stand", "Big", "Ground"}) EXPECT_TRUE(Node(name)->CastShadows()) << name;
}

#if !defined(__SANITIZE_ADDRESS__)
// The exclusivity buffer's memory refused: the message box, no card, the
// update failed, and every node casting as before. The process's address
// space is capped a little above what the standard map needs: its depths
// (4 bytes a pixel) and the caster of each pixel (8 bytes).
TEST_F(UmbrexUpdate, NoMemoryForTheExclusivityBuffer) {
    UmbrexParams(sun_)->SetValue(4, 0, 4096);  // 64 MiB of words
    std::string error;
    auto world = std::make_unique<host::RenderWorld>();
    host::SceneRenderBegin(0);
    ASSERT_TRUE(world->Build(0, true, error)) << error;
    rlimit old{};
    getrlimit(RLIMIT_AS, &old);
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    ASSERT_GT(pages, 0);
    const rlim_t used = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
    rlimit capped = old;
    capped.rlim_cur = used + (rlim_t(64) << 20) + (rlim_t(128) << 20) + (rlim_t(32) << 20);
    ASSERT_EQ(setrlimit(RLIMIT_AS, &capped), 0);
    CountingContext rc;
    const bool updated = world->UpdateShadows(rc, error);
    setrlimit(RLIMIT_AS, &old);
    host::SceneRenderEnd(0);
    EXPECT_FALSE(updated);
    EXPECT_NE(error.find("could not be drawn"), std::string::npos) << error;
    ASSERT_FALSE(host::Messages().empty());
    EXPECT_EQ(host::Messages().back().text, "No available memory for buffer, Umbrex aborted");
    EXPECT_EQ(host::Messages().back().caption, "Umbrex Error");
    EXPECT_TRUE(stand_->CastShadows());
    const Drawn d = DrawnBy(LightOf(*world, sun_));
    EXPECT_TRUE(d.owner.empty());
}
#endif

}  // namespace

// The standard map takes sizes from 8 to 8192 pixels; at any other size its
// map is not the one Umbrex would draw into, so no card is drawn and the
// Cardels nodes cast their ordinary shadows through it instead of none.
TEST_F(UmbrexUpdate, AtAMapSizeTheStandardMapRefusesNoCardIsDrawn) {
    UmbrexParams(sun_)->SetValue(4, 0, 0);
    const Drawn d = Update();
    ASSERT_TRUE(d.hasMap);
    EXPECT_EQ(d.size, 8);
    EXPECT_TRUE(d.owner.empty());
    EXPECT_GT(d.filled, 0);
    EXPECT_TRUE(stand_->CastShadows());
}
