#pragma once
#include "shared/host/ShadowType.h"

class IParamMap2;
class UmbrexType;

// The Umbrex rollout in a light's panel: the block's parameter map, its
// title completed with the library's version. Lives while the light's
// shadow rollout is shown; the light deletes it.
class UmbrexParamDlg : public ShadowParamDlg {
public:
    UmbrexParamDlg(UmbrexType* type, Interface* ip);
    // Destroys the parameter map and tells the type the rollout is gone.
    void DeleteThis() override;
    // The type is going first: the rollout no longer tells it anything.
    void TypeDeleted() { type_ = nullptr; }
    IParamMap2* Map() { return map_; }

private:
    ~UmbrexParamDlg() override = default;

    UmbrexType* type_;
    IParamMap2* map_ = nullptr;
};
