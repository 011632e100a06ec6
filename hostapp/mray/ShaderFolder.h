#pragma once
#include <string>

namespace host::mray {
// The folder the shader renderer reads its shaders from: FOLDER/include/
// for the declaration files (*.mi), FOLDER/shaders/ for the libraries. The
// build's shaders/ beside the executable's folder unless SetShaderFolder
// chose another; choosing one drops the shaders loaded so far (the next
// render loads them anew; shaders made from the old ones live on until
// they are deleted).
void SetShaderFolder(const std::string& folder);
std::string DefaultShaderFolder();
}  // namespace host::mray
