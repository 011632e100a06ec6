// Loading a scene file, phase by phase. The file is read and checked whole
// (chunks, version, classes, object entries, the scene) before anything is
// made, so a file that is not sound leaves the current scene as it was; then
// the objects are made and read their own data, their references are
// connected, and the loaded tree takes the current scene's place.
#include "ObjectIO.h"
#include "ReferenceCheck.h"
#include "SceneFile.h"
#include "SceneFileFormat.h"
#include "hostapp/params/ParamBlock.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/runtime/LoadNotes.h"
#include "hostapp/runtime/ScenePaths.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include "shared/host/ParamBlock2.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace host {
using namespace scenefile;

namespace {
std::string Where(const std::string& path, size_t offset, const std::string& what) {
    return path + ": " + what + " (at byte " + std::to_string(offset) + ")";
}

const Chunk* Find(const std::vector<Chunk>& cs, uint16_t id) {
    for (const Chunk& c : cs)
        if (c.id == id) return &c;
    return nullptr;
}

bool ReadU32s(const std::vector<uint8_t>& b, const Chunk& c, size_t count, uint32_t* out) {
    if (c.container || c.length < count * 4) return false;
    std::memcpy(out, &b[c.payload], count * 4);
    return true;
}

std::string ClassLabel(ClassDesc* cd, uint32_t super, uint32_t a, uint32_t bb, const std::string& name) {
    char buf[200];
    std::snprintf(buf, sizeof buf, "class \"%s\" (super class 0x%X, class ID 0x%08X, 0x%08X)",
                  cd ? cd->ClassName() : name.c_str(), super, a, bb);
    return buf;
}

// The file's bytes and its parts, found and checked.
struct SceneChunks {
    std::vector<uint8_t> bytes;
    std::vector<Chunk> top;
    const Chunk* classes = nullptr;
    const Chunk* targets = nullptr;
    const Chunk* scene = nullptr;
};

// One object of the file: its own data, its class (an index into the class
// table) and its references (indices of other objects, -1 for none).
struct TargetEntry {
    const Chunk* data;
    uint32_t cls;
    std::vector<int32_t> refs;
    size_t offset;
};

struct SceneInfo {
    int32_t root = 0;  // index of the root node's entry
    TimeValue time = 0;
    Interval range;
};

// The objects made from the entries (null where a class made none or the
// object could not read its data), and the loaders they read their data
// through, which live until the post-load callbacks have run (null for an
// object that was dropped: its callbacks do not run).
struct MadeObjects {
    std::vector<ReferenceTarget*> targets;
    std::vector<std::unique_ptr<ObjectLoad>> loaders;
};

// The whole file, read only when it is a regular file.
bool ReadBytes(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a scene file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        error = path + ": cannot be read (" + e.what() + ")";
        return false;
    }
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    return true;
}

