#pragma once
#include "ClassDesc.h"
#include "StringTable.h"
#include "UtilityObj.h"

// The descriptor of a utility class: public, named and filed under its
// category from its library's string table, and making nothing new: Create
// answers the class's one process-wide instance, which `instance` gives.
class UtilityClassDesc : public ClassDesc2 {
public:
    UtilityClassDesc(StringTable& strings, int nameString, int categoryString, Class_ID id, const char* internalName,
                     UtilityObj& (*instance)())
        : strings_(strings), name_(nameString), category_(categoryString), id_(id), internal_(internalName),
          instance_(instance) {}

    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return static_cast<Animatable*>(&instance_()); }
    const TCHAR* ClassName() override { return strings_.Get(name_); }
    SClass_ID SuperClassID() override { return UTILITY_CLASS_ID; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return strings_.Get(category_); }
    const TCHAR* InternalName() override { return internal_; }
    HINSTANCE HInstance() override { return strings_.Module(); }

private:
    StringTable& strings_;
    int name_, category_;
    Class_ID id_;
    const char* internal_;
    UtilityObj& (*instance_)();
};
