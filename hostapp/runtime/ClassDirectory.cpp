/*
 * Holds three process-wide lists: the registered classes with their library names, the parameter
 * block descriptors and the interface descriptors. Classes enter through RegisterClass, while
 * descriptors add themselves on construction and leave on destruction. A class keeps no list of
 * its own descriptors here: its queries scan the shared lists for entries whose cd points back to
 * it, so results follow construction order.
 */
#include "ClassDirectory.h"
#include "shared/host/Assert.h"
#include "shared/host/FunctionPublishing.h"
#include "shared/host/ParamBlock2.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace host {
namespace {
std::vector<ClassEntry>& Entries() {
    static auto* e = new std::vector<ClassEntry>;
    return *e;
}
}  // namespace

void RegisterClass(ClassDesc* desc, const std::string& library) {
    if (!desc) return;
    for (ClassEntry& e : Entries()) {
        // A class is identified by both IDs together, so the same class ID under another super
        // class is accepted. On a full match the first registration stays and the new one is
        // dropped with a message.
        if (e.desc->ClassID() == desc->ClassID() && e.desc->SuperClassID() == desc->SuperClassID()) {
            std::fprintf(stderr, "%s: class \"%s\" has the same class ID as one already loaded; ignored\n",
                         library.empty() ? "host" : library.c_str(), desc->ClassName());
            return;
        }
    }
    Entries().push_back({desc, library});
}

const std::vector<ClassEntry>& Classes() { return Entries(); }

ClassDesc* FindClass(SClass_ID super, Class_ID id) {
    for (ClassEntry& e : Entries())
        if (e.desc->ClassID() == id && e.desc->SuperClassID() == super) return e.desc;
    return nullptr;
}

ClassDesc* FindClassByName(const std::string& name) {
    auto same = [&](const char* s) { return s && name == s; };
    auto similar = [&](const char* s) { return s && strcasecmp(name.c_str(), s) == 0; };
    // The exact pass runs over all classes before case is ignored, so "box" finds a class named
    // "box" even when "Box" was registered earlier.
    for (ClassEntry& e : Entries())
        if (same(e.desc->ClassName()) || same(e.desc->InternalName())) return e.desc;
    for (ClassEntry& e : Entries())
        if (similar(e.desc->ClassName()) || similar(e.desc->InternalName())) return e.desc;
    return nullptr;
}

std::string SuperClassName(SClass_ID super, bool plural) {
    struct Name {
        SClass_ID id;
        const char *one, *many;
    };
    static const Name names[] = {
        {GEOMOBJECT_CLASS_ID, "a geometric object", "geometric objects"},
        {CAMERA_CLASS_ID, "a camera", "cameras"},
        {LIGHT_CLASS_ID, "a light", "lights"},
        {SHAPE_CLASS_ID, "a shape", "shapes"},
        {HELPER_CLASS_ID, "a helper", "helpers"},
        {OSM_CLASS_ID, "a modifier", "modifiers"},
        {WSM_CLASS_ID, "a world-space modifier", "world-space modifiers"},
        {MATERIAL_CLASS_ID, "a material", "materials"},
        {TEXMAP_CLASS_ID, "a map", "maps"},
        {UTILITY_CLASS_ID, "a utility", "utilities"},
        {SHADOW_TYPE_CLASS_ID, "a shadow type", "shadow types"},
        {CTRL_SCALE_CLASS_ID, "a scale controller", "scale controllers"},
        {CTRL_POSITION_CLASS_ID, "a position controller", "position controllers"},
        {CTRL_ROTATION_CLASS_ID, "a rotation controller", "rotation controllers"},
        {CTRL_MATRIX3_CLASS_ID, "a transform controller", "transform controllers"},
        {BASENODE_CLASS_ID, "a node", "nodes"},
    };
    for (const Name& n : names)
        if (n.id == super) return plural ? n.many : n.one;
    // A super class outside the table still gets a readable phrase: the value 16 gives "an object
    // of super class 0x10".
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s of super class 0x%X", plural ? "objects" : "an object", unsigned(super));
    return buf;
}

// Empties only the class list: the ClassDesc objects are not deleted, and the two descriptor lists
// keep their entries.
void ClearClasses() { Entries().clear(); }

std::vector<ParamBlockDesc2*>& ParamBlockDescs() {
    // Created on first call, so a static descriptor can register whatever the initialization order
    // across source files, and never deleted, so its destructor can still take it out at exit.
    static auto* v = new std::vector<ParamBlockDesc2*>;
    return *v;
}
std::vector<FPInterfaceDesc*>& InterfaceDescs() {
    static auto* v = new std::vector<FPInterfaceDesc*>;
    return *v;
}
}  // namespace host