// The signature, the chunk tree, the version and the three parts.
bool ReadChunks(const std::string& path, SceneChunks& f, std::string& error) {
    if (f.bytes.size() < sizeof kMagic || std::memcmp(f.bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = Where(path, 0, "not a scene file of this host");
        return false;
    }
    std::string why;
    if (!ParseChunks(f.bytes, sizeof kMagic, f.bytes.size(), f.top, why)) {
        error = path + ": " + why;
        return false;
    }
    const Chunk* version = Find(f.top, kVersionChunk);
    uint32_t ver = 0;
    if (!version || !ReadU32s(f.bytes, *version, 1, &ver)) {
        error = Where(path, sizeof kMagic, "the file has no version");
        return false;
    }
    if (ver != kVersion) {
        error = Where(path, version->offset, "written by an unknown version (" + std::to_string(ver) + ") of the host");
        return false;
    }
    f.classes = Find(f.top, kClassesChunk);
    f.targets = Find(f.top, kTargetsChunk);
    f.scene = Find(f.top, kSceneChunk);
    if (!f.classes || !f.targets || !f.scene || !f.classes->container || !f.targets->container) {
        error = Where(path, sizeof kMagic, "a part of the scene is missing");
        return false;
    }
    return true;
}

// Every class the file uses must be known before anything is made.
bool ReadClasses(const std::string& path, const SceneChunks& f, std::vector<ClassDesc*>& classes, std::string& error) {
    for (const Chunk& c : f.classes->children) {
        uint32_t v[3];
        if (c.id != kClassChunk || !ReadU32s(f.bytes, c, 3, v)) {
            error = Where(path, c.offset, "a damaged class entry");
            return false;
        }
        const char* name = reinterpret_cast<const char*>(&f.bytes[c.payload + 12]);
        std::string label(name, strnlen(name, c.length - 12));
        ClassDesc* cd = FindClass(v[0], Class_ID(v[1], v[2]));
        if (!cd) {
            error = Where(path, c.offset, ClassLabel(nullptr, v[0], v[1], v[2], label) + " is not loaded");
            return false;
        }
        classes.push_back(cd);
    }
    return true;
}

// The objects' entries, each whole, of a known class, referring only to
// objects the file holds.
bool ReadEntries(const std::string& path, const SceneChunks& f, size_t classCount, std::vector<TargetEntry>& entries,
                 std::string& error) {
    const size_t count = f.targets->children.size();
    for (const Chunk& t : f.targets->children) {
        const Chunk* cc = t.container ? Find(t.children, kTargetClass) : nullptr;
        const Chunk* rc = t.container ? Find(t.children, kTargetRefs) : nullptr;
        const Chunk* dc = t.container ? Find(t.children, kTargetData) : nullptr;
        uint32_t cls, refs;
        if (t.id != kTargetChunk || !cc || !rc || !dc || !ReadU32s(f.bytes, *cc, 1, &cls) || cls >= classCount ||
            !ReadU32s(f.bytes, *rc, 1, &refs) || rc->length != 4 + size_t(refs) * 4) {
            error = Where(path, t.offset, "a damaged object entry");
            return false;
        }
        TargetEntry e{dc, cls, std::vector<int32_t>(refs), t.offset};
        if (refs) std::memcpy(e.refs.data(), &f.bytes[rc->payload + 4], size_t(refs) * 4);
        for (int32_t r : e.refs)
            if (r < -1 || r >= int32_t(count)) {
                error = Where(path, rc->offset, "a reference to an object the file does not hold");
                return false;
            }
        entries.push_back(std::move(e));
    }
    return true;
}

// The root node (an entry of a node class), the time and the animation range.
bool ReadSceneInfo(const std::string& path, const SceneChunks& f, const std::vector<ClassDesc*>& classes,
                   const std::vector<TargetEntry>& entries, SceneInfo& info, std::string& error) {
    int32_t scene[4];
    if (!ReadU32s(f.bytes, *f.scene, 4, reinterpret_cast<uint32_t*>(scene)) || scene[0] < 0 ||
        size_t(scene[0]) >= entries.size() ||
        classes[entries[size_t(scene[0])].cls]->SuperClassID() != BASENODE_CLASS_ID) {
        error = Where(path, f.scene->offset, "the scene has no root node");
        return false;
    }
    info.root = scene[0];
    info.time = scene[1];
    info.range = Interval(scene[2], scene[3]);
    return true;
}

// Makes every object and lets each read its own data. An object that
// cannot read its data is noted in `problems` and dropped: what it read may
// be half an object (a mesh whose faces name vertices it lacks), so nothing
// refers to it and it is deleted.
void MakeObjects(const std::string& path, const SceneChunks& f, const std::vector<ClassDesc*>& classes,
                 const std::vector<TargetEntry>& entries, MadeObjects& made, std::vector<std::string>& problems) {
    for (const TargetEntry& e : entries) {
        // A utility is no scene content: its one instance belongs to the
        // Utilities panel, and a file must not fill it.
        ClassDesc* cd = classes[e.cls];
        auto* t = cd->SuperClassID() == UTILITY_CLASS_ID
                      ? nullptr
                      : dynamic_cast<ReferenceTarget*>(static_cast<Animatable*>(cd->Create(TRUE)));
        made.targets.push_back(t);
    }
    made.loaders.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const char* className = classes[entries[i].cls]->ClassName();
        if (!made.targets[i]) {
            problems.push_back(
                Where(path, entries[i].offset, std::string("class \"") + className + "\" could not make an object"));
            continue;
        }
        auto iload = std::make_unique<ObjectLoad>(f.bytes, *entries[i].data, made.targets);
        if (made.targets[i]->Load(iload.get()) != IO_OK) {
            size_t at = iload->shortRead_ ? iload->shortRead_ : entries[i].data->offset;
            problems.push_back(Where(path, at, std::string("the ") + className +
                                                   " object could not read its data and is left out of the scene"));
            ReferenceTarget* dropped = made.targets[i];
            made.targets[i] = nullptr;
            dropped->DeleteMe();
            continue;
        }
        // Values outside their parameters' ranges were taken as the ranges allow.
        if (auto* notes = dynamic_cast<LoadNotes*>(made.targets[i]))
            for (const std::string& note : notes->TakeNotes()) ReportWarning(Where(path, entries[i].offset, "warning: " + note));
        made.loaders[i] = std::move(iload);
    }
}

