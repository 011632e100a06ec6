/*
 * Keeps one shared set of creation defaults and fills in new cardel records.
 */
#include "CardelStore.h"
#include "shared/CardelRandom.h"

CardelDefaults& moduleDefaults() {
    static CardelDefaults defaults;
    return defaults;
}

TCardel makeCardel(const Point3& p, float width, float height, int matID, CardelRandom& rng) {
    TCardel c;
    c.pos = p;
    c.rotation = TCardel::kDefaultRotation;
    c.width = width;
    c.height = height;
    c.matID = matID;
    // Advances the caller's generator by one draw, so creation order decides the seeds.
    c.seed = float(rng.next());
    return c;
}
