-- An Arbora forest turned into a Cardels object with the "Arbora To
-- Cardels" utility, and rendered.
--
--   ./build/bin/cardelhost run examples/arbora_convert.lua [OUT.png] [ASSETS] [WIDTH] [HEIGHT]
--
-- ASSETS is the folder of the tree pictures the build draws (build/examples).
-- The Arbora object scatters its trees and keeps only those its camera sees;
-- the conversion, with "Ignore camera limits", makes a cardel of every tree,
-- standing where the tree stands and varied from the same seed.

local here = arg[0]:match("^(.*)/[^/]*$") or "."
local out = arg[1] or "arbora_convert.png"
local assets = arg[2] or (here .. "/../build/examples")
local width, height = tonumber(arg[3]) or 640, tonumber(arg[4]) or 360

-- Ground, camera and sun.
local ground = host.create("Plane")
ground.object.width, ground.object.length = 3000, 3000
local soil = host.new("Standard")
soil.diffuse = {0.36, 0.42, 0.22}
soil.specularLevel = 0
ground.material = soil

local cam = host.create("Target Camera")
cam.position = {0, -700, 120}
cam.target.position = {0, 200, 0}
cam.fov = 45

local sun = host.create("Directional Light")
local sunPos = {-900, -1200, 1100}
sun.position = sunPos
do  -- aim the sun's -Z axis at the origin
  local len = math.sqrt(sunPos[1] ^ 2 + sunPos[2] ^ 2 + sunPos[3] ^ 2)
  local dx, dy, dz = -sunPos[1] / len, -sunPos[2] / len, -sunPos[3] / len
  sun.rotation = {math.deg(math.acos(-dz)), 0, math.deg(math.atan(-dx, dy))}
end
sun.color = {1.0, 0.95, 0.85}
sun.hotspot, sun.falloff = 2900, 3000
sun.shadows = true
sun.shadowType = "Ray Traced"

-- The trees' material: a Cardels Material over the conifer picture and its mask.
local function bitmap(name)
  local b = host.new("Bitmap")
  b.filename = assets .. "/" .. name
  return b
end
local base = host.new("Standard")
base.diffuseMap = bitmap("conifer.png")
base.opacityMap = bitmap("conifer_mask.png")
base.specularLevel = 0
local trees = host.new("Cardels Material")
trees.material1 = base
trees.vshadowmap = bitmap("conifer_mask.png")
trees.illumination = 60

-- The Arbora forest: 2000 trees over 1600 x 1600 units, varied in turn,
-- size and tint, limited to what the camera sees.
local forest = host.create("Arbora")
local a = forest.object
a.count, a.areawidth, a.arealength = 2000, 1600, 1600
a.width, a.height = 28, 42
a.planes = 1                                   -- two crossed planes a tree
a.scalexmin, a.scalexmax = 70, 140
a.scalezmin, a.scalezmax = 70, 160
a.tintmin, a.tintmax = 0, 35
a.tintcolor1, a.tintcolor2 = {0.75, 1.0, 0.45}, {1.0, 0.8, 0.45}
a.mirror = true
a.camera, a.camlimit = cam, true
forest.position = {0, 300, 0}
forest.material = trees
local inView = #host.arboraTrees(forest)

-- The conversion, as a user does it in the Utilities panel.
host.utility("Arbora To Cardels")
host.setControl(1008, forest)   -- Pick: the Arbora node
host.setControl(1002, true)     -- Ignore camera limits: every tree, not only those in view
host.press(1001)                -- Convert (the Arbora node is deleted)
host.utility(nil)

local cardels = assert(host.getNode("Plane"), "the converted node")
local count = cardels.object.subcardels.count()
print(string.format("Arbora trees in view %d; cardels made %d", inView, count))
assert(count == 2000 and inView < count)
assert(host.getNode("Arbora01") == nil)

host.ambient = {0.30, 0.32, 0.36}
host.background = {0.62, 0.74, 0.90}
local r = host.render{camera = cam, width = width, height = height, out = out}
print(string.format("rendered %s (%d x %d) in %.2f s", out, r.width, r.height, r.setupSeconds + r.traceSeconds))
