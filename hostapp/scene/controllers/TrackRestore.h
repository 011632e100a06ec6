#pragma once
#include "hostapp/params/KeyTrack.h"
#include "hostapp/runtime/Registry.h"
#include "shared/host/Hold.h"

namespace host {
template <typename V>
class KeyframeController;

// Undo record of a keyframe controller: its whole track before the change,
// and after it once undone.
template <typename V>
class TrackRestore : public RestoreObj {
public:
    explicit TrackRestore(KeyframeController<V>* c) : c_(c), serial_(c->HostSerial()), undo_(c->track_) {}
    void Restore(int isUndo) override {
        if (!IsAlive(c_, serial_)) return;
        if (isUndo) redo_ = c_->track_;
        c_->track_ = undo_;
        c_->Changed();
    }
    void Redo() override {
        if (!IsAlive(c_, serial_)) return;
        c_->track_ = redo_;
        c_->Changed();
    }

private:
    KeyframeController<V>* c_;
    uint64_t serial_;
    KeyTrack<V> undo_, redo_;
};
}  // namespace host
