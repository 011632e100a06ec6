/*
 * Checks the edits that work on the selected cardels of a store, and how a selection carries over
 * to the faces of the built mesh. The edit tests start from the same five cardels, with 1 and 3
 * selected, and compare indices, positions and sizes afterwards. The last test builds a mesh of
 * its own, because marking faces needs the number of faces per cardel that BuildMesh puts in the
 * layout.
 */
#include "cardels/object/core/BuildMesh.h"
#include "cardels/object/core/MeshEdges.h"
#include "cardels/object/core/SubCardelEdits.h"
#include <gtest/gtest.h>

namespace {
// Five cardels at x = 0..4, widths 10, 20, 30, 40, 50; the odd ones selected.
struct SubCardelEdits : testing::Test {
    CardelStore store;
    void SetUp() override {
        CardelRandom rng(7);
        for (int i = 0; i < 5; ++i) {
            store.append(makeCardel({float(i), 0, 0}, 10.0f * float(i + 1), 30, 1, rng));
            store.get(i)->selected = i % 2;
        }
    }
    std::vector<int> Selected() const {
        std::vector<int> s;
        for (int i = 0; i < store.count(); ++i)
            if (store.get(i)->selected) s.push_back(i);
        return s;
    }
};

TEST_F(SubCardelEdits, SelectingByHitsClearingAndInverting) {
    const int hits[] = {0, 0, 2, 9, -1};  // a cardel hit twice, and indices outside the store
    // Adds 0 and 2 to the selected 1 and 3; the indices 9 and -1 are ignored.
    selectCardels(store, hits, 5, true, false);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
    // Flipping goes once per cardel, however often it was hit.
    selectCardels(store, hits, 5, false, true);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    // A count of 2 reads just the two hits on cardel 0, which is already unselected, so
    // deselecting it changes nothing.
    selectCardels(store, hits, 2, false, false);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    invertSelection(store);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 4}));
    selectAll(store);
    EXPECT_EQ(numSelected(store), 5);
    clearSelection(store);
    EXPECT_EQ(numSelected(store), 0);
}

TEST_F(SubCardelEdits, TransformsTouchOnlyTheSelection) {
    moveSelected(store, {1, 2, 3});
    turnSelected(store, 0.5f);
    resizeSelected(store, 2, 3);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TCardel& c = *store.get(i);
        const bool sel = i % 2;
        EXPECT_FLOAT_EQ(c.pos.x, float(i) + (sel ? 1 : 0));
        EXPECT_FLOAT_EQ(c.pos.z, sel ? 3 : 0);
        // Turning by a positive angle lowers the stored rotation.
        EXPECT_FLOAT_EQ(c.rotation, TCardel::kDefaultRotation - (sel ? 0.5f : 0));
        EXPECT_FLOAT_EQ(c.width, 10.0f * float(i + 1) * (sel ? 2 : 1));
        EXPECT_FLOAT_EQ(c.height, sel ? 90 : 30);
    }
}

TEST_F(SubCardelEdits, ClonesFollowInOrderAndTakeTheSelection) {
    EXPECT_EQ(cloneSelected(store), 2);
    ASSERT_EQ(store.count(), 7);
    // The copies of 1 and 3 land at the end as 5 and 6, and the originals lose their selection.
    EXPECT_EQ(Selected(), (std::vector<int>{5, 6}));
    EXPECT_EQ(store.get(5)->seed, store.get(1)->seed);
    EXPECT_EQ(store.get(6)->width, store.get(3)->width);
    EXPECT_EQ(store.get(6)->pos.x, 3.0f);
}

TEST_F(SubCardelEdits, DeletingKeepsTheLastCardel) {
    EXPECT_EQ(deleteSelected(store), 2);
    ASSERT_EQ(store.count(), 3);
    // Without 1 and 3 the cardels at x = 0, 2 and 4 remain, so index 1 now holds x = 2.
    EXPECT_EQ(store.get(1)->pos.x, 2.0f);
    selectAll(store);
    EXPECT_EQ(deleteSelected(store), 2);
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.get(0)->pos.x, 4.0f);  // the highest index stays
    // With one cardel left nothing more is deleted, so the store never becomes empty this way.
    EXPECT_EQ(deleteSelected(store), 0);
}

TEST_F(SubCardelEdits, SelectionValuesAgreeOrNot) {
    SelectionValues v = selectionValues(store);
    EXPECT_EQ(v.selected, 2);
    EXPECT_FALSE(v.sameWidth);  // 20 and 40
    EXPECT_TRUE(v.sameHeight);
    EXPECT_EQ(v.height, 30);
    EXPECT_TRUE(v.sameMatID);
    const float w = 25;
    // Only a width is passed; both selected cardels take 25, while the unselected cardel 0 keeps
    // its 10.
    setSelected(store, &w, nullptr, nullptr);
    v = selectionValues(store);
    EXPECT_TRUE(v.sameWidth);
    EXPECT_EQ(v.width, 25);
    EXPECT_EQ(store.get(0)->width, 10);
    clearSelection(store);
    EXPECT_EQ(selectionValues(store).selected, 0);
}

TEST(MeshEdges, OneCardelsEdgesAndFaceSelection) {
    CardelStore store;
    CardelRandom rng(1);
    store.append(makeCardel({0, 0, 0}, 20, 30, 1, rng));
    store.append(makeCardel({50, 0, 0}, 20, 30, 1, rng));
    store.get(1)->selected = 1;
    Mesh mesh;
    TCardelsLayout layout;
    BuildMesh(store, BuildParams(), {}, rng, mesh, layout);

    const std::vector<MeshEdge> edges = buildEdgeList(mesh);
    // Per cardel three grids of two faces: five edges each (four sides and a diagonal).
    ASSERT_EQ(edges.size(), 30u);
    int shown = 0, diagonals = 0;
    for (const MeshEdge& e : edges) {
        EXPECT_LT(e.v0, e.v1);
        // Hidden and invisible differ: hidden edges are skipped here, while a diagonal is not
        // hidden but has visible off.
        if (e.hidden) continue;
        ++shown;
        // Only the diagonal lies between two faces, and it is the invisible edge.
        EXPECT_EQ(e.face1 >= 0, !e.visible);
        diagonals += e.visible ? 0 : 1;
    }
    // Of the 30 edges, 20 belong to the other two grids of each cardel and are hidden.
    EXPECT_EQ(shown, 10);     // the plane's four sides and diagonal, per cardel
    EXPECT_EQ(diagonals, 2);
    EXPECT_EQ(edges.front().face0, 0);

    markSelectedFaces(store, layout.facesPerCardel, mesh.faceSel);
    // Each cardel owns a run of 3 * 2 = 6 faces in store order, so cardel 1 has faces 6 to 11, and
    // the checks on 5 and 6 pin down where its run begins.
    EXPECT_EQ(mesh.faceSel.NumberSet(), 6);
    EXPECT_FALSE(mesh.faceSel[5]);
    EXPECT_TRUE(mesh.faceSel[6]);
}
}  // namespace
