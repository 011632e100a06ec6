// Rules a scatter refuses, each with a message naming what to change.
#include "cardels/scatter/core/ScatterOverSurface.h"
#include "cardels/surf/core/SurfaceAnalysis.h"
#include "cardels/tests/surface_meshes.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Checks the two places where a scatter can be refused. checkScatterRules judges the rules alone
// and answers with a message, empty when nothing is wrong; scatterOverSurface also weighs them
// against a surface and answers with a status and a message. Both tests start from the same valid
// one-layer rules and change as little as possible, so a refusal can be traced to that change.
// Messages are mostly matched by a part, which leaves the rest of their wording free.
const int kSurface = 0;

// The baseline must itself pass checkScatterRules, or the spoiled cases could be refused for a
// reason they do not test. The first test confirms this at its end.
ScatterRules oneLayer() {
    ScatterRules r;
    r.layers.resize(1);
    r.layers[0].spacing = 10;
    return r;
}

TEST(ScatterRules, BadRulesAreRefusedWithAMessageNamingTheValue) {
    const struct {
        const char* name;
        // Edits a fresh copy of the valid rules in place, so cases cannot affect each other.
        std::function<void(ScatterRules&)> spoil;
        const char* message;  // a part of it
    } cases[] = {
        {"no layer", [](ScatterRules& r) { r.layers.clear(); }, "a scatter lays 1 to 8 layers, not 0"},
        {"nine layers", [](ScatterRules& r) { r.layers.resize(9, r.layers[0]); }, "1 to 8 layers, not 9"},
        {"spacing 0", [](ScatterRules& r) { r.layers[0].spacing = 0; },
         "layer 1: the spacing must be a number above 0, not 0"},
        {"negative spacing", [](ScatterRules& r) { r.layers[0].spacing = -2; }, "above 0, not -2"},
        {"spacing not a number", [](ScatterRules& r) { r.layers[0].spacing = NAN; }, "above 0, not nan"},
        {"infinite spacing", [](ScatterRules& r) { r.layers[0].spacing = INFINITY; }, "above 0, not inf"},
        {"second layer", [](ScatterRules& r) { r.layers.push_back(r.layers[0]), r.layers[1].spacing = 0; },
         "layer 2: "},
        {"slope range reversed",
         [](ScatterRules& r) {
             // Both ends are possible slopes; only their order is wrong. Messages count layers
             // from 1, so layers[0] is reported as layer 1.
             r.layers[0].slope = {40, 30};
         },
         "layer 1: the slope range 40 to 30 degrees is empty: give the lower slope first"},
        {"slope range beyond upright",
         [](ScatterRules& r) {
             // The order is right here, so a check for reversed ranges alone would accept it.
             r.layers[0].slope = {95, 120};
         },
         "the slope range 95 to 120 degrees holds no slope"},
        {"altitude range reversed",
         [](ScatterRules& r) {
             r.layers[0].altitude = {50, 10};
         },
         "layer 1: the altitude range 50 to 10 is empty"},
        {"altitude not a number",
         [](ScatterRules& r) {
             // NaN compares false with everything, so a test for low above high does not catch it.
             r.layers[0].altitude = {NAN, 10};
         },
         "must be numbers"},
        {"width range reversed",
         [](ScatterRules& r) {
             r.layers[0].width = {5, 3};
         },
         "width range 5 to 3 is empty"},
        {"negative height",
         [](ScatterRules& r) {
             // The range is in order, which leaves the negative end as the only fault.
             r.layers[0].height = {-1, 3};
         },
         "height range -1 to 3 must be numbers of 0 or more"},
        {"material 0", [](ScatterRules& r) { r.layers[0].matID = 0; }, "the material ID must be 1 or more, not 0"},
        {"density grid short",
         [](ScatterRules& r) {
             // A grid of 2 columns and 2 rows needs 4 values; this one has 3.
             r.layers[0].density.values = {1, 1, 1};
             r.layers[0].density.columns = r.layers[0].density.rows = 2;
         },
         "the density grid holds 3 values, not the 2 x 2"},
        {"open line of width 0",
         [](ScatterRules& r) {
             // The initialiser gives the points, then whether they enclose an area, then the
             // width.
             r.exclusions = {{{{0, 0}, {5, 5}}, false, 0}};
         },
         "exclusion 1: an open line of width 0 excludes nothing"},
        {"one point",
         [](ScatterRules& r) {
             // The width of 3 is valid, so the refusal has to come from the point count.
             r.exclusions = {{{{0, 0}}, false, 3}};
         },
         "exclusion 1: it has 1 points, fewer than the 2"},
        {"area of two points",
         [](ScatterRules& r) {
             // Two points are enough for an open line, but not once the flag makes it an area.
             r.exclusions = {{{{0, 0}, {1, 1}}, true, 0}};
         },
         "fewer than the 3 an area needs"},
        {"negative width",
         [](ScatterRules& r) {
             r.exclusions = {{{{0, 0}, {1, 1}}, false, -1}};
         },
         "width must be a number of 0 or more"},
        {"point not a number",
         [](ScatterRules& r) {
             r.exclusions = {{{{0, NAN}, {1, 1}}, false, 1}};
         },
         "the point (0, nan)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScatterRules rules = oneLayer();
        c.spoil(rules);
        EXPECT_NE(checkScatterRules(rules).find(c.message), std::string::npos) << checkScatterRules(rules);
    }
    EXPECT_EQ(checkScatterRules(oneLayer()), "");
}

// Refusals that depend on the surface: the scatter answers them before it lays anything.
TEST(ScatterRules, TheSurfaceDecidesWhatTooManyIs) {
    const Mesh mesh = flatGrid(10, 10, 0, 0, 1000, 1000, 0);
    const SurfaceAnalysis ground = SurfaceAnalysis::build(&kSurface, &mesh, Matrix3());
    const ScatterSurface surface{mesh, Matrix3(), ground};
    ScatterOptions few;
    few.maxCount = 1000;

    // About 6000 cardels at spacing 10: too many for 1000; the spacing the message offers lays no more.
    ScatterResult r = scatterOverSurface(surface, oneLayer(), few);
    ASSERT_EQ(r.status, ScatterStatus::Refused);
    EXPECT_TRUE(r.cardels.empty());
    const std::string prefix = "layer 1 lays ";
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    ASSERT_EQ(r.message.rfind(prefix, 0), 0u) << r.message;
    const size_t at = r.message.find("raise its spacing to at least ");
    ASSERT_NE(at, std::string::npos) << r.message;
    ScatterRules wider = oneLayer();
    // The phrase searched for is 30 characters long, so the offered number starts at + 30. stof
    // stops at the first character that is not part of the number.
    wider.layers[0].spacing = std::stof(r.message.substr(at + 30));
    r = scatterOverSurface(surface, wider, few);
    // The offered spacing has to work as given: one rounded down too far could exceed the limit of
    // 1000 again.
    EXPECT_EQ(r.status, ScatterStatus::Done) << r.message;

    // A spacing so small it would try billions of places is refused at once.
    ScatterRules tiny = oneLayer();
    // At 0.001, each 1000 long side holds a million spacings.
    tiny.layers[0].spacing = 0.001f;
    r = scatterOverSurface(surface, tiny, few);
    ASSERT_EQ(r.status, ScatterStatus::Refused);
    EXPECT_NE(r.message.find("layer 1: a spacing of 0.001 is too small for a surface of 1000 x 1000"),
              std::string::npos)
        << r.message;

    // A density read by texture coordinates the surface does not have.
    ScatterRules byUv = oneLayer();
    // One value in a 1 x 1 grid has the right size, so only the missing texture coordinates are
    // left to refuse.
    byUv.layers[0].density.values = {1};
    byUv.layers[0].density.columns = byUv.layers[0].density.rows = 1;
    byUv.layers[0].density.space = ScatterDensity::Space::Uv;
    r = scatterOverSurface(surface, byUv);
    ASSERT_EQ(r.status, ScatterStatus::Refused);
    EXPECT_NE(r.message.find(
                  "layer 1: the density map is read by the surface's texture coordinates, but the surface has none"),
              std::string::npos);

    // Bad rules are refused before the surface is looked at.
    ScatterRules bad = oneLayer();
    bad.layers[0].spacing = 0;
    r = scatterOverSurface(surface, bad);
    EXPECT_EQ(r.status, ScatterStatus::Refused);
    // The whole text is compared, so both entry points must report the same fault in the same
    // words.
    EXPECT_EQ(r.message, checkScatterRules(bad));
}

}  // namespace
