-- The example forest, rendered: the scene of examples/forest_scene.lua
-- through the camera Camera01, with the time of each phase printed.
--
--   cardelhost run examples/forest.lua [OUT.png] [ASSETS] [WIDTH] [HEIGHT] [RENDERER]
--   cardelhost render examples/forest.lua [ASSETS] --camera Camera01 --size 1280x720 -o OUT.png
--              [--renderer "mental ray"]
--
-- ASSETS is the folder of the tree pictures the build draws (build/examples).
-- RENDERER is "scanline" (the default) or "mental ray", the shader renderer.
-- Under `cardelhost render` the script builds the scene and its light and
-- sky, and cardelhost renders it once, with the command line's camera, size
-- and file.

local here = arg[0]:match("^(.*)/[^/]*$") or "."
local rendering = host.command == "render"
local out, assets, width, height, renderer
if rendering then
  assets = arg[1]
else
  out = arg[1] or "forest.png"
  assets = arg[2]
  width, height = tonumber(arg[3]) or 1280, tonumber(arg[4]) or 720
  renderer = arg[5] or "scanline"
end
assets = assets or (here .. "/../build/examples")

local scene = assert(loadfile(here .. "/forest_scene.lua"))(assets)
host.ambient = {0.30, 0.32, 0.36}
host.background = {0.62, 0.74, 0.90}

print(string.format("cardels: %d built (%d faces); %d faces after culling to the camera", scene.count, scene.built,
                    scene.modified))
print(string.format("scene set-up  %7.2f s", scene.setup))
print(string.format("mesh build    %7.2f s", scene.mesh))
print(string.format("modifiers     %7.2f s", scene.modifiers))
if rendering then return end

local t3 = host.clock()
local r = host.render{camera = "Camera01", width = width, height = height, out = out, renderer = renderer}
local t4 = host.clock()
print(string.format("render        %7.2f s  (%s: set-up %.2f s, of it the shadow maps %.2f s; %d x %d pixels in "
                    .. "%.2f s, %.1f M primary rays/s)", t4 - t3, renderer, r.setupSeconds, r.shadowSeconds, r.width,
                    r.height, r.traceSeconds, r.primaryRays / math.max(r.traceSeconds, 1e-9) / 1e6))
print("wrote " .. out)
