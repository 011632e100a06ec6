#pragma once
#include "hostapp/render/Renderer.h"

namespace host {
// Renders with the renderer the settings name: "scanline" (or none) the
// scanline renderer, "mental ray" the shader renderer; names are compared
// without regard to case. An unknown name is an error that lists the names.
bool RenderWith(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats = nullptr);
}  // namespace host
