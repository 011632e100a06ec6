#pragma once
#include "FunctionPublishing.h"

class ClassDesc;

inline constexpr Interface_ID IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID{0x5537445B, 0x70A97E02};

// What a material or map class says about the renderers it works with. The
// class's descriptor derives from it as well and so registers it for its
// class; the host finds it with
// ClassDesc::GetInterface(IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID).
// The registered name keeps the host's historical spelling.
class HOST_API IMtlRender_Compatibility_MtlBase : public FPInterfaceDesc {
public:
    explicit IMtlRender_Compatibility_MtlBase(ClassDesc* cd)
        : FPInterfaceDesc(IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID, "IMtlRender_Compability_MtlBase", cd,
                          FP_STATIC, {}) {}
    // Whether the class renders properly with the renderer of that class.
    virtual bool IsCompatibleWithRenderer(ClassDesc& rendererClassDesc) = 0;
    // An icon of the class's own for the material browser; false leaves the
    // host's default icon.
    virtual bool GetCustomMtlBrowserIcon(HIMAGELIST& /*imageList*/, int& /*inactiveIndex*/, int& /*activeIndex*/,
                                         int& /*disabledIndex*/) {
        return false;
    }
};
