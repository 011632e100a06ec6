#pragma once
#include "INode.h"
#include "IPoint2.h"
#include "ParamBlock2.h"

class CommandMode;
class EventUser;
class HitByNameDlgCallback;
class PickModeCallback;
class PickNodeCallback;
class INode;
class Object;
class ViewExp;

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

// Application IDs GetAppID answers.
constexpr DWORD kAPP_MAX = 1;
constexpr DWORD kAPP_VIZR = 2;

// Flags of RedrawViews.
constexpr DWORD REDRAW_BEGIN = 1;
constexpr DWORD REDRAW_INTERACTIVE = 2;
constexpr DWORD REDRAW_END = 4;
constexpr DWORD REDRAW_NORMAL = 8;

// The host's core interface: time, the scene, prompts, progress, redraws
// and the command panel's rollups. Plug-ins reach it through
// GetCOREInterface() or the interface handed to BeginEditParams.
class HOST_API Interface {
public:
    virtual ~Interface() = default;

    // Time.
    virtual TimeValue GetTime() = 0;
    virtual void SetTime(TimeValue t, BOOL redraw = TRUE) = 0;
    virtual Interval GetAnimRange() = 0;
    virtual void SetAnimRange(Interval range) = 0;
    // Whether changes made now become keys (the animate button).
    virtual BOOL GetAnimateButtonState() = 0;
    virtual void SetAnimateButtonState(BOOL onOff) = 0;

    virtual DWORD GetAppID() = 0;
    virtual HWND GetMAXHWnd() = 0;

    // The status line: a stack of prompts and one temporary prompt shown
    // for a while.
    virtual void PushPrompt(const TCHAR* s) = 0;
    virtual void PopPrompt() = 0;
    virtual void ReplacePrompt(const TCHAR* s) = 0;
    virtual void DisplayTempPrompt(const TCHAR* s, int msec = 1000) = 0;
    virtual void RemoveTempPrompt() = 0;

    // The progress display. fn is called once with arg (may be null); the
    // work reports through ProgressUpdate and polls GetCancel.
    virtual BOOL ProgressStart(const TCHAR* title, BOOL dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) = 0;
    virtual void ProgressUpdate(int pct, BOOL showPct = TRUE, const TCHAR* title = nullptr) = 0;
    virtual void ProgressEnd() = 0;
    virtual BOOL GetCancel() = 0;
    virtual void SetCancel(BOOL sw) = 0;

    // Viewport redraws (counted; the headless host draws on demand).
    virtual void RedrawViews(TimeValue t, DWORD vpFlags = REDRAW_NORMAL, ReferenceTarget* change = nullptr) = 0;
    virtual void ForceCompleteRedraw(BOOL doDisabled = TRUE) = 0;

    // Viewports: the active one, borrowed until ReleaseViewport.
    virtual ViewExp* GetActiveViewport() = 0;
    virtual void ReleaseViewport(ViewExp* vpt) = 0;

    // The scene.
    virtual INode* GetRootNode() = 0;
    // A new node under the root holding obj, named from obj's node base name.
    virtual INode* CreateObjectNode(Object* obj) = 0;
    // A new instance of a class of the class directory, or null.
    virtual void* CreateInstance(SClass_ID superID, Class_ID classID) = 0;
    virtual void DeleteNode(INode* node, BOOL redraw = TRUE, BOOL overrideSlaves = FALSE) = 0;
    // Makes the name unique among the scene's nodes by numbering it.
    virtual void MakeNameUnique(MSTR& name) = 0;
    virtual INode* GetINodeByName(const TCHAR* name) = 0;
    // The node of a handle (INode::GetHandle), or null. Cheap enough to be
    // asked for every shading sample, from any rendering thread.
    virtual INode* GetINodeByHandle(ULONG handle) = 0;

    // Rollups of the command panel.
    virtual HWND AddRollupPage(HINSTANCE hInst, int dialogID, DLGPROC dlgProc, const TCHAR* title,
                               LPARAM param = 0, DWORD flags = 0, int category = ROLLUP_CAT_STANDARD) = 0;
    virtual void DeleteRollupPage(HWND hRollup) = 0;
    // Passes mouse messages of a rollup on to the panel (dragging it).
    virtual void RollupMouseMessage(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // ---- Editing in the viewports (CommandMode.h)
    // The viewport of a mouse procedure's window (null for another window),
    // borrowed until ReleaseViewport; making it the active one.
    virtual ViewExp* GetViewport(HWND hwnd);
    virtual void SetActiveViewport(HWND hwnd);
    // The stack of command modes; the top one gets the mouse. Setting a mode
    // replaces the top; the standard modes (CID_OBJMOVE, ...) are the host's
    // own, or at a sub-object level the transform modes the edited object
    // handed over. A mode deleted by its owner leaves the stack first
    // (DeleteMode).
    virtual void PushCommandMode(CommandMode* m);
    virtual void SetCommandMode(CommandMode* m);
    virtual void PopCommandMode();
    virtual CommandMode* GetCommandMode();
    virtual void SetStdCommandMode(int cid);
    virtual void PushStdCommandMode(int cid);
    virtual void DeleteMode(CommandMode* m);
    virtual int GetCommandStackSize();
    virtual CommandMode* GetCommandStackEntry(int entry);
    // The sub-object level of the object open in the modify panel (0: the object itself).
    virtual int GetSubObjectLevel();
    virtual void SetSubObjectLevel(int level);
    // Who hears the Delete key instead of the host deleting the selected nodes.
    virtual void RegisterDeleteUser(EventUser* user);
    virtual void UnRegisterDeleteUser(EventUser* user);
    // A system cursor (SYSCUR_SELECT, ...), for SetCursor.
    virtual HCURSOR GetSysCursor(int id);

    // ---- Picking nodes (PickMode.h) and choosing them by name (HitByName.h)
    // Makes pc the current mode of the views (ending the one before): clicks
    // pick nodes until pc answers TRUE to Pick or RightClick, or another
    // mode takes over. ClearPickMode ends it (nothing when none is active).
    virtual void SetPickMode(PickModeCallback* pc);
    virtual void ClearPickMode();
    // The nearest visible node under pt in the view of hWnd that filter
    // accepts (every node without one), or null; the view remembers it as
    // its closest hit (ViewExp::GetClosestHit).
    virtual INode* PickNode(HWND hWnd, IPoint2 pt, PickNodeCallback* filter = nullptr);
    // The select-by-name dialog; TRUE when the user pressed its button (the
    // chosen nodes then went to cb->proc, in the order they were chosen).
    virtual BOOL DoHitByNameDialog(HitByNameDlgCallback* cb);
    // The selected nodes, in the order they were selected.
    virtual int GetSelNodeCount();
    virtual INode* GetSelNode(int i);
    virtual void GetSelNodeTab(INodeTab& nodes);
};

HOST_API Interface* GetCOREInterface();
