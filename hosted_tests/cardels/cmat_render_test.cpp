// The Cardels Material rendered by the scanline renderer in the cut-out
// scene: every pixel compared with the scene worked out (CutOutScene.h).
// The host's renderer lights the picture: grey untinted, (1, 0.25, 0.25)
// times it tinted.
#include "CutOutScene.h"

namespace {
using CMatRender = cutout::CutOutScene;

const char* LitPicture(const uint8_t* a, const uint8_t* b) {
    if (a[0] < 60 || std::abs(a[1] - a[0]) > 4 || std::abs(a[2] - a[0]) > 4) return "picture";
    if (std::abs(b[0] - a[0]) > 2 || std::fabs(float(b[1]) - 0.25f * float(a[1])) > 3 ||
        std::fabs(float(b[2]) - 0.25f * float(a[2])) > 3)
        return "tinted picture";
    return nullptr;
}

TEST_F(CMatRender, CutOutsTintAndShadowCardsOnTheRenderedScene) {
    BuildScene();
    const Image plain = Render("");
    TintEveryCardel();
    const Image tinted = Render("");
    ExpectTheScene(plain, tinted, LitPicture);
}
}  // namespace
