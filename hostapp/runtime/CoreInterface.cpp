/*
 * Answers the core interface for the rest of the host and its plug-ins. One object, made on first
 * use by Core(), holds the time, the animation range, the application ID and the progress state;
 * calls about nodes, views and rollups go to whichever sides have been installed, and give null or
 * do nothing without them. Prompts, progress and messages end up in the record behind Status().
 * ResetCoreInterface puts the object and the record back to their starting values but leaves the
 * installed sides in place.
 */
#include "CoreInterface.h"
#include "ClassDirectory.h"
#include "CoreServices.h"
#include "Cursors.h"
#include "NodeHandles.h"
#include "TerminalProgress.h"
#include "shared/host/Notify.h"
#include "shared/host/Object.h"
#include <algorithm>
#include <cstdio>
#include <memory>

namespace host {
namespace {
// The scene, the views and the panel, once their parts have installed themselves.
constinit CoreScene* gScene = nullptr;
constinit CoreViews* gViews = nullptr;
constinit CorePanel* gPanel = nullptr;

class CoreInterfaceImpl : public Interface {
public:
    TimeValue GetTime() override { return time_; }
    void SetTime(TimeValue t, BOOL) override {
        // Setting the time already held sends no notification. Otherwise the new time is stored
        // before the broadcast, so a listener that calls GetTime gets the new value.
        if (t == time_) return;
        time_ = t;
        BroadcastNotification(NOTIFY_TIME_CHANGED);
    }
    Interval GetAnimRange() override { return range_; }
    void SetAnimRange(Interval r) override { range_ = r; }
    BOOL GetAnimateButtonState() override { return animate_; }
    void SetAnimateButtonState(BOOL on) override { animate_ = on != 0; }
    DWORD GetAppID() override { return appID_; }
    HWND GetMAXHWnd() override { return nullptr; }

    void PushPrompt(const TCHAR* s) override { Status().prompts.push_back(s ? s : ""); }
    void PopPrompt() override {
        if (!Status().prompts.empty()) Status().prompts.pop_back();
    }
    void ReplacePrompt(const TCHAR* s) override {
        // With an empty stack there is no back() to write to, so an empty prompt goes in first and
        // the call acts as a push.
        if (Status().prompts.empty()) Status().prompts.emplace_back();
        Status().prompts.back() = s ? s : "";
    }
    void DisplayTempPrompt(const TCHAR* s, int msec) override {
        Status().tempPrompts.push_back(s ? s : "");
        // Pushed together with the text above, so the same index in both lists belongs to the same
        // prompt.
        Status().tempPromptTimes.push_back(msec);
        std::fprintf(stderr, "%s\n", s ? s : "");
    }
    void RemoveTempPrompt() override {}

    BOOL ProgressStart(const TCHAR* title, BOOL, LPTHREAD_START_ROUTINE fn, LPVOID arg) override {
        Status().progressTitles.push_back(title ? title : "");
        Status().lastProgress = 0;
        // Cancel flag and update count start afresh, so a cancel from an earlier run does not stop
        // this one.
        cancel_ = false;
        updates_ = 0;
        line_ = std::make_unique<TerminalProgress>(title ? title : "", lineDelay_);
        // The function runs here on the caller's thread and finishes before ProgressStart returns;
        // its result is dropped. The display stays up until ProgressEnd.
        if (fn) fn(arg);
        return TRUE;
    }
    void ProgressUpdate(int pct, BOOL, const TCHAR* title) override {
        // The record keeps the percent as given, while the terminal line gets it clamped: 130 is
        // recorded as 130 and drawn as 100.
        Status().lastProgress = pct;
        if (title) Status().progressTitles.push_back(title);
        if (line_) {
            if (title) line_->SetTitle(title);
            line_->Update(std::clamp(pct, 0, 100), 100);
        }
        ++updates_;
        // Counted after this update: with a limit of 3 the first two updates leave the flag alone
        // and the third sets it. A limit of 0 also cancels at the first update.
        if (cancelAfter_ >= 0 && updates_ >= cancelAfter_) cancel_ = true;
    }
    void ProgressEnd() override {
        // Only the percent and the line are cleared; cancel_ stays, so a caller can still ask
        // GetCancel after the end.
        Status().lastProgress = -1;
        line_.reset();
    }
    BOOL GetCancel() override { return cancel_; }
    void SetCancel(BOOL sw) override { cancel_ = sw != 0; }

    void RedrawViews(TimeValue, DWORD, ReferenceTarget*) override { ++Status().redraws; }
    void ForceCompleteRedraw(BOOL) override { ++Status().redraws; }

