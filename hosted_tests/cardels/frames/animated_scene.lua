-- A small scene that changes from frame to frame in every way a frame range
-- must follow, for `cardelhost render --frames`: a terrain that rises and
-- whose bumps grow (keyed), cardels seated on it by the Surf modifier only
-- while rendering (surfanim, surfanir), turned and culled by the Look
-- modifier to a target camera that flies over them (both ends keyed), and a
-- sun whose Umbrex map holds the cards cut out by their masks.
--
--   cardelhost render animated_scene.lua ASSETS --camera Cam --size 64x48 --frames 0-20:4 -o DIR/f_####.png

local assets = assert(arg[1], "usage: animated_scene.lua ASSETS")

local terrain = host.create("Terrain")
terrain.width, terrain.length, terrain.segments, terrain.bump, terrain.seed = 600, 600, 24, 30, 3
host.animate = true
host.time = 20
terrain.bump = 70
host.animate = false
host.time = 0
terrain:setPositionKey(0, {0, 0, 0})
terrain:setPositionKey(20, {0, 0, 25})

local function bitmap(name)
  local b = host.new("Bitmap")
  b.filename = assets .. "/" .. name
  return b
end
local base = host.new("Standard")
base.diffuseMap, base.opacityMap, base.specularLevel = bitmap("conifer.png"), bitmap("conifer_mask.png"), 0
local tree = host.new("Cardels Material")
tree.material1, tree.width, tree.height, tree.vshadowmap = base, 14, 21, bitmap("conifer_mask.png")

local forest = host.create("Cardels")
forest.name = "Forest"
local sub = forest.object.subcardels
for i = 0, 15 do
  for j = 0, 15 do sub.create({-260 + i * 35, -260 + j * 35, 0}, 20, 30, 1) end
end
sub.update()
forest.material = tree

local cam = host.create("Target Camera")
cam.name = "Cam"
cam.fov = 60
cam:setPositionKey(0, {-300, -380, 90})
cam:setPositionKey(12, {0, -300, 70})
cam:setPositionKey(20, {250, -350, 110})
cam.target:setPositionKey(0, {-100, 0, 0})
cam.target:setPositionKey(20, {120, 50, 20})

local sun = host.create("Directional Light")
sun.name = "Sun"
sun.position, sun.rotation = {300, -300, 500}, {40, 0, 45}
sun.hotspot, sun.falloff = 700, 750
sun.shadows, sun.shadowType = true, "Umbrex"
sun.shadow.size = 512

local surf = host.new("Cardels Surf")
surf.surface = terrain
surf.surfanim, surf.surfanir = true, true
forest:addModifier(surf)
local look = host.new("Cardels Look")
look.camera, look.camlimit, look.light = cam, true, sun
forest:addModifier(look)
host.ambient, host.background = {0.3, 0.32, 0.36}, {0.62, 0.74, 0.9}
