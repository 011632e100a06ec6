// A node's viewport materials, from its material's colours or, without a
// material, from a colour of its own that its name picks.
#include "Node.h"
#include "shared/host/Interface.h"
#include "shared/host/Mtl.h"
#include <algorithm>
#include <functional>

namespace host {
namespace {
// Muted colours objects show in until they get a material.
constexpr Color kObjectColours[] = {{0.53f, 0.69f, 0.43f}, {0.58f, 0.48f, 0.35f}, {0.42f, 0.55f, 0.71f},
                                    {0.70f, 0.62f, 0.39f}, {0.48f, 0.62f, 0.60f}, {0.66f, 0.47f, 0.52f}};

Material FromColour(const Color& c) {
    Material m;
    m.Kd = Point3(c);
    m.Ka = Point3(c) * 0.3f;
    return m;
}
}  // namespace

Material* NodeImpl::Mtls() {
    viewMtls_.clear();
    if (Mtl* m = mtl_) {
        // A material knows its colours once updated, as before a render.
        Interval valid = FOREVER;
        m->Update(GetCOREInterface()->GetTime(), valid);
        const int n = m->NumSubMtls();
        for (int i = 0; i < n; ++i) {
            Mtl* sub = m->GetSubMtl(i);
            viewMtls_.push_back(FromColour(sub ? sub->GetDiffuse() : Color(0.5f, 0.5f, 0.5f)));
        }
        if (n == 0) viewMtls_.push_back(FromColour(m->GetDiffuse()));
    } else {
        const size_t pick = std::hash<std::string>()(name_) % std::size(kObjectColours);
        viewMtls_.push_back(FromColour(kObjectColours[pick]));
    }
    return viewMtls_.data();
}

int NodeImpl::NumMtls() { return mtl_ ? std::max(1, mtl_->NumSubMtls()) : 1; }
}  // namespace host
