#pragma once
#include "WinTypes.h"

// Broadcast notifications of the host: handlers registered for a code are
// called with the parameter the host hands them and the call's own info.
struct NotifyInfo {
    int intcode = 0;
    void* callParam = nullptr;
};
using NOTIFYPROC = void (*)(void* param, NotifyInfo* info);

constexpr int NOTIFY_UNITS_CHANGE = 0x00000001;
constexpr int NOTIFY_TIMEUNITS_CHANGE = 0x00000002;
constexpr int NOTIFY_VIEWPORT_CHANGE = 0x00000003;
constexpr int NOTIFY_SYSTEM_PRE_RESET = 0x00000004;
constexpr int NOTIFY_SYSTEM_POST_RESET = 0x00000005;
constexpr int NOTIFY_FILE_PRE_OPEN = 0x00000007;
constexpr int NOTIFY_FILE_POST_OPEN = 0x00000008;
constexpr int NOTIFY_FILE_PRE_SAVE = 0x00000009;
constexpr int NOTIFY_FILE_POST_SAVE = 0x0000000A;
constexpr int NOTIFY_SELECTIONSET_CHANGED = 0x0000000B;
constexpr int NOTIFY_PRE_RENDER = 0x0000000D;
constexpr int NOTIFY_POST_RENDER = 0x0000000E;
constexpr int NOTIFY_TIME_CHANGED = 0x00000010;
constexpr int NOTIFY_SCENE_ADDED_NODE = 0x00000011;
constexpr int NOTIFY_SCENE_PRE_DELETED_NODE = 0x00000012;
constexpr int NOTIFY_SYSTEM_SHUTDOWN = 0x00000013;
constexpr int NOTIFY_POST_UNDO = 0x00000014;
constexpr int NOTIFY_POST_REDO = 0x00000015;

// Answers whether the handler was added; the same (proc, param, code) is
// registered once.
HOST_API int RegisterNotification(NOTIFYPROC proc, void* param, int code);
HOST_API int UnRegisterNotification(NOTIFYPROC proc, void* param, int code);
// Removes the handler from every code it was registered for.
HOST_API int UnRegisterNotification(NOTIFYPROC proc, void* param);
HOST_API void BroadcastNotification(int code, void* callParam = nullptr);
