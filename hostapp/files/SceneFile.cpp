/*
 * Saves the scene by walking everything reachable from the root, numbering each object once and
 * writing the whole file into memory before the disk is touched. The numbers given during the walk
 * are what the file uses for references, so the walk must be finished before the first object is
 * written. The classes are gathered in a pass of their own between the two, because their table
 * stands ahead of the objects that index it.
 */
#include "SceneFile.h"
#include "AtomicFile.h"
#include "ObjectIO.h"
#include "SceneFileFormat.h"
#include "hostapp/runtime/ClassDirectory.h"
#include "hostapp/runtime/Registry.h"
#include "hostapp/runtime/ScenePaths.h"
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
using namespace scenefile;

namespace {
struct Collected {
    std::vector<ReferenceTarget*> targets;
    std::unordered_map<void*, int> ids;
    std::vector<std::string> skipped;
};

void Collect(ReferenceTarget* t, Collected& c) {
    if (!t || c.ids.count(t)) return;
    // An object of an unknown class gets no number, and the walk does not go on through it; what
    // it refers to is saved only if something else reaches it.
    if (!FindClass(t->SuperClassID(), t->ClassID())) {
        MSTR name;
        t->GetClassName(name);
        c.skipped.push_back(name.empty() ? "an object" : name);
        return;
    }
    // The number is the object's index in targets. It is entered before the descent, so shared
    // objects and loops end at the check above.
    c.ids[t] = int(c.targets.size());
    c.targets.push_back(t);
    for (int i = 0, n = t->NumRefs(); i < n; ++i) Collect(t->GetReference(i), c);
    if (auto* node = dynamic_cast<INode*>(t))
        for (int i = 0; i < node->NumberOfChildren(); ++i) Collect(node->GetChildNode(i), c);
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
        // For a class not yet listed this is the table's current size, the very place the push
        // below fills: with two classes listed, a third gets 2.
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
        // The loader takes this chunk only when its length is 4 + 4 * count, so three references
        // make 16 bytes.
        w.WriteI32(t->NumRefs());
        for (int r = 0; r < t->NumRefs(); ++r) w.WriteI32(isave.GetRefID(t->GetReference(r)));
        w.End();
        w.Begin(kTargetData);
        isave.SetBase();
        int res = t->Save(&isave);
        isave.CloseTo();
        w.End();
        w.End();
        // Everything so far is in memory only, so giving up here leaves the file at path
        // untouched.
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
    SetSceneFile(path);
    BroadcastNotification(NOTIFY_FILE_POST_SAVE);
    return true;
}
}  // namespace host
