#pragma once
#include "shared/host/Interface.h"
#include <string>

class INode;
class Object;
class ReferenceTarget;
class ViewExp;

namespace host {
// The core interface fronts three parts of the host that stand above the
// runtime: the scene (its nodes), the views and the command panel. Each of
// them installs its side here at start-up (session/Wiring.cpp), so the
// runtime reaches them through these interfaces and never includes them.
// Until a side is installed the core interface answers as a host without it
// would: no nodes, no views, no rollups.
class CoreScene {
public:
    virtual ~CoreScene() = default;
    virtual INode* RootNode() = 0;
    virtual INode* CreateObjectNode(Object* obj) = 0;
    virtual void DeleteNode(INode* node) = 0;
    virtual void MakeNameUnique(std::string& name) = 0;
    virtual INode* FindNode(const std::string& name) = 0;
    // An object made by CreateInstance, for a reset to delete when nothing took it up.
    virtual void TrackCreated(ReferenceTarget* t) = 0;
};

class CoreViews {
public:
    virtual ~CoreViews() = default;
    virtual ViewExp* ActiveView() = 0;
    // The view whose window this is, or null.
    virtual ViewExp* ViewOfWindow(HWND hwnd) = 0;
    virtual void ActivateView(HWND hwnd) = 0;
};

class CorePanel {
public:
    virtual ~CorePanel() = default;
    virtual HWND AddRollup(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                           int category) = 0;
    virtual void DeleteRollup(HWND rollup) = 0;
};

void InstallCoreScene(CoreScene* scene);
void InstallCoreViews(CoreViews* views);
void InstallCorePanel(CorePanel* panel);
}  // namespace host
