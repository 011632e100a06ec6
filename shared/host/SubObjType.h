#pragma once
#include "Matrix3.h"
#include "WinTypes.h"

// A sub-object level as the modify panel lists it: its name and its icon
// (an index into one of the host's icon sets, such as "SubObjectIcons").
class HOST_API ISubObjType {
public:
    virtual ~ISubObjType() = default;
    virtual const TCHAR* GetName() = 0;
    virtual const TCHAR* GetIconSet() = 0;
    virtual int GetIconIndex() = 0;
};

class GenSubObjType : public ISubObjType {
public:
    GenSubObjType(const TCHAR* name, const TCHAR* iconSet, int index) : name_(name), set_(iconSet), index_(index) {}
    const TCHAR* GetName() override { return name_.c_str(); }
    const TCHAR* GetIconSet() override { return set_.c_str(); }
    int GetIconIndex() override { return index_; }

private:
    MSTR name_, set_;
    int index_;
};

// What an object reports of its selected sub-objects for the transform
// tools: centres (GetSubObjectCenters) and axes (GetSubObjectTMs), each with
// an index of its own.
class HOST_API SubObjAxisCallback {
public:
    virtual ~SubObjAxisCallback() = default;
    virtual void Center(Point3 c, int id) = 0;
    virtual void TM(Matrix3 tm, int id) = 0;
};
