-- The example forest flown through: the scene of examples/forest_scene.lua
-- with a camera FlyCam and its target flying low over the trees along a
-- keyed path, frames 0 to 119 (four seconds at 30 frames a second). The
-- Look modifier turns the cards toward FlyCam wherever it is at each frame
-- and culls them to its view; Umbrex draws the sun's map for each frame.
--
--   cardelhost run examples/flythrough.lua [ASSETS] [OUT] [WIDTH] [HEIGHT] [FRAMES] [RENDERER]
--   cardelhost render examples/flythrough.lua [ASSETS] --camera FlyCam --size 1280x720 --frames 0-119 \
--              -o flythrough/fly_####.png [--skip-existing]
--
-- ASSETS is the folder of the tree pictures the build draws (build/examples).
-- OUT names the frames with #s where the frame number goes
-- (flythrough/fly_####.png; its folder is made when missing), FRAMES is
-- FIRST-LAST or FIRST-LAST:STEP (0-119), RENDERER "scanline" (the default)
-- or "mental ray". Under `cardelhost render` the script builds the scene and
-- cardelhost renders the range, each frame at its own time.

local here = arg[0]:match("^(.*)/[^/]*$") or "."
local assets = arg[1] or (here .. "/../build/examples")
local scene = assert(loadfile(here .. "/forest_scene.lua"))(assets)
host.ambient = {0.30, 0.32, 0.36}
host.background = {0.62, 0.74, 0.90}

-- The path: from the south-west corner across the forest to the north-east,
-- swinging left and right, 115 to 135 units up (the trees stand up to about 45 on
-- a ground 60 up or down); the target runs ahead on the same path, lower,
-- so the camera looks down at the trees in front of it.
local first, last = 0, 119
local function along(u, height)
  return {-1500 + 2700 * u, -1600 + 2600 * u + 350 * math.sin(2 * math.pi * u), height}
end
local cam = host.create("Target Camera")
cam.name = "FlyCam"
cam.target.name = "FlyCam.Target"
cam.fov = 60
-- A key every 5 frames (values between keys are interpolated linearly) and
-- one on the last frame.
local f = first
while f <= last do
  local u = (f - first) / (last - first)
  cam:setPositionKey(f, along(u, 115 + 20 * math.sin(math.pi * u)))
  cam.target:setPositionKey(f, along(u + 0.1, 35))
  f = (f + 5 > last and f < last) and last or f + 5
end

-- The Look modifier of the forest turns the cards toward FlyCam instead of
-- Camera01.
for _, m in ipairs(host.getNode("Forest").modifiers) do
  if m.className == "Cardels Look" then m.camera = cam end
end

print(string.format("cardels: %d built; scene set-up %.2f s, mesh build %.2f s, modifiers %.2f s", scene.count,
                    scene.setup, scene.mesh, scene.modifiers))
if host.command == "render" then return end  -- cardelhost renders the range

local out = arg[2] or "flythrough/fly_####.png"
local width, height = tonumber(arg[3]) or 1280, tonumber(arg[4]) or 720
local frames = arg[5] or (first .. "-" .. last)
local renderer = arg[6] or "scanline"
local folder = out:match("^(.*)/[^/]*$")
if folder then assert(os.execute("mkdir -p '" .. folder:gsub("'", "'\\''") .. "'")) end
local r = host.render{camera = cam, width = width, height = height, frames = frames, out = out, renderer = renderer}
print(string.format("rendered %d frames in %.1f s (%.2f s a frame) into %s", r.rendered, r.seconds,
                    r.seconds / math.max(r.rendered, 1), out))
