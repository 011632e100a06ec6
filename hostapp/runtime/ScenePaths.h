#pragma once
#include <string>

// The scene's file (the one last loaded or saved) and the files a scene
// names by a relative path: a picture of a Bitmap, the OBJ file of a Mesh
// File. A scene and its pictures travel together in one folder, so such a
// path is looked up beside the scene's file first, then in the current
// folder.
namespace host {
// The scene's file as an absolute path; empty for a scene never loaded or
// saved (and after a reset).
const std::string& SceneFile();
void SetSceneFile(const std::string& path);

// Where `name` is: itself when absolute; else the first of the scene's
// folder and the current folder that holds it. Empty when neither does (or
// the name is empty), with `error` saying where it was looked for.
std::string FindSceneFile(const std::string& name, std::string& error);
}  // namespace host
