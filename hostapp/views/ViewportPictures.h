#pragma once
#include "hostapp/image/Image.h"
#include <string>

namespace host {
// What view i shows now, drawn into a picture of the view's size: the
// background, the construction plane's grid (every tenth line darker, its
// axes darkest), then every visible node's object through its own Display,
// selected nodes in the selection colour in wireframe views, and the snap
// preview while snapping is on.
Image DrawViewport(int i);
// Draws view i and writes it as a PNG; false with a message naming the file.
bool WriteViewportPicture(int i, const std::string& path, std::string& error);
}  // namespace host
