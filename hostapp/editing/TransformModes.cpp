// The transform modes the host makes for objects' sub-objects
// (MoveModBoxCMode and its family): each drives a TransformMouse on the
// object that made it.
#include "TransformMouse.h"
#include "shared/host/Interface.h"

namespace {
host::Transform KindOf(int commandClass) {
    switch (commandClass) {
    case MOVE_COMMAND: return host::Transform::Move;
    case ROTATE_COMMAND: return host::Transform::Rotate;
    case SCALE_COMMAND: return host::Transform::NUScale;
    case USCALE_COMMAND: return host::Transform::UScale;
    case SQUASH_COMMAND: return host::Transform::Squash;
    default: return host::Transform::Select;
    }
}
}  // namespace

TransformModBoxCMode::TransformModBoxCMode(BaseObject* obj, IObjParam*, int commandClass, int id)
    : class_(commandClass), id_(id), proc_(std::make_unique<host::TransformMouse>(obj, KindOf(commandClass))) {}

// A mode its owner forgot to take off the stack leaves it now.
TransformModBoxCMode::~TransformModBoxCMode() { GetCOREInterface()->DeleteMode(this); }

MouseCallBack* TransformModBoxCMode::MouseProc(int* numPoints) {
    *numPoints = 2;
    return proc_.get();
}

void TransformModBoxCMode::EnterMode() {
    Interface* ip = GetCOREInterface();
    SetCursor(ip->GetSysCursor(host::CursorOf(KindOf(class_))));
}

void TransformModBoxCMode::ExitMode() {}
