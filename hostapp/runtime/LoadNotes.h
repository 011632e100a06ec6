#pragma once
#include <string>
#include <utility>
#include <vector>

namespace host {
// What one of the host's own classes took other than its file said while
// it read its data: a value brought into its parameter's range, a key at a
// time the host does not hold. The scene loader reports each as a warning
// naming the file and the object's place in it.
class LoadNotes {
public:
    virtual ~LoadNotes() = default;
    void Note(std::string what) { notes_.push_back(std::move(what)); }
    std::vector<std::string> TakeNotes() { return std::exchange(notes_, {}); }

private:
    std::vector<std::string> notes_;
};
}  // namespace host
