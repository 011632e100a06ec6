// The cut-out scene (hosted_tests/cardels/CutOutScene.h) under the shader
// renderer, every pixel compared with the scene worked out: the Cardels
// Material translated into as_texture and as_shadow, the ground through
// the pictures' transparent parts, the picture on their opaque parts in its
// own colour (as_texture does not light it) and tinted, the shadow cards
// unseen, the ground's shadows cast only by the shadow cards through their
// masks. Rendered on several threads at once; scripts/test also runs this
// program in a ThreadSanitizer build.
#include "CutOutScene.h"
#include "hostapp/mray/ShaderFolder.h"
#include "hostapp/runtime/CoreInterface.h"
#include "shared/host/Assert.h"

namespace {
class AShaderRender : public cutout::CutOutScene {
protected:
    void SetUp() override {
        CutOutScene::SetUp();
        host::mray::SetShaderFolder(CARDELS_SHADER_DIR);
    }
};

// The picture's grey, and tinted by (1, 0.25, 0.25) at 100 percent.
const char* PictureAsItIs(const uint8_t* a, const uint8_t* b) {
    const int grey = cutout::kPictureGrey, tinted = int(0.25f * cutout::kPictureGrey + 0.5f);
    for (int k = 0; k < 3; ++k)
        if (std::abs(a[k] - grey) > 1) return "picture";
    if (std::abs(b[0] - grey) > 1 || std::abs(b[1] - tinted) > 1 || std::abs(b[2] - tinted) > 1)
        return "tinted picture";
    return nullptr;
}

TEST_F(AShaderRender, CutOutsTintAndShadowCardsUnderTheShaderRenderer) {
    BuildScene();
    const int threads = 4;
    const Image plain = Render("mental ray", threads);
    TintEveryCardel();
    const Image tinted = Render("mental ray", threads);
    ExpectTheScene(plain, tinted, PictureAsItIs);
    EXPECT_EQ(HostAssertCount(), 0);
    EXPECT_TRUE(host::Status().errors.empty()) << host::Status().errors.front();
}
}  // namespace
