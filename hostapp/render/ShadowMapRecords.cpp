/*
 * Copies shadow maps out of a render's generators, into a table that outlives the render and, on
 * request, into picture files. KeepShadowMaps and WriteShadowMaps each ask the generators for
 * their maps directly, so both need a world whose generators still exist; writing does not depend
 * on the records. The table is keyed by node pointer, and the notification handlers remove entries
 * before those pointers go stale.
 */
#include "ShadowMapRecords.h"
#include "PictureFile.h"
#include "RenderWorld.h"
#include "hostapp/files/AtomicFile.h"
#include "hostapp/image/Exr.h"
#include "hostapp/image/Image.h"
#include "shared/host/INode.h"
#include "shared/host/Notify.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <set>

namespace host {
namespace {
std::map<INode*, ShadowMapRecord>& Records() {
    // Made at first use and shared by every function here without a lock.
    static std::map<INode*, ShadowMapRecord> records;
    return records;
}

void DropRecord(void*, NotifyInfo* info) { Records().erase(static_cast<INode*>(info->callParam)); }
void DropAll(void*, NotifyInfo*) { Records().clear(); }

// Widened before multiplying: a map of 65536 x 65536 has 2^32 pixels, more than an int holds.
size_t Pixels(const ShadowMapInfo& m) { return size_t(m.size) * size_t(m.size); }

// A file name from a node name that stays inside the folder: nothing but
// letters, digits, '-', '_' and '.', and never "." or "..".
std::string FileStem(const std::string& name) {
    std::string s;
    // Each byte is judged alone, so "Key Light/1" becomes "Key_Light_1". The cast matters because
    // isalnum is undefined for negative char values.
    for (char c : name) s += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' ? c : '_';
    // An empty name gives "light" and ".." gives "light..", neither of which can step out of the
    // folder.
    if (s.empty() || s.find_first_not_of('.') == std::string::npos) s = "light" + s;
    return s;
}

// Near white, far dark grey, black where nothing was drawn.
Image DepthPreview(const ShadowMapInfo& m) {
    float lo = 0, hi = 0;
    bool any = false;
    for (size_t i = 0, n = Pixels(m); i < n; ++i) {
        const float d = m.depth[i];
        // Written as a negated comparison so that NaN is skipped along with the too large values;
        // either would spoil the range.
        if (!(d < 2147483648.0f)) continue;
        lo = any ? std::min(lo, d) : d;
        hi = any ? std::max(hi, d) : d;
        any = true;
    }
    Image img(m.size, m.size);
    for (size_t i = 0, n = Pixels(m); i < n; ++i) {
        const float d = m.depth[i];
        uint8_t g = 0;
        // The nearest depth gives 255, the farthest 255 - 215 = 40, and halfway 147, so drawn
        // pixels stay apart from the black of empty ones. When all drawn depths are equal the
        // division by zero is avoided and they come out 255.
        if (d < 2147483648.0f) g = uint8_t(255 - (hi > lo ? (d - lo) / (hi - lo) : 0) * 215);
        uint8_t* p = img.rgba.data() + i * 4;
        p[0] = p[1] = p[2] = g;
        p[3] = 255;
    }
    return img;
}

// One colour per item: the word's bits mixed, kept bright enough to see.
Image OwnerPreview(const ShadowMapInfo& m) {
    Image img(m.size, m.size);
    for (size_t i = 0, n = Pixels(m); i < n; ++i) {
        uint32_t w = m.owner[i];
        uint8_t* p = img.rgba.data() + i * 4;
        p[3] = 255;
        // A zero word means no item, and its pixel gets nothing but its alpha.
        if (!w) continue;
        w ^= w >> 16;
        w *= 0x7FEB352Du;
        w ^= w >> 15;
        w *= 0x846CA68Bu;
        w ^= w >> 16;
        // The mask 0xBF is 191, so a channel lies between 64 and 255 and cannot wrap around in the
        // byte.
        p[0] = uint8_t(64 + (w & 0xBF));
        p[1] = uint8_t(64 + ((w >> 8) & 0xBF));
        p[2] = uint8_t(64 + ((w >> 16) & 0xBF));
    }
    return img;
}

bool Put(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
    return WriteFileAtomically(path, bytes.data(), bytes.size(), error);
}
}  // namespace

void InstallShadowMapRecordHandlers() {
    // Hooked before the deletion, since a later node could be given the same address and would
    // inherit the record.
    RegisterNotification(DropRecord, nullptr, NOTIFY_SCENE_PRE_DELETED_NODE);
    RegisterNotification(DropAll, nullptr, NOTIFY_SYSTEM_PRE_RESET);
    RegisterNotification(DropAll, nullptr, NOTIFY_FILE_PRE_OPEN);
}

void KeepShadowMaps(const RenderWorld& world) {
    for (const auto& l : world.Lights()) {
        ShadowMapInfo m;
        // A light passed over here keeps whatever record it had from an earlier render.
        if (!l->generator || !l->generator->GetShadowMapInfo(m) || m.size <= 0) continue;
        ShadowMapRecord r;
        r.size = m.size;
        r.lightToWorld = m.lightToWorld;
        r.worldToLight = m.worldToLight;
        try {
            // The copies go into a local record first, so running out of memory halfway never
            // leaves a partly filled one in the table.
            if (m.depth) r.depth.assign(m.depth, m.depth + Pixels(m));
            if (m.owner) r.owner.assign(m.owner, m.owner + Pixels(m));
        } catch (const std::bad_alloc&) {
            // Too large to keep twice: the light keeps no record.
            Records().erase(l->node);
            continue;
        }
        Records()[l->node] = std::move(r);
    }
}

const ShadowMapRecord* LastShadowMap(INode* light) {
    auto it = Records().find(light);
    // The pointer leads into the table: it dangles once the record is dropped, and a later render
    // may replace what it shows.
    return it == Records().end() ? nullptr : &it->second;
}

bool WriteShadowMaps(const RenderWorld& world, const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code, is_directory answers false on a failed lookup instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        error = dir + ": no such folder for the shadow maps";
        return false;
    }
    std::set<std::string> used;
    for (const auto& l : world.Lights()) {
        ShadowMapInfo m;
        if (!l->generator || !l->generator->GetShadowMapInfo(m) || m.size <= 0 || !m.depth) continue;
        // Two lights of one name get numbered files.
        std::string stem = FileStem(l->node->GetName());
        // Two lights named "key" give "key" and "key_2"; a third whose own name is "key_2" then
        // becomes "key_2_2".
        for (int k = 2; used.count(stem); ++k) stem = FileStem(l->node->GetName()) + "_" + std::to_string(k);
        used.insert(stem);
        const std::string base = (fs::path(dir) / stem).string();
        std::vector<uint8_t> exr;
        if (!EncodeExr(m.size, m.size, m.depth, "Z", exr, error)) {
            error = base + ".exr: " + error;
            return false;
        }
        // The first failure ends the loop, and files already written for earlier lights stay in
        // the folder.
        if (!Put(base + ".exr", exr, error) || !WritePictureFile(base + ".png", DepthPreview(m), error)) return false;
        if (m.owner && !WritePictureFile(base + "_owner.png", OwnerPreview(m), error)) return false;
    }
    return true;
}
}  // namespace host
