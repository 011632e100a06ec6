#pragma once
#include "shared/host/CommandMode.h"
#include <string>

class BaseObject;

namespace host {
// The modify panel's sub-object level of the object open in the command
// panel (0: the object itself). Changing it asks the object to
// ActivateSubobjSel, which hands over the object's transform modes; the
// standard mode in use then becomes the object's mode of the same kind. A
// level opened on one object closes when the panel turns to another.
int SubObjectLevel();
// Refused (false, with a message) when no object is open or the object has
// no such level.
bool SetSubObjectLevel(int level, std::string& error);
// The object the level is open on (null at level 0).
BaseObject* LevelObject();
// The transform modes the object handed over (all null at level 0).
const XFormModes& LevelModes();
// A mode being deleted is no longer the level's.
void ForgetLevelMode(CommandMode* m);

// The Delete key: the registered users hear it (an object at a sub-object
// level deletes its selected sub-objects); without one the selected nodes
// are deleted.
void RegisterDeleteUser(EventUser* u);
void UnRegisterDeleteUser(EventUser* u);
void PressDelete();
}  // namespace host
