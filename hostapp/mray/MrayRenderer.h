#pragma once
#include "hostapp/render/Renderer.h"

namespace host::mray {
// Renders the scene with the shader renderer ("mental ray"): the scene walk
// and ray casting of the scanline renderer, every material translated into
// a material phenomenon whose shaders shade each ray's surfaces (shader
// libraries of the shader folder, or the host material's own shading),
// shadows traced from every light that casts them through the shadow
// shaders of the casters, on every core. False with a message as
// RenderScene; settings that ask for shadow maps are refused (it draws none).
bool RenderMentalRay(const RenderSettings& s, Image& image, std::string& error, RenderStats* stats = nullptr);

// Makes the shader renderer the render part's renderer "mental ray"
// (RenderWith), at start-up.
void InstallShaderRenderer();
}  // namespace host::mray
