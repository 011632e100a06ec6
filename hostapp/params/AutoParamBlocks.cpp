// Blocks a class descriptor builds into a new object by itself: every block
// descriptor of the class flagged P_AUTO_CONSTRUCT, in the owner's reference
// the descriptor names.
#include "ParamBlock.h"
#include "shared/host/Assert.h"

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    for (int i = 0, n = NumParamBlockDescs(); i < n; ++i) {
        ParamBlockDesc2* pbd = GetParamBlockDesc(i);
        if (!(pbd->flags & P_AUTO_CONSTRUCT)) continue;
        IParamBlock2* pb = host::CreateParamBlock(pbd, owner);
        if (pbd->ref_no < 0 || owner->ReplaceReference(pbd->ref_no, pb) != REF_SUCCEED) {
            DbgAssert(!"automatic parameter block has no reference slot in its owner");
            pb->DeleteThis();
        }
    }
}