    INode* GetRootNode() override { return gScene ? gScene->RootNode() : nullptr; }
    INode* CreateObjectNode(Object* obj) override { return gScene ? gScene->CreateObjectNode(obj) : nullptr; }
    void* CreateInstance(SClass_ID superID, Class_ID classID) override {
        ClassDesc* cd = FindClass(superID, classID);
        if (!cd) return nullptr;
        void* p = cd->Create(FALSE);
        // Create hands back a void pointer, which is read here as an Animatable, so a class's
        // Create must return its object as one. Only reference targets are tracked, and only with
        // a scene installed; the caller gets the same pointer either way.
        if (auto* a = static_cast<Animatable*>(p))
            if (auto* t = dynamic_cast<ReferenceTarget*>(a); t && gScene) gScene->TrackCreated(t);
        return p;
    }
    void DeleteNode(INode* node, BOOL, BOOL) override {
        if (gScene) gScene->DeleteNode(node);
    }
    void MakeNameUnique(MSTR& name) override {
        if (gScene) gScene->MakeNameUnique(name);
    }
    // A null name is turned away before it would be made into a std::string, which must not be
    // built from null.
    INode* GetINodeByName(const TCHAR* name) override { return name && gScene ? gScene->FindNode(name) : nullptr; }
    // Looks the handle up directly, so this needs no installed scene.
    INode* GetINodeByHandle(ULONG handle) override { return NodeByHandle(handle); }

    HWND AddRollupPage(HINSTANCE hInst, int dialogID, DLGPROC proc, const TCHAR* title, LPARAM param, DWORD flags,
                       int category) override {
        return gPanel ? gPanel->AddRollup(hInst, dialogID, proc, title, param, flags, category) : nullptr;
    }
    void DeleteRollupPage(HWND h) override {
        if (gPanel) gPanel->DeleteRollup(h);
    }
    void RollupMouseMessage(HWND, UINT, WPARAM, LPARAM) override {}

    ViewExp* GetActiveViewport() override { return gViews ? gViews->ActiveView() : nullptr; }
    void ReleaseViewport(ViewExp*) override {}

    // Repeats the members' initial values, so a change to one must be made in both places. The
    // time is set directly, without NOTIFY_TIME_CHANGED.
    void Reset() {
        time_ = 0;
        range_ = Interval(0, 100 * kDefaultTicksPerFrame);
        animate_ = false;
        cancel_ = false;
        cancelAfter_ = -1;
        updates_ = 0;
        appID_ = kAPP_MAX;
        line_.reset();
        lineDelay_ = 1.0;
    }

    // These three are public because the free functions below set them through Core().
    int cancelAfter_ = -1;
    double lineDelay_ = 1.0;
    DWORD appID_ = kAPP_MAX;

private:
    TimeValue time_ = 0;
    Interval range_{0, 100 * kDefaultTicksPerFrame};
    bool animate_ = false;
    bool cancel_ = false;
    int updates_ = 0;
    std::unique_ptr<TerminalProgress> line_;
};

CoreInterfaceImpl& Core() {
    // Never deleted, so code that runs during static destruction can still use it.
    static auto* c = new CoreInterfaceImpl;
    return *c;
}
}  // namespace

StatusRecord& Status() {
    static auto* s = new StatusRecord;
    return *s;
}

// The three sides are borrowed, not owned; each must outlive its use here or be replaced by null.
void InstallCoreScene(CoreScene* scene) { gScene = scene; }
void InstallCoreViews(CoreViews* views) { gViews = views; }
void InstallCorePanel(CorePanel* panel) { gPanel = panel; }

void CancelProgressAfter(int updates) { Core().cancelAfter_ = updates; }
void SetAppID(DWORD id) { Core().appID_ = id; }
void SetProgressLineDelay(double seconds) { Core().lineDelay_ = seconds; }
double ProgressLineDelay() { return Core().lineDelay_; }

namespace {
// Keeps and prints a message unless the same one was kept before.
void KeepOnce(std::vector<std::string>& kept, const std::string& message) {
    // Compares whole messages, so two that differ in a single number are both kept.
    if (std::find(kept.begin(), kept.end(), message) != kept.end()) return;
    kept.push_back(message);
    std::fprintf(stderr, "%s\n", message.c_str());
}
}  // namespace

// The same file is often named by several objects (a picture as colour and
// as cut-out) and read again by every render, and a script's loop sets the
// same value again and again: one line says it.
void ReportError(const std::string& message) { KeepOnce(Status().errors, message); }
void ReportWarning(const std::string& message) { KeepOnce(Status().warnings, message); }

void ResetCoreInterface() {
    Core().Reset();
    // Assigns into the same record, so a reference from Status() stays good, but iterators into
    // its lists do not. Emptying the lists also lets earlier messages be reported again.
    Status() = StatusRecord{};
    ResetCursor();
}
}  // namespace host

Interface* GetCOREInterface() { return &host::Core(); }

ViewExp* Interface::GetViewport(HWND hwnd) { return host::gViews ? host::gViews->ViewOfWindow(hwnd) : nullptr; }
void Interface::SetActiveViewport(HWND hwnd) {
    if (host::gViews) host::gViews->ActivateView(hwnd);
}
