#pragma once
#include "Assert.h"
#include "Resources.h"
#include <set>
#include <vector>

// A library's resources written class by class: each plug-in class keeps its
// own strings and dialog templates in a section of its own, and the library
// joins the sections into the one table it registers under its module handle.

// Dialog items that nobody addresses, and the two halves of a spinner.
inline DialogControl Label(const TCHAR* text) { return {-1, CTL_STATIC, text}; }
// A group box; its label heads the controls below it.
inline DialogControl Group(const TCHAR* text) { return {-1, CTL_GROUP, text}; }
inline DialogControl Edit(int id) { return {id, CTL_EDIT, ""}; }
inline DialogControl Spin(int id) { return {id, CTL_SPINNER, ""}; }
// An explanatory picture; the headless panel shows what it depicts.
inline DialogControl Picture(const TCHAR* depicts) { return {-1, CTL_OWNERDRAW, depicts}; }

// The sections one after the other. A string or dialog number that two
// sections both use would leave one of them unreachable: an internal error.
inline ModuleResources JoinResources(const std::vector<const ModuleResources*>& sections) {
    ModuleResources all;
    std::set<UINT> strings;
    std::set<int> dialogs;
    for (const ModuleResources* s : sections) {
        for (const StringResource& r : s->strings) {
            DbgAssert(strings.insert(r.id).second);
            all.strings.push_back(r);
        }
        for (const DialogTemplate& d : s->dialogs) {
            DbgAssert(dialogs.insert(d.id).second);
            all.dialogs.push_back(d);
        }
    }
    return all;
}
