#pragma once

namespace host {
// Makes the views what the core interface's calls for views reach
// (CoreViews: the active view, a view by its window), and puts every view
// home quietly when the scene is reset; at start-up.
void InstallViewServices();
}  // namespace host
