#include "ExclusivityLookup.h"
#include "ExclusivityTags.h"
#include "Truncate.h"

int LookupPixel(float v) { return Truncate(v + 0.00001f); }

bool LitByOwnCard(const ExclusivityBuffer& buffer, float x, float y, uint32_t nodeLong, int64_t facesPerItem,
                  int64_t face, int64_t renderNodeId) {
    if (!MayBeTagged(nodeLong) || facesPerItem <= 0 || face < 0) return false;
    const int column = LookupPixel(x), row = LookupPixel(y), size = buffer.Size();
    if (column < 0 || row < 0 || column >= size || row >= size) return false;
    return OwnedBy(buffer.At(column, row), renderNodeId, face / facesPerItem);
}
