#include "SceneFile.h"
#include "AtomicFile.h"
#include "ObjectIO.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/scene/Scene.h"
#include "shared/host/ILoad.h"
#include "shared/host/Interface.h"
#include "shared/host/Notify.h"
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>

namespace host {
namespace {
const char kMagic[8] = {'C', 'D', 'L', 'S', 'C', 'E', 'N', 'E'};
constexpr uint32_t kVersion = 1;
constexpr uint16_t kVersionChunk = 0x0001, kClassesChunk = 0x0010, kClassChunk = 0x0011, kTargetsChunk = 0x0020,
                   kTargetChunk = 0x0021, kTargetClass = 0x0022, kTargetRefs = 0x0023, kTargetData = 0x0024,
                   kSceneChunk = 0x0030;

struct Collected {
    std::vector<ReferenceTarget*> targets;
    std::unordered_map<void*, int> ids;
    std::vector<std::string> skipped;
};

void Collect(ReferenceTarget* t, Collected& c) {
    if (!t || c.ids.count(t)) return;
    if (!FindClass(t->SuperClassID(), t->ClassID())) {
        MSTR name;
        t->GetClassName(name);
        c.skipped.push_back(name.empty() ? "an object" : name);
        return;
    }
    c.ids[t] = int(c.targets.size());
    c.targets.push_back(t);
    for (int i = 0, n = t->NumRefs(); i < n; ++i) Collect(t->GetReference(i), c);
    if (auto* node = dynamic_cast<INode*>(t))
        for (int i = 0; i < node->NumberOfChildren(); ++i) Collect(node->GetChildNode(i), c);
}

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
}  // namespace

bool SaveScene(const std::string& path, std::string& error) {
    BroadcastNotification(NOTIFY_FILE_PRE_SAVE);
    Collected c;
    Collect(Root(), c);
    for (const std::string& s : c.skipped)
        std::fprintf(stderr, "%s: not saved: %s that no class of the host can make again\n", path.c_str(), s.c_str());

    // The class table: one entry per class used, in first-use order.
    std::vector<ClassDesc*> classes;
    std::vector<uint32_t> classOf;
    for (ReferenceTarget* t : c.targets) {
        ClassDesc* cd = FindClass(t->SuperClassID(), t->ClassID());
        auto it = std::find(classes.begin(), classes.end(), cd);
        classOf.push_back(uint32_t(it - classes.begin()));
        if (it == classes.end()) classes.push_back(cd);
    }

    ChunkWriter w;
    w.Write(kMagic, sizeof kMagic);
    w.Begin(kVersionChunk);
    w.WriteU32(kVersion);
    w.End();
    w.Begin(kClassesChunk);
    for (ClassDesc* cd : classes) {
        w.Begin(kClassChunk);
        w.WriteU32(cd->SuperClassID());
        w.WriteU32(cd->ClassID().PartA());
        w.WriteU32(cd->ClassID().PartB());
        w.WriteString(cd->ClassName() ? cd->ClassName() : "");
        w.End();
    }
    w.End();
    w.Begin(kTargetsChunk);
    ObjectSave isave(w, c.ids);
    for (size_t i = 0; i < c.targets.size(); ++i) {
        ReferenceTarget* t = c.targets[i];
        w.Begin(kTargetChunk);
        w.Begin(kTargetClass);
        w.WriteU32(classOf[i]);
        w.End();
        w.Begin(kTargetRefs);
        w.WriteI32(t->NumRefs());
        for (int r = 0; r < t->NumRefs(); ++r) w.WriteI32(isave.GetRefID(t->GetReference(r)));
        w.End();
        w.Begin(kTargetData);
        isave.SetBase();
        int res = t->Save(&isave);
        isave.CloseTo();
        w.End();
        w.End();
        if (res != IO_OK) {
            MSTR name;
            t->GetClassName(name);
            error = path + ": the " + name + " object could not save itself";
            return false;
        }
    }
    w.End();
    Interface* ip = GetCOREInterface();
    w.Begin(kSceneChunk);
    w.WriteI32(c.ids[Root()]);
    w.WriteI32(ip->GetTime());
    w.WriteI32(ip->GetAnimRange().Start());
    w.WriteI32(ip->GetAnimRange().End());
    w.End();

    if (!WriteFileAtomically(path, w.Bytes().data(), w.Bytes().size(), error)) return false;
    BroadcastNotification(NOTIFY_FILE_POST_SAVE);
    return true;
}

bool LoadScene(const std::string& path, std::string& error) {
    std::vector<uint8_t> bytes;
    {
        std::ifstream f(path, std::ios::binary);
        if (!f) {
            error = path + ": cannot be opened";
            return false;
        }
        bytes.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = Where(path, 0, "not a scene file of this host");
        return false;
    }
    std::vector<Chunk> top;
    std::string why;
    if (!ParseChunks(bytes, sizeof kMagic, bytes.size(), top, why)) {
        error = path + ": " + why;
        return false;
    }
    const Chunk* version = Find(top, kVersionChunk);
    const Chunk* classesC = Find(top, kClassesChunk);
    const Chunk* targetsC = Find(top, kTargetsChunk);
    const Chunk* sceneC = Find(top, kSceneChunk);
    uint32_t ver = 0;
    if (!version || !ReadU32s(bytes, *version, 1, &ver)) {
        error = Where(path, sizeof kMagic, "the file has no version");
        return false;
    }
    if (ver != kVersion) {
        error = Where(path, version->offset, "written by an unknown version (" + std::to_string(ver) + ") of the host");
        return false;
    }
    if (!classesC || !targetsC || !sceneC || !classesC->container || !targetsC->container) {
        error = Where(path, sizeof kMagic, "a part of the scene is missing");
        return false;
    }

    // Classes: every class the file uses must be known before anything is made.
    std::vector<ClassDesc*> classes;
    for (const Chunk& c : classesC->children) {
        uint32_t v[3];
        if (c.id != kClassChunk || !ReadU32s(bytes, c, 3, v)) {
            error = Where(path, c.offset, "a damaged class entry");
            return false;
        }
        const char* name = reinterpret_cast<const char*>(&bytes[c.payload + 12]);
        std::string label(name, strnlen(name, c.length - 12));
        ClassDesc* cd = FindClass(v[0], Class_ID(v[1], v[2]));
        if (!cd) {
            error = Where(path, c.offset, ClassLabel(nullptr, v[0], v[1], v[2], label) + " is not loaded");
            return false;
        }
        classes.push_back(cd);
    }

    // Check the targets' structure before making any of them.
    struct Entry {
        const Chunk* data;
        uint32_t cls;
        std::vector<int32_t> refs;
        size_t offset;
    };
    std::vector<Entry> entries;
    for (const Chunk& t : targetsC->children) {
        const Chunk* cc = t.container ? Find(t.children, kTargetClass) : nullptr;
        const Chunk* rc = t.container ? Find(t.children, kTargetRefs) : nullptr;
        const Chunk* dc = t.container ? Find(t.children, kTargetData) : nullptr;
        uint32_t cls, count;
        if (t.id != kTargetChunk || !cc || !rc || !dc || !ReadU32s(bytes, *cc, 1, &cls) || cls >= classes.size() ||
            !ReadU32s(bytes, *rc, 1, &count) || rc->length != 4 + size_t(count) * 4) {
            error = Where(path, t.offset, "a damaged object entry");
            return false;
        }
        Entry e{dc, cls, std::vector<int32_t>(count), t.offset};
        if (count) std::memcpy(e.refs.data(), &bytes[rc->payload + 4], size_t(count) * 4);
        for (int32_t r : e.refs)
            if (r < -1 || r >= int32_t(targetsC->children.size())) {
                error = Where(path, rc->offset, "a reference to an object the file does not hold");
                return false;
            }
        entries.push_back(std::move(e));
    }
    int32_t scene[4];
    if (!ReadU32s(bytes, *sceneC, 4, reinterpret_cast<uint32_t*>(scene)) || scene[0] < 0 ||
        size_t(scene[0]) >= entries.size() || classes[entries[size_t(scene[0])].cls]->SuperClassID() != BASENODE_CLASS_ID) {
        error = Where(path, sceneC->offset, "the scene has no root node");
        return false;
    }

    BroadcastNotification(NOTIFY_FILE_PRE_OPEN);
    // Make every object, let each read its own data, then connect them.
    std::vector<ReferenceTarget*> targets;
    for (Entry& e : entries) {
        auto* t = dynamic_cast<ReferenceTarget*>(static_cast<Animatable*>(classes[e.cls]->Create(TRUE)));
        targets.push_back(t);
    }
    std::vector<std::string> problems;
    // Each object's loader lives until the post-load callbacks have run.
    std::vector<std::unique_ptr<ObjectLoad>> loaders;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!targets[i]) {
            problems.push_back(Where(path, entries[i].offset, std::string("class \"") +
                                                                   classes[entries[i].cls]->ClassName() +
                                                                   "\" could not make an object"));
            continue;
        }
        loaders.push_back(std::make_unique<ObjectLoad>(bytes, *entries[i].data, targets));
        ObjectLoad& iload = *loaders.back();
        if (targets[i]->Load(&iload) != IO_OK) {
            size_t at = iload.shortRead_ ? iload.shortRead_ : entries[i].data->offset;
            problems.push_back(Where(path, at, std::string("the ") + classes[entries[i].cls]->ClassName() +
                                                   " object could not read its data"));
        }
    }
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
    auto* root = dynamic_cast<NodeImpl*>(targets[size_t(scene[0])]);
    ResetScene();
    for (auto& loader : loaders)
        for (auto& cb : loader->callbacks_) cb();
    ReplaceRoot(root);
    // A node the tree lost (a damaged file) is kept under the root.
    for (ReferenceTarget* t : targets)
        if (auto* n = dynamic_cast<INode*>(t); n && n != root && !n->GetParentNode()) root->AttachChild(n, 0);
    // Objects nothing refers to any more (a damaged file) are not kept.
    for (ReferenceTarget* t : targets)
        if (t && t != root && t->NumDependents() == 0 && !dynamic_cast<INode*>(t)) TrackCreated(t);
    Interface* ip = GetCOREInterface();
    ip->SetAnimRange(Interval(scene[2], scene[3]));
    ip->SetTime(scene[1]);
    BroadcastNotification(NOTIFY_FILE_POST_OPEN);
    if (!problems.empty()) {
        error = problems.front();
        for (size_t i = 1; i < problems.size() && i < 5; ++i) error += "\n" + problems[i];
        return false;
    }
    return true;
}
}  // namespace host