// What an object is called in a message: a node by its name.
std::string Named(ReferenceTarget* t) {
    if (auto* n = dynamic_cast<INode*>(t)) return std::string("node \"") + n->GetName() + "\"";
    MSTR name;
    t->GetClassName(name);
    return "the " + name + " object";
}

// Gives every object the objects its references name, each only where the
// reference takes it.
void ConnectReferences(const std::string& path, const std::vector<ClassDesc*>& classes,
                       const std::vector<TargetEntry>& entries, const std::vector<ReferenceTarget*>& targets,
                       std::vector<std::string>& problems) {
    for (size_t i = 0; i < entries.size(); ++i) {
        ReferenceTarget* t = targets[i];
        if (!t) continue;
        for (size_t r = 0; r < entries[i].refs.size(); ++r) {
            int32_t id = entries[i].refs[r];
            if (id < 0 || !targets[size_t(id)]) continue;
            ReferenceTarget* target = targets[size_t(id)];
            std::string accepts;
            if (int(r) >= t->NumRefs()) {
                problems.push_back(Where(path, entries[i].offset,
                                         "reference " + std::to_string(r) + " of " + Named(t) +
                                             " is one more than it has: dropped"));
            } else if (!ReferenceFits(t, classes[entries[i].cls], int(r), target, accepts)) {
                MSTR what;
                target->GetClassName(what);
                problems.push_back(Where(path, entries[i].offset,
                                         "reference " + std::to_string(r) + " of " + Named(t) + " names a " + what +
                                             " (object " + std::to_string(id) + "), but it takes " + accepts +
                                             ": dropped"));
            } else if (t->ReplaceReference(int(r), target) != REF_SUCCEED) {
                problems.push_back(Where(path, entries[i].offset,
                                         "reference " + std::to_string(r) + " of " + Named(t) +
                                             " would close a loop of references: dropped"));
            }
        }
    }
}

