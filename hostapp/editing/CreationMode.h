#pragma once
#include <string>

class ClassDesc;

namespace host {
// The creation panel: picking a class makes a new object of it, opens it in
// the panel (BeginEditParams with BEGIN_EDIT_CREATE) and makes the host's
// creation mode current. A click in a view then makes a node for the object
// and runs the object's creation callback, which places the node (its matrix
// is relative to the view's construction plane) until it stops; the next
// click creates another object of the class. Classes without a creation
// callback are refused with a message.
bool StartCreation(ClassDesc* cd, std::string& error);
// The class the creation mode makes, while it is the current mode (else null).
ClassDesc* CreationClass();
}  // namespace host
