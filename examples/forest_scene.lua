-- The scene of the example forest: a bumpy terrain, 100,000 cardels
-- scattered on it in stands with glades between them, seated by the Surf
-- modifier, turned to the camera Camera01 and culled to its view by the Look
-- modifier, shaded by Cardels Materials over tree pictures with their opacity
-- masks, and lit by a sun whose Umbrex shadow map holds the trees as
-- cut-out cards. examples/forest.lua
-- renders it; the render benchmark and `cardelhost render` load it as well.
--
--   local phases = assert(loadfile("examples/forest_scene.lua"))(ASSETS)
--
-- ASSETS is the folder of the tree pictures the build draws (build/examples).
-- The answer holds the number of cardels, the faces before and after the
-- modifiers and the seconds of each phase.

local here = (arg and arg[0] and arg[0]:match("^(.*)/[^/]*$")) or "."
local assets = ... or (here .. "/../build/examples")
local count = 100000
local half = 1900  -- cardels are scattered over [-half, half] in x and y

local clock = host.clock
local t0 = clock()

-- Terrain
local terrain = host.create("Terrain")
terrain.width, terrain.length = 4000, 4000
terrain.segments = 400
terrain.bump = 60
terrain.seed = 7
local ground = host.new("Standard")
ground.diffuse = {0.36, 0.42, 0.22}
ground.specularLevel = 0
terrain.material = ground

-- Tree materials: a Cardels Material over a Standard material with the
-- picture and its mask for each kind of tree, in a Multi/Sub-Object.
local function bitmap(name)
  local b = host.new("Bitmap")
  b.filename = assets .. "/" .. name
  return b
end
local function treeMaterial(picture, mask, w, h)
  local base = host.new("Standard")
  base.diffuseMap = bitmap(picture)
  base.opacityMap = bitmap(mask)
  base.specularLevel = 0
  local cm = host.new("Cardels Material")
  cm.material1 = base
  cm.width, cm.height = w, h
  cm.vshadowmap = bitmap(mask)
  cm.illumination = 60
  cm.illumself = 80
  return cm
end
local trees = host.new("Multi/Sub-Object")
trees.materialList = {
  treeMaterial("conifer.png", "conifer_mask.png", 14, 21),
  treeMaterial("broadleaf.png", "broadleaf_mask.png", 18, 19),
}

-- The cardels
local forest = host.create("Cardels")
forest.name = "Forest"
local sub = forest.object.subcardels
-- Stands of trees with glades between them: a point is kept where a few
-- long waves add up above a threshold, so the ground and the cards' shadows
-- show between the stands.
local function stand(x, y)
  return math.sin(x / 310 + 0.4) + math.sin(y / 260 - 1.1) + 0.7 * math.sin((x + y) / 190)
end
math.randomseed(20261215)
local made = 0
while made < count do
  local x, y = (math.random() * 2 - 1) * half, (math.random() * 2 - 1) * half
  if stand(x, y) > -0.35 then
    sub.create({x, y, 0}, 20, 30, 1)
    made = made + 1
  end
end
local obj = forest.object
obj.rotate_apply = true
obj.scale_apply = true
obj.scalelock = true
obj.scalexmin, obj.scalexmax = 70, 145
obj.material_apply = true
obj.matn1, obj.matn2 = 1, 2
obj.tintmin, obj.tintmax = 0, 35
obj.tintcolor1 = {0.75, 1.0, 0.45}
obj.tintcolor2 = {1.0, 0.8, 0.45}
obj.mirror = true
obj.autosize = true
obj.automat = trees
obj.autoscale = 100
forest.material = trees

-- Camera and sun
local cam = host.create("Target Camera")
cam.name = "Camera01"
cam.position = {-250, -1500, 95}
cam.target.position = {50, -500, -20}
cam.fov = 55

local sun = host.create("Directional Light")
sun.name = "Sun"
local sunPos = {1500, -500, 1000}
sun.position = sunPos
do  -- aim the sun's -Z axis at the middle of the terrain
  local len = math.sqrt(sunPos[1] ^ 2 + sunPos[2] ^ 2 + sunPos[3] ^ 2)
  local dx, dy, dz = -sunPos[1] / len, -sunPos[2] / len, -sunPos[3] / len
  local a = math.acos(-dz)
  local c = math.atan(-dx, dy)
  sun.rotation = {math.deg(a), 0, math.deg(c)}
end
sun.color = {1.0, 0.95, 0.85}
sun.multiplier = 1.1
sun.hotspot, sun.falloff = 3900, 4000
-- Umbrex draws every cardel into the sun's shadow map as a card cut out by
-- its tree's mask, and the standard map renders the terrain.
sun.shadows = true
sun.shadowType = "Umbrex"
sun.shadow.size = 4096
sun.shadow.sample = 1
local t1 = clock()

-- Mesh build: the Cardels object alone.
sub.update()
local built = host.evaluate(forest)
local t2 = clock()

-- Modifiers: seated on the terrain, turned to the camera, culled to its view,
-- shadow cards towards the sun.
local surf = host.new("Cardels Surf")
surf.surface = terrain
forest:addModifier(surf)
local look = host.new("Cardels Look")
look.camera = cam
look.camlimit = true
look.camwidth = 10
look.camfar = 3000
look.light = sun
forest:addModifier(look)
local modified = host.evaluate(forest)
local t3 = clock()

return {count = count, built = built.faces, modified = modified.faces,
        setup = t1 - t0, mesh = t2 - t1, modifiers = t3 - t2}
