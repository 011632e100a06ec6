#pragma once
#include "shared/host/ClassDesc.h"

namespace host {
// The class descriptor of one of the host's controllers T: public, in the
// "Controllers" category, making a T.
template <typename T>
class ControllerClassDesc : public ClassDesc2 {
public:
    ControllerClassDesc(const char* name, SClass_ID super, Class_ID id) : name_(name), super_(super), id_(id) {}
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return new T; }
    const TCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    const TCHAR* Category() override { return "Controllers"; }

private:
    const char* name_;
    SClass_ID super_;
    Class_ID id_;
};
}  // namespace host
