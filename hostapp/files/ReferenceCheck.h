#pragma once
#include <string>

class ClassDesc;
class ReferenceMaker;
class ReferenceTarget;

namespace host {
// Whether reference `i` of `maker`, an object of class `cd`, may hold
// `target`: what the host's own classes say of their references, and for
// other classes what their parameter block descriptors say (a block's
// reference holds that block, an owner's reference of a parameter holds
// what the parameter takes). A reference no descriptor speaks of is left
// to the class, which finds out itself what it was given. Else false, and
// `accepts` says what the reference takes.
bool ReferenceFits(ReferenceMaker* maker, ClassDesc* cd, int i, ReferenceTarget* target, std::string& accepts);
}  // namespace host
