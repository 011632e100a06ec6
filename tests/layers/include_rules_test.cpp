/*
 * Tests the include rules in two steps. A table of sample edges first shows that brokenRule tells
 * allowed from forbidden ones; then projectIncludes collects the edges of the real source tree and
 * each of them must pass. The second test means little if the first fails, since both rest on the
 * same rules.
 */
#include "IncludeRules.h"

#include <gtest/gtest.h>

#include <sstream>

// The build already refuses most forbidden includes (a target's include roots
// hold only what it may see); this scan is the backstop for the rest, such
// as a relative path climbing out of a folder.

namespace {

// One edge and its verdict. The paths are only compared as text, so the files need not exist.
struct Case {
    const char* from;
    const char* to;
    bool allowed;
};

TEST(IncludeRules, TellAllowedEdgesFromForbiddenOnes) {
    // Many rows come in pairs that differ in one thing. ApplyLook.cpp may include Point3.h but not
    // INode.h, although both lie in shared/host/, because only the first counts as a shared value.
    // Builtins may include render, but render may not include builtins. A file under
    // hostapp/script/tests/ has no zone and may include session, which no rule then forbids.
    const Case cases[] = {
        {"cardels/look/core/ApplyLook.cpp", "shared/host/Point3.h", true},
        {"cardels/look/core/ApplyLook.cpp", "cardels/object/core/CardelStore.h", true},
        {"cardels/look/core/ApplyLook.cpp", "shared/host/INode.h", false},
        {"cardels/look/core/ApplyLook.cpp", "hostapp/scene/Scene.h", false},
        {"cardels/look/core/ApplyLook.cpp", "cardels/look/Cdcam.h", false},
        {"cardels/look/Cdcam.cpp", "shared/host/INode.h", true},
        {"cardels/look/Cdcam.cpp", "cardels/look/core/ApplyLook.h", true},
        {"cardels/look/Cdcam.cpp", "hostapp/scene/Scene.h", false},
        {"umbrex/Umbrex.cpp", "cardels/object/TCardels.h", false},
        {"shared/host/Point3.h", "shared/host/INode.h", false},
        {"shared/CardelsObject.h", "cardels/object/TCardels.h", false},
        {"hostapp/scene/Node.cpp", "hostapp/runtime/Registry.h", true},
        {"hostapp/runtime/CoreInterface.cpp", "hostapp/scene/Scene.h", false},
        {"hostapp/builtins/PlaneObject.cpp", "hostapp/render/Renderer.h", true},
        {"hostapp/render/Renderer.cpp", "hostapp/builtins/Builtins.h", false},
        {"hostapp/runtime/CoreInterface.cpp", "hostapp/ui/Panel.h", false},
        {"hostapp/ui/Panel.cpp", "hostapp/script/LuaHost.h", false},
        {"hostapp/builtins/ShadowTypes.cpp", "hostapp/render/core/ShadowMap.h", true},
        {"hostapp/session/Session.cpp", "hostapp/builtins/Builtins.h", true},
        {"hostapp/app/cardelhost.cpp", "hostapp/session/Session.h", true},
        {"hostapp/builtins/Builtins.cpp", "hostapp/session/Session.h", false},
        {"hostapp/scene/Node.cpp", "cardels/object/TCardels.h", false},
        {"hostapp/script/tests/lua_test.cpp", "hostapp/session/Session.h", true},
        {"hosted_tests/cardels/cdsurf_test.cpp", "cardels/surf/Cdsurf.h", true},
        {"install/core/InstallFiles.cpp", "install/win32/Controls.h", false},
        {"hostapp/mray/MrayScene.cpp", "shared/mray/ShaderInterface.h", true},
        {"hostapp/mray/MrayScene.cpp", "hostapp/render/RenderWorld.h", true},
        {"hostapp/render/Renderer.cpp", "hostapp/mray/MrayScene.h", false},
        {"hostapp/script/LuaRender.cpp", "hostapp/render/RenderWith.h", true},
        // Parts see the parts they use, not every part built before them.
        {"hostapp/editing/Selection.cpp", "hostapp/scene/Scene.h", true},
        {"hostapp/ui/Panel.cpp", "hostapp/scene/Scene.h", false},
        {"hostapp/views/Viewports.cpp", "hostapp/editing/Selection.h", false},
        {"hostapp/builtins/ShadowTypes.cpp", "hostapp/mray/MrayScene.h", false},
        {"hostapp/render/RenderWith.cpp", "hostapp/mray/MrayRenderer.h", false},
        {"hostapp/session/Wiring.cpp", "hostapp/mray/MrayRenderer.h", true},
        {"hostapp/script/LuaRenderLib.cpp", "shared/mray/ShaderInterface.h", false},
        {"ashader/AShader.cpp", "shared/mray/ShaderInterface.h", true},
        {"ashader/AShader.cpp", "hostapp/mray/MrayScene.h", false},
        {"cardels/material/CMat.cpp", "shared/mray/ShaderInterface.h", false},
        {"shared/host/MrShaderTranslation.h", "shared/mray/ShaderInterface.h", false},
        {"shared/mray/ShaderInterface.h", "shared/host/INode.h", false},
    };
    for (const Case& c : cases) {
        // The line number is a filler; brokenRule looks only at the two paths.
        const std::string broken = layers::brokenRule({c.from, 1, c.to});
        // An empty answer means allowed. The message carries the rule's words, so a row that fails
        // shows which rule refused it, or nothing after the colon when no rule did.
        EXPECT_EQ(broken.empty(), c.allowed) << c.from << " -> " << c.to << ": " << broken;
    }
}

// A new source file is covered without being listed here, since the tree is read anew on each run.
TEST(IncludeRules, HoldThroughoutTheTree) {
    std::ostringstream report;
    int broken = 0;
    // The macro must name the project root: the zones depend on paths relative to it, and from
    // another folder the prefixes would not match and edges would pass unjudged.
    for (const layers::IncludeEdge& e : layers::projectIncludes(CARDELS_SOURCE_DIR)) {
        const std::string rule = layers::brokenRule(e);
        if (rule.empty()) continue;
        ++broken;
        // The file and line come first, in the form compilers use, so the include is easy to find.
        report << e.from << ":" << e.line << ": includes " << e.to << ": " << rule << "\n";
    }
    // Checked once after the loop, so one run lists every broken edge and not just the first.
    EXPECT_EQ(broken, 0) << report.str();
}

}  // namespace
