#pragma once
#include "shared/host/Reference.h"
#include <string>

namespace host {
// What the numbered references of one of the host's own classes may hold.
// A scene file names every reference's target by number; before the loader
// connects one it asks the maker, so that a damaged file cannot hand a node
// a parameter block for its object or a controller for its material. A
// plug-in class tells the same through its parameter block descriptors
// (the blocks' references and the owner's references of their parameters).
class ReferenceSlotRules {
public:
    virtual ~ReferenceSlotRules() = default;
    // Whether reference `i` may hold `target`; else false, and `accepts`
    // says what the reference takes ("a material").
    virtual bool AcceptsReference(int i, ReferenceTarget* target, std::string& accepts) = 0;
};

// Whether `target` is a T of super class `super` (0: any); `accepts` names
// what is wanted, for the message when it is not.
template <class T>
bool IsA(ReferenceTarget* target, SClass_ID super, const char* what, std::string& accepts) {
    accepts = what;
    return dynamic_cast<T*>(target) && (!super || target->SuperClassID() == super);
}
}  // namespace host