// An object whose file gave it no block where its class builds one (a
// reference that was dropped, or missing) gets a block with the defaults:
// the classes read their blocks without asking whether they have them.
void GiveMissingBlocks(const std::string& path, const std::vector<ClassDesc*>& classes,
                       const std::vector<TargetEntry>& entries, const std::vector<ReferenceTarget*>& targets) {
    for (size_t i = 0; i < entries.size(); ++i) {
        auto* cd = dynamic_cast<ClassDesc2*>(classes[entries[i].cls]);
        ReferenceTarget* t = targets[i];
        if (!cd || !t) continue;
        for (int b = 0, n = cd->NumParamBlockDescs(); b < n; ++b) {
            ParamBlockDesc2* pbd = cd->GetParamBlockDesc(b);
            if (!pbd || !(pbd->flags & P_AUTO_CONSTRUCT) || pbd->ref_no < 0 || pbd->ref_no >= t->NumRefs() ||
                t->GetReference(pbd->ref_no))
                continue;
            IParamBlock2* pb = CreateParamBlock(pbd, t);
            if (t->ReplaceReference(pbd->ref_no, pb) != REF_SUCCEED) {
                pb->DeleteThis();
                continue;
            }
            ReportWarning(Where(path, entries[i].offset,
                                "warning: " + Named(t) + " has no parameter block \"" + (pbd->int_name ? pbd->int_name : "") +
                                    "\" in the file: it gets one with the defaults"));
        }
    }
}

// Deletes what was made from a file that is not loaded after all.
void DeleteMade(MadeObjects& made) {
    for (ReferenceTarget*& t : made.targets)
        if (t) std::exchange(t, nullptr)->DeleteMe();
}

// The loaded tree in place of the current scene, with the file's time and
// animation range.
void PutInPlace(const MadeObjects& made, const SceneInfo& info) {
    auto* root = dynamic_cast<NodeImpl*>(made.targets[size_t(info.root)]);
    ResetScene();
    for (auto& loader : made.loaders)
        if (loader)
            for (auto& cb : loader->callbacks_) cb();
    ReplaceRoot(root);
    // A node the tree lost (a damaged file) is kept under the root.
    for (ReferenceTarget* t : made.targets)
        if (auto* n = dynamic_cast<INode*>(t); n && n != root && !n->GetParentNode()) root->AttachChild(n, 0);
    // Objects nothing refers to any more (a damaged file) are not kept.
    for (ReferenceTarget* t : made.targets)
        if (t && t != root && t->NumDependents() == 0 && !dynamic_cast<INode*>(t)) TrackCreated(t);
    Interface* ip = GetCOREInterface();
    ip->SetAnimRange(info.range);
    ip->SetTime(info.time);
}
}  // namespace

bool LoadSceneData(std::vector<uint8_t> bytes, const std::string& path, std::string& error) {
    SceneChunks f;
    f.bytes = std::move(bytes);
    std::vector<ClassDesc*> classes;
    std::vector<TargetEntry> entries;
    SceneInfo info;
    if (!ReadChunks(path, f, error) || !ReadClasses(path, f, classes, error) ||
        !ReadEntries(path, f, classes.size(), entries, error) || !ReadSceneInfo(path, f, classes, entries, info, error))
        return false;

    BroadcastNotification(NOTIFY_FILE_PRE_OPEN);
    MadeObjects made;
    std::vector<std::string> problems;
    // The files the scene names are looked for beside it from here on (the
    // reset that makes room for the loaded tree forgets the old scene's file).
    SetSceneFile(path);
    MakeObjects(path, f, classes, entries, made, problems);
    if (!dynamic_cast<NodeImpl*>(made.targets[size_t(info.root)])) {
        // Without its root the file holds no scene: the current one stays.
        DeleteMade(made);
        BroadcastNotification(NOTIFY_FILE_POST_OPEN);
        error = problems.empty() ? Where(path, f.scene->offset, "the scene has no root node") : problems.front();
        return false;
    }
    ConnectReferences(path, classes, entries, made.targets, problems);
    GiveMissingBlocks(path, classes, entries, made.targets);
    PutInPlace(made, info);
    SetSceneFile(path);
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    if (!problems.empty()) {
        error = problems.front();
        for (size_t i = 1; i < problems.size() && i < 5; ++i) error += "\n" + problems[i];
        if (problems.size() > 5) error += "\n... and " + std::to_string(problems.size() - 5) + " more";
        return false;
    }
    return true;
}

bool LoadScene(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    return ReadBytes(path, bytes, error) && LoadSceneData(std::move(bytes), path, error);
}
}  // namespace host
