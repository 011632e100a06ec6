#pragma once
#include <string>

namespace host {
// Starts the host: its parts connected (WireParts), the built-in classes,
// then every plug-in of the folder.
void Startup(const std::string& pluginFolder);
// Deletes the scene and everything the host made, tells the plug-ins the
// process detaches, and forgets their classes.
void Shutdown();
// The folder of the build's plug-ins, next to the executable's folder.
std::string DefaultPluginFolder();
}  // namespace host
