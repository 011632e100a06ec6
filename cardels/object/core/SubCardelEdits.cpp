/*
 * Edits the selection flags and the placement of the cardels in a store, one pass for each
 * command. Moving, turning, resizing, cloning and setting values act on the `selected` flags as
 * they stand, so selecting comes first; with none selected they change nothing. Cloning and
 * deleting alone change the number of cardels, so a pointer or index held across them may no
 * longer name the same cardel.
 */
#include "SubCardelEdits.h"
#include <algorithm>
#include <vector>

void selectCardels(CardelStore& store, const int* indices, size_t n, bool state, bool invert) {
    std::vector<bool> done(size_t(store.count()), false);
    for (size_t k = 0; k < n; ++k) {
        TCardel* c = store.get(indices[k]);
        if (!c) continue;
        if (invert) {
            // With indices 4, 4 the second is skipped; flipping twice would leave cardel 4 as it
            // was.
            if (done[size_t(indices[k])]) continue;
            done[size_t(indices[k])] = true;
            c->selected = c->selected ? 0 : 1;
        } else {
            c->selected = state ? 1 : 0;
        }
    }
}

void clearSelection(CardelStore& store) {
    for (TCardel& c : store) c.selected = 0;
}

void selectAll(CardelStore& store) {
    for (TCardel& c : store) c.selected = 1;
}

void invertSelection(CardelStore& store) {
    for (TCardel& c : store) c.selected = c.selected ? 0 : 1;
}

int numSelected(const CardelStore& store) {
    int n = 0;
    for (const TCardel& c : store) n += c.selected ? 1 : 0;
    return n;
}

void markSelectedFaces(const CardelStore& store, int fpc, BitArray& faceSel) {
    faceSel.ClearAll();
    if (fpc <= 0) return;
    // Cardels whose faces don't all fit are left out: 30 face bits at 4 faces each mark at most 7
    // cardels.
    const int n = std::min(store.count(), faceSel.GetSize() / fpc);
    for (int i = 0; i < n; ++i)
        if (store.get(i)->selected) faceSel.SetRange(i * fpc, fpc);
}

void moveSelected(CardelStore& store, const Point3& offset) {
    for (TCardel& c : store)
        if (c.selected) c.pos += offset;
}

void turnSelected(CardelStore& store, float angle) {
    for (TCardel& c : store)
        if (c.selected) c.rotation -= angle;
}

void resizeSelected(CardelStore& store, float wf, float hf) {
    for (TCardel& c : store)
        if (c.selected) {
            c.width *= wf;
            c.height *= hf;
        }
}

int cloneSelected(CardelStore& store) {
    const int before = store.count();
    int copies = 0;
    // The loop ends at the count before cloning, so the copies, which are selected too, aren't
    // cloned in turn.
    for (int i = 0; i < before; ++i) {
        TCardel* c = store.get(i);
        if (!c->selected) continue;
        const TCardel copy = *c;  // appending may move the store
        store.append(copy);
        // Looked up again, because c may dangle after the append.
        store.get(i)->selected = 0;
        ++copies;
    }
    return copies;
}

int deleteSelected(CardelStore& store) {
    int gone = 0;
    // The index stays put after a removal, so the cardel now at i is tested too. With three
    // cardels, all selected, two go and the last stays, still selected.
    for (int i = 0; i < store.count() && store.count() >= 2;) {
        if (store.get(i)->selected) {
            store.remove(i);
            ++gone;
        } else {
            ++i;
        }
    }
    return gone;
}

SelectionValues selectionValues(const CardelStore& store) {
    SelectionValues v;
    for (const TCardel& c : store) {
        if (!c.selected) continue;
        // The first selected cardel supplies the values the others are compared with, exactly and
        // without tolerance; with none selected the flags stay false.
        if (v.selected++ == 0) {
            v.width = c.width, v.height = c.height, v.matID = c.matID;
            v.sameWidth = v.sameHeight = v.sameMatID = true;
            continue;
        }
        v.sameWidth = v.sameWidth && c.width == v.width;
        v.sameHeight = v.sameHeight && c.height == v.height;
        v.sameMatID = v.sameMatID && c.matID == v.matID;
    }
    return v;
}

void setSelected(CardelStore& store, const float* width, const float* height, const int* matID) {
    for (TCardel& c : store) {
        if (!c.selected) continue;
        if (width) c.width = *width;
        if (height) c.height = *height;
        if (matID) c.matID = *matID;
    }
}
