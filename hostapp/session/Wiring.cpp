// The one place where the parts of the host are connected, in order. A part
// never installs itself: what is not listed here is not wired.
#include "Wiring.h"
#include "hostapp/editing/EditingService.h"
#include "hostapp/mray/MrayRenderer.h"
#include "hostapp/render/RenderEnvironment.h"
#include "hostapp/render/ShadowMapRecords.h"
#include "hostapp/scene/Scene.h"
#include "hostapp/ui/Panel.h"
#include "hostapp/views/ViewService.h"

namespace host {
void WireParts() {
    // scene/: the nodes the core interface creates, finds and deletes (CoreScene).
    InstallSceneServices();
    // views/: the active view and the views by window (CoreViews); a reset
    // puts every view home before the nodes they look through go.
    InstallViewServices();
    // render/: a reset forgets the render environment; a reset, a scene
    // loaded or a light deleted drops the shadow maps kept for scripts.
    InstallRenderEnvironmentHandlers();
    InstallShadowMapRecordHandlers();
    // mray/: the shader renderer, "mental ray" among the renderers of RenderWith.
    mray::InstallShaderRenderer();
    // editing/: command modes, picking, the selection, the sub-object level
    // and the Delete key (CoreEditing). Before the panel: at a reset the pick
    // mode ends while the rollups its callback works for still stand.
    InstallEditingServices();
    // ui/: the rollups (CorePanel); a reset closes the object edited and the
    // open utility.
    InstallPanelServices();
}
}  // namespace host
