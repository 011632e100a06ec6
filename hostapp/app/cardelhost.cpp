// cardelhost: the stand-in host on the command line.
//   cardelhost [--plugins DIR] [--shaders DIR] run FILE.lua [ARGS...]
//   cardelhost [--plugins DIR] [--shaders DIR] render FILE [ARGS...] --camera NAME --size WxH -o OUT.png
//              [--frame N] [--samples N] [--threads N] [--no-shadows] [--renderer NAME]
//   cardelhost ... render FILE [ARGS...] --camera NAME --size WxH --frames A-B[:STEP] -o DIR/NAME_####.png
//              [--skip-existing] [--check] [...]
//   cardelhost [--plugins DIR] [--shaders DIR] view FILE [ARGS...] --viewport NAME --size WxH -o OUT.png
//              [--wire | --shaded]
// where FILE is a saved scene or a Lua script that builds one. A script run
// by `render` finds host.command == "render" and leaves the rendering to it:
// the scene is rendered once, with the command line's camera, size and file
// (or once a frame of the range, each at its own time, into its own file).
// A render that the host reported errors for (a picture or a mesh file it
// could not read) still writes its picture, and exits with status 3.
// `view` draws what a viewport shows instead (host.command == "view").
#include "hostapp/files/SceneFile.h"
#include "hostapp/mray/ShaderFolder.h"
#include "hostapp/render/RenderFrames.h"
#include "hostapp/render/RenderWith.h"
#include "hostapp/runtime/CoreInterface.h"
#include "hostapp/script/LuaHost.h"
#include "hostapp/session/Session.h"
#include "hostapp/views/ViewportPictures.h"
#include "hostapp/views/Viewports.h"
#include "shared/host/Interface.h"
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

