#pragma once
#include "shared/host/CommandMode.h"

class BaseObject;
class INode;
class ViewExp;

namespace host {
// What a transform mode does to what it drags.
enum class Transform { Move, Rotate, NUScale, UScale, Squash, Select };

// The mouse of the transform modes. A click picks, a drag over empty space
// picks with a box (Ctrl adds to the selection, Alt takes away, neither
// replaces it), and a drag that starts on the selection moves, turns or
// resizes it, one undo step a drag. With an object given and a sub-object
// level open, it works on the object's sub-objects (Shift clones them at the
// start of a drag); otherwise on the scene's nodes.
//
// A drag's steps: moving goes by the construction plane's points under the
// mouse; turning by a degree a pixel upwards (counter-clockwise about the
// plane's normal); resizing by one percent a pixel upwards.
class TransformMouse : public MouseCallBack {
public:
    TransformMouse(BaseObject* obj, Transform kind) : obj_(obj), kind_(kind) {}
    int proc(HWND hwnd, int msg, int point, int flags, IPoint2 m) override;
    Transform Kind() const { return kind_; }

private:
    enum class Drag { None, Selection, Box };
    BaseObject* Target() const;
    void Start(ViewExp* vpt, IPoint2 m, int flags);
    void Step(ViewExp* vpt, IPoint2 m);
    void Finish(ViewExp* vpt, IPoint2 m, int flags);
    void SelectUnder(ViewExp* vpt, IPoint2 m, int flags);
    void SelectInBox(ViewExp* vpt, IPoint2 a, IPoint2 b, int flags);
    // Applies the step from the last point to m.
    void Apply(ViewExp* vpt, IPoint2 m);

    BaseObject* obj_;
    Transform kind_;
    Drag drag_ = Drag::None;
    BaseObject* target_ = nullptr;  // what this drag works on (null: nodes)
    IPoint2 start_, last_;
    float scale_ = 1;  // the total scale of the drag so far
    bool cloned_ = false;
};

// The host's cursor for a transform.
int CursorOf(Transform kind);
}  // namespace host
