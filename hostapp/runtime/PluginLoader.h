#pragma once
#include <string>
#include <vector>

namespace host {
struct LoadedLibrary {
    std::string path;
    void* handle;
    std::string description;
    int classes;
};

// Loads every *.dlo, *.dlu and *.dlm of the folder (in name order) through
// its entry points and registers its classes. A library that cannot be
// opened or lacks an entry point is reported on stderr with its path and
// the reason and skipped. Answers how many libraries loaded.
int LoadPluginFolder(const std::string& folder);
const std::vector<LoadedLibrary>& LoadedLibraries();
// Tells every library that the process detaches (DllMain) and forgets them;
// the code stays mapped so that nothing left behind points into nowhere.
void DetachPlugins();
}  // namespace host
