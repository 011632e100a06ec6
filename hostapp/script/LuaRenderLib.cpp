// host.render, host.pixel, host.clock, host.evaluate, host.renderBegin and
// host.renderEnd: renders, the pictures they write, and the brackets the
// renderer puts around them.
#include "LuaHostLib.h"
#include "LuaValues.h"
#include "hostapp/render/RenderFrames.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/render/ShadowMapRecords.h"
#include "hostapp/scene/SceneRender.h"
#include "shared/host/INode.h"
#include "shared/host/Interface.h"
#include "shared/host/TriObject.h"
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <lua.hpp>

namespace host::lua {
namespace {
// Reads an optional field of the options table.
bool Field(lua_State* L, const char* name) {
    lua_getfield(L, 1, name);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// Every option host.render knows. A misspelt one would otherwise be left
// out without a word, and the picture rendered with the default.
constexpr const char* kRenderOptions[] = {"camera",     "width",    "height",     "out",      "frame",
                                          "samples",    "shadows",  "threads",    "progress", "ambient",
                                          "background", "renderer", "shadowMaps", "frames",   "skipExisting"};

void CheckRenderOptions(lua_State* L) {
    lua_pushnil(L);
    while (lua_next(L, 1)) {
        lua_pop(L, 1);
        const bool named = lua_type(L, -1) == LUA_TSTRING;
        const std::string key = named ? lua_tostring(L, -1) : Describe(L, -1);
        bool known = false;
        for (const char* o : kRenderOptions) known |= named && key == o;
        if (!known) {
            std::string list;
            for (const char* o : kRenderOptions) list += std::string(list.empty() ? "" : ", ") + o;
            Fail("host.render: unknown option " + (named ? "\"" + key + "\"" : "[" + key + "]") + "; the options are " +
                 list);
        }
    }
}

// frames = {A, B [, STEP]} or "A-B[:STEP]": the range a render walks.
FrameRange CheckFrames(lua_State* L, int idx) {
    FrameRange r;
    std::string error;
    if (lua_type(L, idx) == LUA_TSTRING) {
        if (!parseFrameRange(lua_tostring(L, idx), r, error)) Fail("host.render frames: " + error);
        return r;
    }
    const int n = lua_istable(L, idx) ? int(lua_rawlen(L, idx)) : 0;
    if (n != 2 && n != 3)
        Fail("host.render frames expects {FIRST, LAST} or {FIRST, LAST, STEP} or \"FIRST-LAST[:STEP]\", got " +
             Describe(L, idx));
    int* at[] = {&r.first, &r.last, &r.step};
    for (int i = 0; i < n; ++i) {
        lua_rawgeti(L, idx, i + 1);
        *at[i] = CheckInt(L, -1, "host.render frames[" + std::to_string(i + 1) + "]");
        lua_pop(L, 1);
    }
    if (!checkFrameRange(r, error)) Fail("host.render frames: " + error);
    return r;
}

// Renders every frame of the range into the file `out` names with its #s;
// answers {rendered, skipped, seconds, width, height}.
int RenderRange(lua_State* L, const RenderSettings& s, FrameRangeJob& job) {
    std::string error;
    if (s.out.empty()) Fail("host.render frames needs out, a file name with #s where the frame number goes");
    if (!parseFrameNames(s.out, job.names, error)) Fail("host.render out: " + error);
    FramesRendered done;
    const bool rendered = RenderFrameRange(
        s, job, [](const RenderSettings& one, Image& image, std::string& why) { return RenderWith(one, image, why); },
        error, &done);
    if (!rendered) Fail(error);
    lua_createtable(L, 0, 5);
    lua_pushinteger(L, done.rendered);
    lua_setfield(L, -2, "rendered");
    lua_pushinteger(L, done.skipped);
    lua_setfield(L, -2, "skipped");
    lua_pushnumber(L, done.seconds);
    lua_setfield(L, -2, "seconds");
    lua_pushinteger(L, s.width);
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, s.height);
    lua_setfield(L, -2, "height");
    return 1;
}

// host.render{camera=, width=, height=, out=, frame=, frames=, skipExisting=, shadows=, samples=, threads=, progress=,
//             ambient=, background=, renderer=, shadowMaps=}
int Render(lua_State* L) {
    if (!lua_istable(L, 1)) Fail("host.render expects a table of options, got " + Describe(L, 1));
    CheckRenderOptions(L);
    RenderSettings s;
    if (!Field(L, "camera")) Fail("host.render: the option camera (the camera node's name or the node) is missing");
    if (lua_type(L, -1) == LUA_TSTRING) s.camera = lua_tostring(L, -1);
    else s.camera = CheckNode(L, -1, "host.render camera")->GetName();
    lua_pop(L, 1);
    auto intField = [&](const char* name, int& v) {
        if (Field(L, name)) {
            v = CheckInt(L, -1, std::string("host.render ") + name);
            lua_pop(L, 1);
        }
    };
    intField("width", s.width);
    intField("height", s.height);
    intField("samples", s.samples);
    intField("threads", s.threads);
    FrameRangeJob job;
    bool range = false;
    if (Field(L, "frames")) {
        job.range = CheckFrames(L, -1);
        range = true;
        lua_pop(L, 1);
    }
    if (Field(L, "skipExisting")) {
        job.skipExisting = CheckBool(L, -1, "host.render skipExisting");
        lua_pop(L, 1);
    }
    if (!range && job.skipExisting) Fail("host.render skipExisting goes with frames");
    if (Field(L, "frame")) {
        if (range) Fail("host.render takes frame or frames, not both");
        const double frame = CheckFloat(L, -1, "host.render frame");
        // Frames beyond this would not fit the host's time in ticks.
        if (!(std::fabs(frame) <= 1e7))
            Fail("host.render frame expects a frame between -1e7 and 1e7, got " + Describe(L, -1));
        s.time = TimeValue(std::lround(frame * double(kDefaultTicksPerFrame)));
        lua_pop(L, 1);
    }
    if (Field(L, "renderer")) {
        if (lua_type(L, -1) != LUA_TSTRING) Fail("host.render renderer expects a name, got " + Describe(L, -1));
        s.renderer = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    if (Field(L, "out")) {
        if (lua_type(L, -1) != LUA_TSTRING) Fail("host.render out expects a file name, got " + Describe(L, -1));
        s.out = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    if (Field(L, "shadows")) {
        s.shadows = CheckBool(L, -1, "host.render shadows");
        lua_pop(L, 1);
    }
    if (Field(L, "shadowMaps")) {
        if (lua_type(L, -1) != LUA_TSTRING) Fail("host.render shadowMaps expects a folder, got " + Describe(L, -1));
        s.shadowMaps = lua_tostring(L, -1);
        lua_pop(L, 1);
    }
    if (Field(L, "progress")) {
        s.progress = CheckBool(L, -1, "host.render progress");
        lua_pop(L, 1);
    }
    for (const char* name : {"ambient", "background"}) {
        if (!Field(L, name)) continue;
        (std::string(name) == "ambient" ? s.ambient : s.background) =
            CheckColor(L, -1, std::string("host.render ") + name);
        lua_pop(L, 1);
    }
    if (range) return RenderRange(L, s, job);
    Image image;
    std::string error;
    RenderStats stats;
    if (!RenderWith(s, image, error, &stats)) Fail(error);
    lua_createtable(L, 0, 6);
    lua_pushnumber(L, stats.setupSeconds);
    lua_setfield(L, -2, "setupSeconds");
    lua_pushnumber(L, stats.shadowSeconds);
    lua_setfield(L, -2, "shadowSeconds");
    lua_pushnumber(L, stats.traceSeconds);
    lua_setfield(L, -2, "traceSeconds");
    lua_pushinteger(L, stats.primaryRays);
    lua_setfield(L, -2, "primaryRays");
    lua_pushinteger(L, image.width);
    lua_setfield(L, -2, "width");
    lua_pushinteger(L, image.height);
    lua_setfield(L, -2, "height");
    return 1;
}

void PushRows(lua_State* L, const Matrix3& m) {
    lua_createtable(L, 4, 0);
    for (int r = 0; r < 4; ++r) {
        PushPoint3(L, m.GetRow(r));
        lua_rawseti(L, -2, r + 1);
    }
}

// host.shadowMap(lightNode): what the light's shadow generator drew at its
// last render, or nil: {size, lightToWorld, worldToLight (4 rows of 3),
// depth = N*N little-endian float32 row by row, owner = N*N little-endian
// uint32 exclusivity words or nil}.
int ShadowMap(lua_State* L) {
    INode* light = CheckNode(L, 1, "host.shadowMap");
    const ShadowMapRecord* r = LastShadowMap(light);
    if (!r) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, 0, 5);
    lua_pushinteger(L, r->size);
    lua_setfield(L, -2, "size");
    PushRows(L, r->lightToWorld);
    lua_setfield(L, -2, "lightToWorld");
    PushRows(L, r->worldToLight);
    lua_setfield(L, -2, "worldToLight");
    // The host is little-endian (TCardel.h holds it to that), so the
    // values go out as they lie in memory.
    if (r->depth.empty()) lua_pushnil(L);
    else lua_pushlstring(L, reinterpret_cast<const char*>(r->depth.data()), r->depth.size() * sizeof(float));
    lua_setfield(L, -2, "depth");
    if (r->owner.empty()) lua_pushnil(L);
    else lua_pushlstring(L, reinterpret_cast<const char*>(r->owner.data()), r->owner.size() * sizeof(uint32_t));
    lua_setfield(L, -2, "owner");
    return 1;
}

// host.pixel(file, x, y): a pixel of a PNG as {r, g, b, a} in 0..255, for
// scripts that check what was rendered.
// Scripts read a picture pixel by pixel: the last one read is kept and
// decoded again only when the file's bytes differ from those it was decoded
// from (files of up to 16 MiB; larger ones are decoded every time).
const Image& PictureOf(const std::string& file) {
    struct Kept {
        std::string bytes;
        Image image;
    };
    static auto* kept = new Kept;
    constexpr uintmax_t kKeptAtMost = 16u << 20;
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    std::string bytes;
    if (!ec && size <= kKeptAtMost) {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) bytes.clear();
        if (!bytes.empty() && bytes == kept->bytes) return kept->image;
    }
    kept->bytes.clear();
    std::string error;
    if (!ReadPng(file, kept->image, error)) Fail("host.pixel: " + error);
    kept->bytes = std::move(bytes);
    return kept->image;
}

int Pixel(lua_State* L) {
    const char* file = luaL_checkstring(L, 1);
    const int x = CheckInt(L, 2, "host.pixel x"), y = CheckInt(L, 3, "host.pixel y");
    const Image& img = PictureOf(file);
    if (x < 0 || y < 0 || x >= img.width || y >= img.height)
        Fail("host.pixel: (" + std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
             std::to_string(img.width) + "x" + std::to_string(img.height) + " picture");
    const uint8_t* p = img.pixel(x, y);
    lua_createtable(L, 4, 0);
    for (int k = 0; k < 4; ++k) {
        lua_pushinteger(L, p[k]);
        lua_rawseti(L, -2, k + 1);
    }
    return 1;
}
// host.clock(): seconds of wall-clock time, for timing phases of a script.
int Clock(lua_State* L) {
    lua_pushnumber(L, std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    return 1;
}

// host.evaluate(node [, frame]): runs the node's pipeline and answers the
// counts of the evaluated mesh {verts =, faces =} without copying it.
int Evaluate(lua_State* L) {
    INode* n = CheckNode(L, 1, "host.evaluate");
    const TimeValue t = FrameArg(L, 2, "host.evaluate");
    const ObjectState& os = n->EvalWorldState(t);
    int faces = 0, verts = 0;
    if (os.obj && !os.obj->PolygonCount(t, faces, verts)) {
        if (TriObjectOf tri(os.obj, t); tri) {
            faces = tri->mesh.getNumFaces();
            verts = tri->mesh.getNumVerts();
        }
    }
    lua_createtable(L, 0, 2);
    lua_pushinteger(L, verts);
    lua_setfield(L, -2, "verts");
    lua_pushinteger(L, faces);
    lua_setfield(L, -2, "faces");
    return 1;
}

// host.renderBegin([frame]), host.renderEnd([frame]): what a render tells
// every object and modifier of the scene before and after it.
int RenderBegin(lua_State* L) {
    SceneRenderBegin(FrameArg(L, 1, "host.renderBegin"));
    return 0;
}
int RenderEnd(lua_State* L) {
    SceneRenderEnd(FrameArg(L, 1, "host.renderEnd"));
    return 0;
}
}  // namespace

const luaL_Reg* RenderFunctions() {
    static const luaL_Reg fns[] = {{"render", Guard<Render>},
                                   {"pixel", Guard<Pixel>},
                                   {"shadowMap", Guard<ShadowMap>},
                                   {"clock", Guard<Clock>},
                                   {"evaluate", Guard<Evaluate>},
                                   {"renderBegin", Guard<RenderBegin>},
                                   {"renderEnd", Guard<RenderEnd>},
                                   {nullptr, nullptr}};
    return fns;
}
}  // namespace host::lua
