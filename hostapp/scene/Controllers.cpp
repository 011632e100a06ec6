#include "Controllers.h"
#include "controllers/ControllerClassDesc.h"
#include "controllers/EulerController.h"
#include "controllers/PRSController.h"
#include "controllers/PositionController.h"
#include "controllers/ScaleController.h"

namespace host {
namespace {
ControllerClassDesc<PRSController> prsDesc("Position/Rotation/Scale", CTRL_MATRIX3_CLASS_ID, PRS_CLASS_ID);
ControllerClassDesc<PositionController> posDesc("Bezier Position", CTRL_POSITION_CLASS_ID, BEZIER_POSITION_CLASS_ID);
ControllerClassDesc<EulerController> eulerDesc("Euler XYZ", CTRL_ROTATION_CLASS_ID, EULER_XYZ_CLASS_ID);
ControllerClassDesc<ScaleController> scaleDesc("Bezier Scale", CTRL_SCALE_CLASS_ID, BEZIER_SCALE_CONTROL_CLASS_ID);
}  // namespace

Control* CreatePRSController() {
    auto* prs = new PRSController;
    prs->SetPositionController(new PositionController);
    prs->SetRotationController(new EulerController);
    prs->SetScaleController(new ScaleController);
    return prs;
}

std::vector<ClassDesc*> ControllerClassDescs() { return {&prsDesc, &posDesc, &eulerDesc, &scaleDesc}; }

bool GetEulerAngles(Control* rot, TimeValue t, Point3& angles) {
    auto* e = dynamic_cast<EulerController*>(rot);
    if (!e) return false;
    Interval iv;
    angles = e->ValueAt(t, iv);
    return true;
}

bool SetEulerAngles(Control* rot, TimeValue t, const Point3& angles, bool key) {
    auto* e = dynamic_cast<EulerController*>(rot);
    if (!e) return false;
    e->SetAt(t, angles, key);
    return true;
}

bool SetControllerKey(Control* c, TimeValue t, void* value) {
    if (auto* p = dynamic_cast<PositionController*>(c)) return p->SetAt(t, *static_cast<Point3*>(value), true), true;
    if (auto* e = dynamic_cast<EulerController*>(c)) return e->SetAt(t, *static_cast<Point3*>(value), true), true;
    if (auto* s = dynamic_cast<ScaleController*>(c))
        return s->SetScale(t, *static_cast<ScaleValue*>(value), true), true;
    return false;
}
}  // namespace host