namespace {
int Usage() {
    std::fprintf(stderr,
                 "usage: cardelhost [--plugins DIR] [--shaders DIR] run FILE.lua [ARGS...]\n"
                 "       cardelhost [--plugins DIR] [--shaders DIR] render FILE [ARGS...] --camera NAME --size WxH\n"
                 "                  -o OUT.png [--frame N] [--samples N] [--threads N] [--no-shadows]\n"
                 "                  [--renderer scanline|\"mental ray\"] [--shadow-maps DIR]\n"
                 "       cardelhost ... render FILE [ARGS...] --camera NAME --size WxH --frames A-B[:STEP]\n"
                 "                  -o DIR/NAME_####.png [--skip-existing] [--check] [...]\n"
                 "       cardelhost [--plugins DIR] [--shaders DIR] view FILE [ARGS...] --viewport NAME --size WxH\n"
                 "                  -o OUT.png [--wire | --shaded]\n"
                 "  --plugins DIR   the plug-ins folder (default: the build's plug-ins folder)\n"
                 "  --shaders DIR   the mental ray shaders: DIR/include/*.mi and DIR/shaders/*.so\n"
                 "                  (default: the build's shaders folder)\n"
                 "  --samples N     N x N samples per pixel (default: antialiased where neighbouring\n"
                 "                  pixels differ)\n"
                 "  FILE            a saved scene, or a Lua script that builds the scene (its arguments\n"
                 "                  ARGS; it finds host.command == \"render\" and leaves the rendering\n"
                 "                  to cardelhost)\n"
                 "  --shadow-maps DIR  also writes each shadowed light's depth map into DIR (LIGHT.exr,\n"
                 "                  a grey LIGHT.png and, for Umbrex, LIGHT_owner.png)\n"
                 "  --frame N       the frame to render (default: the scene's current frame)\n"
                 "  --frames A-B[:STEP]  frames A to B (every STEP-th), each into the -o name with its\n"
                 "                  number in place of the #s, zero-padded (fly_####.png: fly_0007.png)\n"
                 "  --skip-existing leaves the frames whose files are there as they are\n"
                 "  --check         builds the scene, checks the camera, the range and the folder, and\n"
                 "                  renders nothing (with --frames)\n"
                 "  --threads N     render threads (default: one per core)\n"
                 "  --viewport NAME Top, Front, Left or Perspective: the view `view` draws, as the\n"
                 "                  script left it (zoomed to the whole scene when it did not set it)\n"
                 "exit status: 0 rendered; 1 failed; 2 wrong arguments; 3 rendered, but the host reported\n"
                 "errors (a picture or mesh file that could not be read)\n");
    return 2;
}

struct RenderArgs {
    std::string file;
    std::vector<std::string> scriptArgs;
    host::RenderSettings settings;
    // `view` only: the view and its shading (-1 as the view shows it, 0 shaded, 1 wireframe).
    std::string viewport;
    int wire = -1;
    // A frame range (--frames): its frames and their names.
    bool frames = false, frameGiven = false, check = false;
    host::FrameRangeJob job;
};

// A whole number of `text` that fits an int, or false.
bool ParseInt(const std::string& text, int& out) {
    long long v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

bool EndsWith(const std::string& s, const char* tail) {
    const size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

// Reads "FILE [ARGS...] --camera NAME --size WxH -o OUT [--frame N] [--samples N] [--no-shadows] [--renderer NAME]
// [--shadow-maps DIR]",
// or for `view` "FILE [ARGS...] --viewport NAME --size WxH -o OUT [--wire | --shaded]".
bool ParseRender(const std::vector<std::string>& a, bool view, RenderArgs& r, std::string& error) {
    r.settings.width = 640;
    r.settings.height = 480;
    for (size_t i = 0; i < a.size(); ++i) {
        auto value = [&](const char* opt) -> const std::string* {
            if (i + 1 >= a.size()) {
                error = std::string(opt) + " needs a value";
                return nullptr;
            }
            return &a[++i];
        };
        if (view && a[i] == "--viewport") {
            const std::string* v = value("--viewport");
            if (!v) return false;
            r.viewport = *v;
        } else if (view && (a[i] == "--wire" || a[i] == "--shaded")) {
            r.wire = a[i] == "--wire";
        } else if (!view && a[i] == "--camera") {
            const std::string* v = value("--camera");
            if (!v) return false;
            r.settings.camera = *v;
        } else if (a[i] == "--size") {
            const std::string* v = value("--size");
            if (!v) return false;
            int w = 0, h = 0;
            const size_t x = v->find_first_of("xX");
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h)) {
                const bool digits = x != std::string::npos && x > 0 && x + 1 < v->size() &&
                                    v->find_first_not_of("0123456789xX") == std::string::npos;
                error = digits ? "--size " + *v + " is not between 1x1 and 16384x16384"
                               : "--size expects WIDTHxHEIGHT, got \"" + *v + "\"";
                return false;
            }
            r.settings.width = w;
            r.settings.height = h;
        } else if (a[i] == "-o" || a[i] == "--out") {
            const std::string* v = value("-o");
            if (!v) return false;
            r.settings.out = *v;
        } else if (!view && a[i] == "--frame") {
            const std::string* v = value("--frame");
            if (!v) return false;
            char* end = nullptr;
            const double frame = std::strtod(v->c_str(), &end);
            if (v->empty() || *end || !(std::fabs(frame) <= 1e7)) {
                error = "--frame expects a frame number, got \"" + *v + "\"";
                return false;
            }
            r.settings.time = TimeValue(std::lround(frame * kDefaultTicksPerFrame));
            r.frameGiven = true;
        } else if (!view && a[i] == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return false;
            if (!host::parseFrameRange(*v, r.job.range, error)) {
                error = "--frames: " + error;
                return false;
            }
            r.frames = true;
        } else if (!view && a[i] == "--skip-existing") {
            r.job.skipExisting = true;
        } else if (!view && a[i] == "--check") {
            r.check = true;
        } else if (!view && a[i] == "--threads") {
            const std::string* v = value("--threads");
            if (!v) return false;
            if (!ParseInt(*v, r.settings.threads) || r.settings.threads < 0) {
                error = "--threads expects a whole number of threads (0: one per core), got \"" + *v + "\"";
                return false;
            }
        } else if (!view && a[i] == "--samples") {
            const std::string* v = value("--samples");
            if (!v) return false;
            if (!ParseInt(*v, r.settings.samples)) {
                error = "--samples expects a whole number, got \"" + *v + "\"";
                return false;
            }
        } else if (!view && a[i] == "--renderer") {
            const std::string* v = value("--renderer");
            if (!v) return false;
            r.settings.renderer = *v;
        } else if (!view && a[i] == "--no-shadows") {
            r.settings.shadows = false;
        } else if (!view && a[i] == "--shadow-maps") {
            const std::string* v = value("--shadow-maps");
            if (!v) return false;
            r.settings.shadowMaps = *v;
        } else if (a[i].rfind("-", 0) == 0) {
            error = "unknown argument \"" + a[i] + "\"";
            return false;
        } else if (r.file.empty()) {
            r.file = a[i];
        } else {
            r.scriptArgs.push_back(a[i]);
        }
    }
    const std::string command = view ? "view" : "render";
    if (r.file.empty()) error = command + " needs a scene file or a script";
    else if (!r.scriptArgs.empty() && !EndsWith(r.file, ".lua"))
        error = "\"" + r.scriptArgs.front() + "\": only a scene script takes arguments";
    else if (!view && r.settings.camera.empty()) error = "render needs --camera NAME";
    else if (view && host::ViewportByName(r.viewport) < 0)
        error = "view needs --viewport Top, Front, Left or Perspective" +
                (r.viewport.empty() ? std::string() : ", not \"" + r.viewport + "\"");
    else if (view && (r.settings.width < 1 || r.settings.height < 1 || r.settings.width > host::kMaxViewportSide ||
                      r.settings.height > host::kMaxViewportSide))
        error = "view draws 1 to " + std::to_string(host::kMaxViewportSide) + " pixels a side";
    else if (r.settings.out.empty()) error = command + (r.frames ? " needs -o DIR/NAME_####.png" : " needs -o OUT.png");
    else if (r.frames && r.frameGiven) error = "--frame and --frames do not go together";
    else if (r.frames && !r.settings.shadowMaps.empty()) error = "--shadow-maps goes with one frame, not --frames";
    else if (!r.frames && r.job.skipExisting) error = "--skip-existing goes with --frames";
    else if (!r.frames && r.check) error = "--check goes with --frames";
    else if (r.frames && !host::parseFrameNames(r.settings.out, r.job.names, error)) error = "-o: " + error;
    return error.empty();
}

// Draws the view the command line names at its size into its file. A view
// the script left at its home position is zoomed to the whole scene first.
bool DrawView(const RenderArgs& r, std::string& error) {
    const int i = host::ViewportByName(r.viewport);
    host::SetViewportSize(i, r.settings.width, r.settings.height);
    if (r.wire >= 0) host::SetViewportWire(i, r.wire == 1);
    const host::UserView home;
    const host::UserView now = host::GetUserView(i);
    if (now.target == home.target && now.span == home.span && now.distance == home.distance)
        host::ZoomExtents(i, GetCOREInterface()->GetTime());
    return host::WriteViewportPicture(i, r.settings.out, error);
}

// Whether every frame of the range is there already: then nothing is built.
bool AllWritten(const host::FrameRangeJob& job) {
    std::error_code ec;
    for (int i = 0; i < job.range.count(); ++i)
        if (!std::filesystem::is_regular_file(host::frameFileName(job.names, job.range.frame(i)), ec)) return false;
    return true;
}

// Runs the script, or builds the scene and renders (draws) it; the exit status.
int RunCommand(const std::string& command, const std::string& script, const std::vector<std::string>& args,
               const RenderArgs& render) {
    int status = 0;
    if (command == "run") {
        host::LuaHost lua;
        lua.SetCommand("run");
        if (!lua.RunFile(script, args)) {
            std::fprintf(stderr, "%s\n", lua.error().c_str());
            status = 1;
        }
    } else {
        // The scene comes from a script that builds it or from a saved file.
        std::string error;
        bool ready = true;
        if (render.frames && render.job.skipExisting && !render.check && AllWritten(render.job)) {
            std::fprintf(stderr, "cardelhost render: all %d frames are already written\n", render.job.range.count());
            return 0;
        }
        host::LuaHost lua;
        lua.SetCommand(command);
        if (EndsWith(render.file, ".lua")) {
            ready = lua.RunFile(render.file, render.scriptArgs);
            if (!ready) error = lua.error();
        } else {
            ready = host::LoadScene(render.file, error);
        }
        Image image;
        host::FramesRendered done;
        if (command == "view") {
            if (ready) ready = DrawView(render, error);
        } else if (ready && render.check) {
            ready = host::CheckFrameRange(render.settings, render.job, error);
            if (ready)
                std::printf("cardelhost render --check: the camera \"%s\" is there and %d frames can be written\n",
                            render.settings.camera.c_str(), render.job.range.count());
        } else if (ready && render.frames) {
            ready = host::RenderFrameRange(
                render.settings, render.job,
                [](const host::RenderSettings& s, Image& picture, std::string& why) {
                    return host::RenderWith(s, picture, why);
                },
                error, &done);
        } else if (ready && !host::RenderWith(render.settings, image, error)) {
            ready = false;
        }
        if (!ready) {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        } else if (const size_t n = host::Status().errors.size()) {
            // Each error was printed once when it was reported; this says what they mean for the picture.
            const std::string wrote = render.check    ? "nothing (--check)"
                                      : render.frames ? std::to_string(done.rendered) + " frames"
                                                      : render.settings.out;
            std::fprintf(stderr, "cardelhost %s: wrote %s, but with %zu error%s (above)\n", command.c_str(),
                         wrote.c_str(), n, n == 1 ? "" : "s");
            status = 3;
        }
    }
    return status;
}
}  // namespace

