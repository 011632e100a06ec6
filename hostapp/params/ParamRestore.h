#pragma once
#include "ParamBlockImpl.h"
#include "shared/host/Hold.h"

namespace host {
// Undo record of one parameter: its whole state (constant and keys, or the
// reference it holds) before the change, and after it once undone.
class ParamRestore : public RestoreObj {
public:
    ParamRestore(ParamBlock2Impl* pb, int index, int tab);
    void Restore(int isUndo) override;
    void Redo() override;
    MSTR Description() override { return "Parameter change"; }

private:
    // The entry as it stands, with a value the owner holds read from the owner.
    ParamEntry Current(const ParamEntry& e) const;

    ParamBlock2Impl* pb_;
    uint64_t serial_;
    int index_, tab_;
    ParamEntry undo_, redo_;
    bool haveRedo_ = false;
};
}  // namespace host
