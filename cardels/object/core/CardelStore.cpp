#include "CardelStore.h"
#include "CardelRandom.h"

CardelDefaults& ModuleDefaults() {
    static CardelDefaults defaults;
    return defaults;
}

TCardel MakeCardel(const Point3& p, float width, float height, int matID, CardelRandom& rng) {
    TCardel c;
    c.pos = p;
    c.rotation = TCardel::kDefaultRotation;
    c.width = width;
    c.height = height;
    c.matID = matID;
    c.seed = float(rng.Next());
    return c;
}