int main(int argc, char** argv) {
    std::string plugins = host::DefaultPluginFolder();
    bool chosen = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (!std::strcmp(argv[i], "--plugins") && i + 1 < argc) plugins = argv[++i], chosen = true;
        else if (!std::strcmp(argv[i], "--shaders") && i + 1 < argc) host::mray::SetShaderFolder(argv[++i]);
        else if (!std::strcmp(argv[i], "--help")) return Usage(), 0;
        else return Usage();
    }
    if (i >= argc) return Usage();
    std::string command = argv[i++];
    if ((command != "run" && command != "render" && command != "view") || i >= argc) return Usage();
    RenderArgs render;
    std::string script;
    std::vector<std::string> args;
    if (command != "run") {
        std::string error;
        if (!ParseRender(std::vector<std::string>(argv + i, argv + argc), command == "view", render, error)) {
            std::fprintf(stderr, "cardelhost %s: %s\n", command.c_str(), error.c_str());
            return Usage();
        }
    } else {
        script = argv[i++];
        args.assign(argv + i, argv + argc);
    }

    // Frames go to a folder checked before anything is loaded or built.
    if (render.frames) {
        std::string error;
        if (!host::CheckFrameFolder(render.job.names, error)) {
            std::fprintf(stderr, "cardelhost render: %s\n", error.c_str());
            return 1;
        }
    }
    // A build without plug-ins has no default folder; only a chosen one must exist.
    std::error_code ec;
    if (!chosen && !std::filesystem::is_directory(plugins, ec)) plugins.clear();
    int status = 0;
    // Whatever a command throws (out of memory, a file that cannot be read)
    // ends it with a message and status 1, never an abort.
    try {
        host::Startup(plugins);
        status = RunCommand(command, script, args, render);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "cardelhost %s: out of memory\n", command.c_str());
        status = 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cardelhost %s: %s\n", command.c_str(), e.what());
        status = 1;
    }
    host::Shutdown();
    return status;
}
