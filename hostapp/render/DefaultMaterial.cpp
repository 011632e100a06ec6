/*
 * Creates the material on the first call that finds its class and returns that same one
 * afterwards; a failed attempt is repeated on the next call.
 */
#include "DefaultMaterial.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "shared/ClassIds.h"
#include "shared/host/Mtl.h"

namespace host {
Mtl* DefaultMaterial() {
    static Mtl* mtl = nullptr;
    if (!mtl) {
        ClassDesc* cd = FindClass(MATERIAL_CLASS_ID, STANDARD_MATERIAL_CLASS_ID);
        mtl = cd ? static_cast<Mtl*>(cd->Create(FALSE)) : nullptr;
        if (mtl) mtl->SetAFlag(A_LOCK_TARGET);
    }
    return mtl;
}
}  // namespace host
