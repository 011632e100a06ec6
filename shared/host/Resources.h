#pragma once
#include "WinTypes.h"
#include <vector>

// A plug-in's resources: its string table and its dialog templates, described
// as data and registered under the module handle the loader gave it (in
// DllMain). The host loads strings with LoadString and builds rollups from
// the templates.

struct StringResource {
    UINT id;
    const TCHAR* text;
};

// Kinds of dialog controls the headless panel knows.
enum ControlKind : int {
    CTL_STATIC = 0,   // a text or picture
    CTL_GROUP,        // a group box (its label heads the controls below it)
    CTL_BUTTON,       // a push button
    CTL_CHECKBOX,
    CTL_RADIO,
    CTL_EDIT,         // an edit field (the edit half of a spinner)
    CTL_SPINNER,      // the arrows of a spinner
    CTL_CHECKBUTTON,  // a custom button that stays pressed in
    CTL_COLORSWATCH,
    CTL_SLIDER,
    CTL_OWNERDRAW,    // an item its dialog procedure draws (WM_DRAWITEM)
};

struct DialogControl {
    int id;          // control ID (-1 for items nobody addresses)
    ControlKind kind;
    const TCHAR* text; // caption or label
};

struct DialogTemplate {
    int id;
    const TCHAR* title;
    std::vector<DialogControl> controls;
};

struct ModuleResources {
    std::vector<StringResource> strings;
    std::vector<DialogTemplate> dialogs;
};

// Registers (replaces) the resources of a module.
HOST_API void RegisterModuleResources(HINSTANCE module, const ModuleResources& res);
// The dialog template `id` of a module, or null.
HOST_API const DialogTemplate* FindDialogTemplate(HINSTANCE module, int id);
