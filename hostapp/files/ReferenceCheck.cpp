/*
 * Settles whether a reference may be connected in three steps: a maker with rules of its own
 * decides outright, otherwise the class's parameter block descriptors are searched in order, and
 * what neither covers is accepted.
 */
#include "ReferenceCheck.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/runtime/ReferenceSlotRules.h"
#include "shared/host/ClassDesc.h"
#include "shared/host/ParamBlock2.h"

namespace host {
bool ReferenceFits(ReferenceMaker* maker, ClassDesc* cd, int i, ReferenceTarget* target, std::string& accepts) {
    if (auto* rules = dynamic_cast<ReferenceSlotRules*>(maker)) return rules->AcceptsReference(i, target, accepts);
    auto* cd2 = dynamic_cast<ClassDesc2*>(cd);
    if (!cd2) return true;
    for (int b = 0, n = cd2->NumParamBlockDescs(); b < n; ++b) {
        ParamBlockDesc2* pbd = cd2->GetParamBlockDesc(b);
        if (!pbd) continue;
        if (pbd->ref_no == i) {
            accepts = std::string("its parameter block \"") + (pbd->int_name ? pbd->int_name : "") + "\"";
            auto* pb = dynamic_cast<IParamBlock2*>(target);
            // A null target fails here too, and a block passes only with this very descriptor,
            // compared by address.
            return pb && pb->GetDesc() == pbd;
        }
        for (const ParamDef& d : pbd->paramdefs)
            if ((d.flags & P_OWNERS_REF) && d.refno == i) return RefParamAccepts(d, target, accepts);
    }
    return true;
}
}  // namespace host
