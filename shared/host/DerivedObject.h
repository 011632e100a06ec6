#pragma once
#include "Modifier.h"
#include "Object.h"

// A modifier stack: a base object and the object-space modifiers applied to
// it. Modifier index 0 is the top of the stack (applied last).
class HOST_API IDerivedObject : public Object {
public:
    SClass_ID SuperClassID() override { return GEN_DERIVOB_CLASS_ID; }
    Class_ID ClassID() override { return derivObjClassID; }

    virtual void AddModifier(Modifier* mod, ModContext* mc = nullptr, int before = 0) = 0;
    virtual void DeleteModifier(int index = 0) = 0;
    virtual int NumModifiers() = 0;
    virtual Modifier* GetModifier(int index) = 0;
    virtual ModContext* GetModContext(int index) = 0;
    virtual Object* GetObjRef() = 0;
    virtual RefResult ReferenceObject(Object* obj) = 0;
};

// A new modifier stack over obj.
HOST_API IDerivedObject* CreateDerivedObject(Object* obj = nullptr);
