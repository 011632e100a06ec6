#pragma once
#include "shared/host/Mesh.h"
#include <cstdint>
#include <vector>

// Closes up the faces of the cardels a look pass keeps, with their texture
// faces and selection bits. `keep` holds one bit per cardel (bit j of word w
// for cardel 64w + j). The faces of a kept cardel are renumbered for its
// vertex block moving down into the places of the kept cardels before it. A
// face that reaches outside its own cardel's block did not come from the
// object; what it uses may be gone or moved, so it is dropped. Hidden flags
// are cleared on the way when asked. Returns the number of faces kept, which
// now lie at the front of the arrays; the arrays keep their size.
int64_t compactCardelFaces(Mesh& mesh, const std::vector<uint64_t>& keep, int64_t cardels, int64_t vpc, int64_t fpc,
                           bool clearHidden);