// ---- ClassDesc / ClassDesc2: what the host keeps for every class

int ClassDesc::NumInterfaces() {
    int n = 0;
    for (FPInterfaceDesc* d : host::InterfaceDescs()) n += d->cd == this;
    return n;
}

FPInterfaceDesc* ClassDesc::GetInterfaceAt(int i) {
    // The index counts down only on descriptors of this class, because && skips i-- for the
    // others. With i = 1 the first match is passed over and the second returned; a negative or too
    // large index ends in null.
    for (FPInterfaceDesc* d : host::InterfaceDescs())
        if (d->cd == this && i-- == 0) return d;
    return nullptr;
}

FPInterfaceDesc* ClassDesc::GetInterface(Interface_ID id) {
    for (FPInterfaceDesc* d : host::InterfaceDescs())
        if (d->cd == this && d->ID == id) return d;
    return nullptr;
}

FPInterfaceDesc* ClassDesc::GetInterface(const char* name) {
    for (FPInterfaceDesc* d : host::InterfaceDescs())
        if (d->cd == this && name && d->internal_name == name) return d;
    return nullptr;
}

int ClassDesc2::NumParamBlockDescs() {
    int n = 0;
    for (ParamBlockDesc2* d : host::ParamBlockDescs()) n += d->cd == this;
    return n;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDesc(int i) {
    for (ParamBlockDesc2* d : host::ParamBlockDescs())
        if (d->cd == this && i-- == 0) return d;
    return nullptr;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(BlockID id) {
    for (ParamBlockDesc2* d : host::ParamBlockDescs())
        if (d->cd == this && d->ID == id) return d;
    return nullptr;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByName(const char* name) {
    // A null name matches nothing, and the test must come before strcmp, which may not be given
    // null.
    for (ParamBlockDesc2* d : host::ParamBlockDescs())
        if (d->cd == this && name && std::strcmp(d->int_name, name) == 0) return d;
    return nullptr;
}

// ---- descriptors register themselves

ParamBlockDesc2::ParamBlockDesc2(BlockSpec block, std::vector<ParamDef> params)
    : ID(block.id), int_name(block.name), local_name(block.local_name), cd(block.owner), flags(block.flags),
      ref_no(block.ref), rollout(block.rollout), paramdefs(std::move(params)) {
    // Compares each pair of parameters once. IDs must differ because IDtoIndex returns the first
    // match, which would hide a later parameter with the same ID.
    for (size_t i = 0; i < paramdefs.size(); ++i)
        for (size_t j = 0; j < i; ++j) DbgAssert(paramdefs[i].ID != paramdefs[j].ID);
    // The list holds this object's address, not a copy, so the destructor has to remove it.
    host::ParamBlockDescs().push_back(this);
}

ParamBlockDesc2::~ParamBlockDesc2() {
    auto& v = host::ParamBlockDescs();
    // Closes the gap and keeps the order of the rest, so later descriptors of the same class move
    // down one index.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int ParamBlockDesc2::IDtoIndex(ParamID id) const {
    for (size_t i = 0; i < paramdefs.size(); ++i)
        if (paramdefs[i].ID == id) return int(i);
    return -1;
}

// The result points into paramdefs, so it is valid only while that vector is neither reallocated
// nor destroyed.
ParamDef* ParamBlockDesc2::GetParamDefByID(ParamID id) {
    int i = IDtoIndex(id);
    return i < 0 ? nullptr : &paramdefs[size_t(i)];
}

ParamDef* ParamBlockDesc2::GetParamDefByName(const char* name) {
    for (ParamDef& d : paramdefs)
        if (name && std::strcmp(d.int_name, name) == 0) return &d;
    return nullptr;
}

// A null internal name is stored as an empty string, since a std::string cannot be built from
// null.
FPInterfaceDesc::FPInterfaceDesc(Interface_ID id, const char* internalName, ClassDesc* cd_, ULONG flags_,
                                 std::vector<FPFunctionDef> fns)
    : ID(id), internal_name(internalName ? internalName : ""), cd(cd_), flags(flags_), functions(std::move(fns)) {
    host::InterfaceDescs().push_back(this);
}

FPInterfaceDesc::~FPInterfaceDesc() {
    auto& v = host::InterfaceDescs();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const FPFunctionDef* FPInterfaceDesc::GetFnDef(FunctionID fid) const {
    for (const FPFunctionDef& f : functions)
        if (f.ID == fid) return &f;
    return nullptr;
}

const FPFunctionDef* FPInterfaceDesc::FindFn(const char* name) const {
    for (const FPFunctionDef& f : functions)
        if (name && std::strcmp(f.internal_name, name) == 0) return &f;
    return nullptr;
}
