#pragma once
#include "Animatable.h"
#include "ParamType.h"
#include "Point3.h"
#include <vector>

class ClassDesc;
class INode;
class ReferenceTarget;

// Function publishing: interfaces described by a descriptor (ID, name,
// functions with their IDs, names and parameter types), so that scripts and
// other plug-ins can call them by name.
using FunctionID = int;
using FPStatus = int;
constexpr FPStatus FPS_FAIL = 0;
constexpr FPStatus FPS_OK = 1;
constexpr FPStatus FPS_NO_SUCH_FUNCTION = -1;
constexpr FPStatus FPS_ACTION_DISABLED = -2;

// Kinds of interface descriptors.
constexpr ULONG FP_MIXIN = 0x0001;  // implemented by each object; found with GetInterface
constexpr ULONG FP_CORE = 0x0002;   // one instance in the host
constexpr ULONG FP_STATIC = 0x0004; // one instance per class

// A value passed to or returned by a published function. `type` says which
// member holds it; `isNull` marks "no value" (a pointer result of null).
struct HOST_API FPValue {
    ParamType2 type = TYPE_VOID;
    int i = 0;
    float f = 0;
    Point3 p;
    ReferenceTarget* r = nullptr;
    MSTR s;
    bool isNull = false;

    static FPValue Int(int v) { FPValue x; x.type = TYPE_INT; x.i = v; return x; }
    static FPValue Bool(bool v) { FPValue x; x.type = TYPE_BOOL; x.i = v ? 1 : 0; return x; }
    static FPValue Float(float v) { FPValue x; x.type = TYPE_FLOAT; x.f = v; return x; }
    static FPValue Pt(const Point3& v) { FPValue x; x.type = TYPE_POINT3; x.p = v; return x; }
    static FPValue Null(ParamType2 t) { FPValue x; x.type = t; x.isNull = true; return x; }
};

// The parameters of one call, by position.
struct FPParams {
    std::vector<FPValue> params;
    int Count() const { return int(params.size()); }
};

struct FPParamDef {
    const char* internal_name;
    ParamType2 type;
};

struct FPFunctionDef {
    FunctionID ID;
    const char* internal_name;
    ParamType2 result_type;
    std::vector<FPParamDef> params;
};

class FPInterfaceDesc;

// An interface published to scripts. Invoke dispatches by function ID; a
// function the interface does not know answers FPS_NO_SUCH_FUNCTION.
class HOST_API FPInterface : public BaseInterface {
public:
    virtual FPInterfaceDesc* GetDesc() = 0;
    Interface_ID GetID() override;
    FPStatus Invoke(FunctionID fid, TimeValue t, FPValue& result, FPParams* p = nullptr) {
        return _dispatch_fn(fid, t, result, p);
    }

protected:
    virtual FPStatus _dispatch_fn(FunctionID, TimeValue, FPValue&, FPParams*) { return FPS_NO_SUCH_FUNCTION; }
};

// An interface implemented by each object of a class (the object derives
// from it and hands it out from GetInterface(Interface_ID)).
class HOST_API FPMixinInterface : public FPInterface {};

// The description of a published interface. A static descriptor registers
// itself with the host for its class (mixin and static interfaces) or as a
// core interface.
class HOST_API FPInterfaceDesc : public FPInterface {
public:
    FPInterfaceDesc(Interface_ID id, const char* internalName, ClassDesc* cd, ULONG flags,
                    std::vector<FPFunctionDef> functions);
    ~FPInterfaceDesc() override;

    FPInterfaceDesc* GetDesc() override { return this; }
    Interface_ID GetID() override { return ID; }
    const FPFunctionDef* GetFnDef(FunctionID fid) const;
    const FPFunctionDef* FindFn(const char* name) const;

    Interface_ID ID;
    MSTR internal_name;
    ClassDesc* cd;
    ULONG flags;
    std::vector<FPFunctionDef> functions;
};

inline Interface_ID FPInterface::GetID() {
    FPInterfaceDesc* d = GetDesc();
    return d ? d->ID : Interface_ID(0, 0);
}
