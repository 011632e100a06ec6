#pragma once

namespace host {
// Connects the parts of the host: every service a lower part reaches of a
// higher one through an interface (the core interface's scene, views,
// editing and panel; the renderers RenderWith chooses from), and every
// part's handlers of the host's notifications, which hear a notification in
// the order installed here. Startup calls it first; a program that starts
// the host without Startup calls it itself. Calling it again changes
// nothing.
void WireParts();
}  // namespace host
