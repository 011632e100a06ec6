#pragma once
#include "shared/host/ClassDesc.h"
#include <string>
#include <vector>

class FPInterfaceDesc;
class ParamBlockDesc2;

// Every class the host knows, from plug-in libraries and built in, with
// the library it came from.
namespace host {
struct ClassEntry {
    ClassDesc* desc;
    std::string library; // path of the plug-in library, "" for built-in classes
};

void RegisterClass(ClassDesc* desc, const std::string& library);
const std::vector<ClassEntry>& Classes();
ClassDesc* FindClass(SClass_ID super, Class_ID id);
// By class name or internal name; exact spelling first, then ignoring case.
ClassDesc* FindClassByName(const std::string& name);
// What a user calls the objects of a super class, for messages: "shapes",
// "a shape"; "objects of super class 0x1234" for one the host has no word for.
std::string SuperClassName(SClass_ID super, bool plural);
// Forgets every class (for a host shut down within one process).
void ClearClasses();

// The descriptors of parameter blocks and published interfaces, registered
// by their static constructors.
std::vector<ParamBlockDesc2*>& ParamBlockDescs();
std::vector<FPInterfaceDesc*>& InterfaceDescs();
}  // namespace host
