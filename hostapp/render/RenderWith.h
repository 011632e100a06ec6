#pragma once
#include "Renderer.h"

namespace host {
// A renderer other than the scanline renderer (RenderScene), as the render
// settings name it; false with a message, as RenderScene.
using RenderFunction = bool (*)(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats);

// Makes a renderer known to RenderWith by its name, in lower case ("mental
// ray"); the part that holds it installs it at start-up. Installing a name
// again replaces its function.
void InstallRenderer(const std::string& name, RenderFunction render);

// Renders with the renderer the settings name: "scanline" (or none) the
// scanline renderer, else one installed by that name; names are compared
// without regard to case. An unknown name is an error that lists the names.
bool RenderWith(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats = nullptr);
}  // namespace host
