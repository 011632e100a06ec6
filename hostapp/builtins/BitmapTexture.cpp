/*
 * Maps a PNG picture onto a surface as a texture, and also holds the module handle and the
 * registration call for the material classes. Update does the slow work: it loads the picture when
 * its name changes and copies the parameters into plain fields. EvalColor and EvalMono then work
 * from those fields and the image, so Update has to run for the current time before sampling. The
 * interval valid_ ties the two halves together, since a change message empties it and the next
 * Update fills the fields again.
 */
#include "MaterialModule.h"
#include "Materials.h"
#include "SingleBlock.h"
#include "hostapp/image/Image.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/ScenePaths.h"
#include "shared/host/Assert.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/Mtl.h"
#include "shared/host/ParamBlock2.h"
#include "shared/host/ShadeContext.h"
#include <algorithm>
#include <cmath>

namespace host {
namespace {
const Class_ID kBitmapID{0x240, 0};
enum { kFilename, kMonoFromAlpha, kTileU, kTileV };

// Declared ahead because the descriptor needs this function, while the class it creates needs the
// descriptor.
Animatable* MakeBitmap(bool loading);
BuiltinClassDesc bitmapDesc("Bitmap", "BitmapTexture", TEXMAP_CLASS_ID, kBitmapID, "Maps", MaterialModule, MakeBitmap);

ParamBlockDesc2 bitmapParams(
    {.id = 0, .name = "params", .owner = &bitmapDesc, .flags = P_AUTO_CONSTRUCT, .ref = 0, .rollout = {}},
    {
        Param(kFilename, "filename", TYPE_FILENAME).Default(""),
        Param(kMonoFromAlpha, "monoFromAlpha", TYPE_BOOL).Default(false),
        Param(kTileU, "tileU", TYPE_FLOAT, P_ANIMATABLE).Default(1.0f).Range(0.0001f, 1e6f),
        Param(kTileV, "tileV", TYPE_FLOAT, P_ANIMATABLE).Default(1.0f).Range(0.0001f, 1e6f),
    });

// A PNG picture mapped over texture coordinates 0..1 (repeated beyond),
// filtered bilinearly. The mono value is the colour's intensity, or the
// alpha when asked.
class BitmapTexture : public SingleBlock<Texmap> {
public:
    // When loading, no block is made here, because the loader supplies the saved one.
    explicit BitmapTexture(bool loading) {
        if (!loading) bitmapDesc.MakeAutoParamBlocks(this);
    }
    ~BitmapTexture() override { DeleteAllRefs(); }

    Class_ID ClassID() override { return kBitmapID; }
    void GetClassName(MSTR& s) override { s = "Bitmap"; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage msg) override {
        if (msg == REFMSG_CHANGE) valid_ = NEVER;
        return REF_SUCCEED;
    }

    void Update(TimeValue t, Interval& valid) override {
        if (!valid_.InInterval(t)) {
            // Starts as wide as possible; the GetValue calls below narrow it to the span in which
            // the values read stay constant.
            valid_ = FOREVER;
            if (pblock_) {
                const char* name = pblock_->GetStr(kFilename, t);
                const std::string file = name ? name : "";
                // Comparing names keeps an animated tile count from decoding the same picture
                // again at each new time.
                if (file != loaded_) {
                    // Stored before the read is tried, so a file that fails is reported once and
                    // not tried again until the name changes.
                    loaded_ = file;
                    image_ = Image();
                    // An unreadable picture renders black; the error names the file and is
                    // kept in the status record, so a render can say it went wrong.
                    std::string err;
                    if (!file.empty()) {
                        const std::string found = FindSceneFile(file, err);
                        if (found.empty()) ReportError("Bitmap: cannot read \"" + file + "\": " + err);
                        else if (!ReadPng(found, image_, err)) ReportError("Bitmap: " + err);
                    }
                }
                int alpha = 0;
                pblock_->GetValue(kMonoFromAlpha, t, alpha, valid_);
                monoFromAlpha_ = alpha != 0;
                pblock_->GetValue(kTileU, t, tileU_, valid_);
                pblock_->GetValue(kTileV, t, tileV_, valid_);
            }
        }
        valid &= valid_;
    }
    Interval Validity(TimeValue) override { return valid_.Empty() ? FOREVER : valid_; }

    AColor EvalColor(ShadeContext& sc) override {
        // Besides giving transparent black, this keeps Sample from taking a remainder by a width
        // of zero.
        if (image_.empty()) return AColor(0, 0, 0, 0);
        const Point3 uvw = sc.UVW(1);
        return Sample(uvw.x * tileU_, uvw.y * tileV_);
    }
    float EvalMono(ShadeContext& sc) override {
        AColor c = EvalColor(sc);
        return monoFromAlpha_ ? c.a : (c.r + c.g + c.b) / 3.0f;
    }

    ReferenceTarget* Clone(RemapDir& remap) override { return CloneInto(new BitmapTexture(true), remap); }

private:
    // v = 0 is the bottom row of the picture.
    AColor Sample(float u, float v) const {
        const int w = image_.width, h = image_.height;
        // Pixel centres lie half a pixel in, hence the 0.5. With a width of 4, u = 0.5 gives x =
        // 1.5, an even mix of columns 1 and 2; u = 0 gives x = -0.5, an even mix of columns 3 and
        // 0 across the seam.
        float x = (u - std::floor(u)) * float(w) - 0.5f;
        float y = (1 - (v - std::floor(v))) * float(h) - 0.5f;
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const float fx = x - float(x0), fy = y - float(y0);
        // The four pixels around the sample, found once: columns wrap, rows stop at the edges.
        const int xa = ((x0 % w) + w) % w, xb = xa + 1 == w ? 0 : xa + 1;
        const int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
        const uint8_t *a = image_.pixel(xa, ya), *b = image_.pixel(xb, ya);
        const uint8_t *c = image_.pixel(xa, yb), *d = image_.pixel(xb, yb);
        // Blends along both rows by fx, then between the rows by fy, and scales bytes to 0..1.
        auto channel = [&](int k) {
            const float pa = a[k], pb = b[k], pc = c[k], pd = d[k];
            return ((pa + (pb - pa) * fx) * (1 - fy) + (pc + (pd - pc) * fx) * fy) / 255.0f;
        };
        return AColor(channel(0), channel(1), channel(2), channel(3));
    }

    Interval valid_ = NEVER;
    // The name as the parameter gives it, not the path that was found for it.
    std::string loaded_;
    Image image_;
    bool monoFromAlpha_ = false;
    float tileU_ = 1, tileV_ = 1;
};

Animatable* MakeBitmap(bool loading) { return new BitmapTexture(loading); }
}  // namespace

void RegisterBitmapTexture() { RegisterClass(&bitmapDesc, ""); }

HINSTANCE MaterialModule() {
    static char module;
    return &module;
}

void RegisterMaterials() {
    RegisterStandardMaterial();
    RegisterMultiMaterial();
    RegisterBitmapTexture();
}
}  // namespace host
