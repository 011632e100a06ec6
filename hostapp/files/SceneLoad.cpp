// Loading a scene file, phase by phase. The file is read and checked whole
// (chunks, version, classes, object entries, the scene) before anything is
// made, so a file that is not sound leaves the current scene as it was; then
// the objects are made and read their own data, their references are
// connected, and the loaded tree takes the current scene's place.
#include "ObjectIO.h"
#include "SceneFile.h"
#include "SceneFileFormat.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/ScenePaths.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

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

// The objects made from the entries (null where a class made none), and the
// loaders they read their data through, which live until the post-load
// callbacks have run.
struct MadeObjects {
    std::vector<ReferenceTarget*> targets;
    std::vector<std::unique_ptr<ObjectLoad>> loaders;
};

// The signature, the chunk tree, the version and the three parts.
bool ReadChunks(const std::string& path, SceneChunks& f, std::string& error) {
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path + ": cannot be opened";
            return false;
        }
        f.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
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

// Makes every object and lets each read its own data; what fails is noted
// in `problems` and the rest goes on.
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
    for (size_t i = 0; i < entries.size(); ++i) {
        const char* className = classes[entries[i].cls]->ClassName();
        if (!made.targets[i]) {
            problems.push_back(
                Where(path, entries[i].offset, std::string("class \"") + className + "\" could not make an object"));
            continue;
        }
        made.loaders.push_back(std::make_unique<ObjectLoad>(f.bytes, *entries[i].data, made.targets));
        ObjectLoad& iload = *made.loaders.back();
        if (made.targets[i]->Load(&iload) != IO_OK) {
            size_t at = iload.shortRead_ ? iload.shortRead_ : entries[i].data->offset;
            problems.push_back(Where(path, at, std::string("the ") + className + " object could not read its data"));
        }
    }
}

// Gives every object the objects its references name.
void ConnectReferences(const std::string& path, const std::vector<TargetEntry>& entries,
                       const std::vector<ReferenceTarget*>& targets, std::vector<std::string>& problems) {
    for (size_t i = 0; i < entries.size(); ++i) {
        ReferenceTarget* t = targets[i];
        if (!t) continue;
        for (size_t r = 0; r < entries[i].refs.size(); ++r) {
            int32_t id = entries[i].refs[r];
            if (id < 0 || !targets[size_t(id)]) continue;
            if (int(r) >= t->NumRefs() || t->ReplaceReference(int(r), targets[size_t(id)]) != REF_SUCCEED)
                problems.push_back(Where(path, entries[i].offset, "a reference that could not be restored"));
        }
    }
}

// The loaded tree in place of the current scene, with the file's time and
// animation range.
void PutInPlace(const MadeObjects& made, const SceneInfo& info) {
    auto* root = dynamic_cast<NodeImpl*>(made.targets[size_t(info.root)]);
    ResetScene();
    for (auto& loader : made.loaders)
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

bool LoadScene(const std::string& path, std::string& error) {
    SceneChunks f;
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
    ConnectReferences(path, entries, made.targets, problems);
    PutInPlace(made, info);
    SetSceneFile(path);
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    if (!problems.empty()) {
        error = problems.front();
        for (size_t i = 1; i < problems.size() && i < 5; ++i) error += "\n" + problems[i];
        return false;
    }
    return true;
}
}  // namespace host
