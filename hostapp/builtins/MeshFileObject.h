#pragma once

namespace host {
// "Mesh File": the triangle mesh of a Wavefront OBJ file named by
// `filename`, read again whenever the name is set. A file that cannot be
// read is reported (host.status().errors and stderr) and gives an empty mesh.
void RegisterMeshFileObject();
}
