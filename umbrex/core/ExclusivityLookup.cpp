/*
 * Turns a shaded point into a map pixel and its face into an item index, then compares the
 * buffer's word there with that item's tags.
 */
#include "ExclusivityLookup.h"
#include "ExclusivityTags.h"
#include "Truncate.h"

int lookupPixel(float v) { return truncateCoordinate(v + 0.00001f); }

bool litByOwnCard(const ExclusivityBuffer& buffer, float x, float y, uint32_t nodeLong, int64_t facesPerItem,
                  int64_t face, int64_t renderNodeId) {
    if (!mayBeTagged(nodeLong) || facesPerItem <= 0 || face < 0) return false;
    const int column = lookupPixel(x), row = lookupPixel(y), size = buffer.size();
    if (column < 0 || row < 0 || column >= size || row >= size) return false;
    // With 12 faces per item, face 25 belongs to item 2.
    return ownedBy(buffer.at(column, row), renderNodeId, face / facesPerItem);
}
