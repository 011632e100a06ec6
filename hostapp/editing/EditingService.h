#pragma once

namespace host {
// Makes the editing part what the core interface's calls for command
// modes, picking, the selection, the sub-object level and the Delete key
// reach (CoreEditing), and installs the handlers through which a reset or
// a deleted node ends a pick, the dialogs' answers and the selection (in
// that order) and a new scene starts in the select mode; at start-up.
void InstallEditingServices();
}  // namespace host
