/*
 * Checks the declaration parser through its one entry point, from text to declarations and
 * messages. The first test reads a declaration with each parameter type and compares the record
 * layout and defaults. The other two feed it broken text and separate the two ways of failing: a
 * fault of grammar costs one declaration, a fault in cutting the text into words costs the whole
 * text. Messages are compared in full, so changing a wording in the parser means changing it here.
 */
#include "hostapp/mray/core/MiDeclarations.h"
#include <gtest/gtest.h>

namespace {
using host::mray::MiDeclaration;
using host::mray::MiType;
using host::mray::parseMiDeclarations;

// The fixed name "x.mi" is what the expected messages begin with.
std::vector<MiDeclaration> Parse(const std::string& text, std::vector<std::string>& errors) {
    return parseMiDeclarations(text, "x.mi", errors);
}

TEST(MiDeclarations, ParametersInOrderAtTheOffsetsTheirTypesGive) {
    std::vector<std::string> errors;
    const auto d = Parse(R"(
# comment
declare shader color "mixed" (
    boolean "on" default on,
    integer "count" default 3,
    scalar "amount" default 0.5,
    vector "axis" default 0 0 1,
    color "tint" default 1 0.5 0.25,   # alpha 1
    shader "next",
    color "base",
    array shader "list"
)
    version 7
    apply material, texture
end declare
declare phenomenon material "phen" () end declare
)",
                         errors);
    // errors[0] is evaluated only when the assertion fails, and then the list has an element.
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].name, "mixed");
    EXPECT_EQ(d[0].result, MiType::Color);
    EXPECT_EQ(d[0].version, 7);
    EXPECT_EQ(d[0].line, 3);
    EXPECT_EQ(d[0].file, "x.mi");
    struct Expect {
        const char* name;
        MiType type;
        int offset, size;
        float def[4];
    };
    // Each offset is the sum of the sizes before it: the vector at 12 takes 12 bytes, so "tint"
    // starts at 24, and its 16 bytes put "next" at 40. "base" has no default and still gets alpha
    // 1.
    const Expect want[] = {
        {"on", MiType::Boolean, 0, 4, {1, 0, 0, 0}},          {"count", MiType::Integer, 4, 4, {3, 0, 0, 0}},
        {"amount", MiType::Scalar, 8, 4, {0.5f, 0, 0, 0}},    {"axis", MiType::Vector, 12, 12, {0, 0, 1, 0}},
        {"tint", MiType::Color, 24, 16, {1, 0.5f, 0.25f, 1}}, {"next", MiType::Shader, 40, 4, {0, 0, 0, 0}},
        {"base", MiType::Color, 44, 16, {0, 0, 0, 1}},        {"list", MiType::Shader, 60, 8, {0, 0, 0, 0}},
    };
    // Must hold before the loop, which indexes the parameters by the table's length.
    ASSERT_EQ(d[0].params.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(want[i].name);
        const auto& p = d[0].params[i];
        EXPECT_EQ(p.name, want[i].name);
        EXPECT_EQ(p.type, want[i].type);
        EXPECT_EQ(p.offset, want[i].offset);
        EXPECT_EQ(p.size, want[i].size);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(p.def[k], want[i].def[k]);
    }
    EXPECT_TRUE(d[0].params[7].array);
    // The array at 60 with its 8 bytes ends the record at 68.
    EXPECT_EQ(d[0].recordSize, 68);
    EXPECT_TRUE(d[1].phenomenon);
    EXPECT_EQ(d[1].result, MiType::Material);
    EXPECT_TRUE(d[1].params.empty());
}

// Each broken declaration is reported with the file and the line of the
// fault and skipped; the good one after it is still read.
TEST(MiDeclarations, BadDeclarationsNameFileAndLineAndTheRestIsRead) {
    // Appended to each case, to show that reading picks up again after the fault.
    const std::string good = "declare shader color \"good\" (color \"c\") version 1 end declare\n";
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"declare shader color \"a\" (\n  color \"c\"\n) end declare\n",
         "x.mi:1: the declaration of \"a\" states no version"},
        {"declare shader color \"a\" (\n  colour \"c\"\n) version 1 end declare\n",
         "x.mi:2: \"colour\" is no parameter type (boolean, integer, scalar, vector, color, shader)"},
        {"declare shader color \"a\" (\n  color \"c\",\n  scalar \"c\"\n) version 1 end declare\n",
         "x.mi:3: the parameter \"c\" is declared twice"},
        {"declare shader color \"a\" (\n  color \"c\" default 1 1\n) version 1 end declare\n",
         "x.mi:2: the default of \"c\" needs three or four numbers"},
        {"declare shader color \"a\" (\n  integer \"n\" default 1.5\n) version 1 end declare\n",
         "x.mi:2: the default of the integer \"n\" is not a whole number"},
        {"declare shader color \"a\" (\n  struct { color \"c\" } \"s\"\n) version 1 end declare\n",
         "x.mi:2: struct parameters are not supported"},
        {"declare shader color \"a\" (\n  array color \"c\"\n) version 1 end declare\n",
         "x.mi:2: only arrays of shaders are supported"},
        {"declare shader color \"a\" (\n  shader \"s\" default 1\n) version 1 end declare\n",
         "x.mi:2: the shader parameter \"s\" takes no default"},
        {"declare shader color \"a\" (color \"c\")\n  version -1\nend declare\n",
         "x.mi:2: the version -1 is not a whole number"},
        {"declare shader color \"a\" (color \"c\")\n  version 1\n",
         "x.mi:3: expected \"version\", \"apply\" or \"end declare\", found \"declare\""},
        {"declare shader texture \"a\" () version 1 end declare\n",
         "x.mi:1: \"texture\" is no result type (boolean, integer, scalar, vector, color, material)"},
        {"link \"lib.so\"\n", "x.mi:1: expected \"declare\", found \"link\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        const auto d = Parse(std::string(c.text) + good, errors);
        // Exactly one message: passing over the broken declaration must not raise further ones.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].name, "good");
    }
}

// Text that cannot be cut into words gives up on the whole file: what
// follows a broken quote is no longer known to be what it seems.
TEST(MiDeclarations, TextThatCannotBeReadIsRefusedWhole) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"declare shader color \"a (color \"c\") version 1 end declare\n",
         "x.mi:1: a quoted name runs to the end of the line"},
        {"declare shader color \"a\" (color \"c\") version 1 end declare\n@\n", "x.mi:2: unexpected character '@'"},
        {"declare shader color \"a\" (color \"c\" default 1e999) version 1 end declare\n",
         "x.mi:1: \"1e999\" is not a number"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // Nothing may be returned, even where part of the text would parse.
        EXPECT_TRUE(Parse(c.text, errors).empty());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], c.message);
    }
}
}  // namespace
