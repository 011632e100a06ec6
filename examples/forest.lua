-- The example forest: a bumpy terrain, 100,000 cardels scattered on it,
-- seated by the Surf modifier, turned to the render camera and culled to its
-- view by the Look modifier, shaded by Cardels Materials over tree pictures
-- with their opacity masks, and lit by a sun that casts card shadows.
--
--   cardelhost run examples/forest.lua [OUT.png] [ASSETS] [WIDTH] [HEIGHT]
--
-- ASSETS is the folder of the tree pictures the build draws (build/examples).

local here = arg[0]:match("^(.*)/[^/]*$") or "."
local out = arg[1] or "forest.png"
local assets = arg[2] or (here .. "/../build/examples")
local width, height = tonumber(arg[3]) or 1280, tonumber(arg[4]) or 720
local count = 100000
local half = 950  -- cardels are scattered over [-half, half] in x and y

local clock = host.clock
local t0 = clock()

-- Terrain
local terrain = host.create("Terrain")
terrain.width, terrain.length = 2000, 2000
terrain.segments = 200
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
  cm.illumination = 45
  cm.illumself = 60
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
math.randomseed(20261215)
for i = 1, count do
  sub.create({(math.random() * 2 - 1) * half, (math.random() * 2 - 1) * half, 0}, 20, 30, 1)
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
sub.update()

-- Camera and sun
local cam = host.create("Target Camera")
cam.name = "Camera01"
cam.position = {-150, -1150, 140}
cam.target.position = {60, 150, 0}
cam.fov = 55

local sun = host.create("Directional Light")
sun.name = "Sun"
local sunPos = {900, -700, 1100}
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
sun.hotspot, sun.falloff = 1900, 2000
sun.shadows = true
sun.shadowType = "Ray Traced"
local t1 = clock()

-- Mesh build: the Cardels object alone.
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

local r = host.render{camera = "Camera01", width = width, height = height, out = out, samples = 1,
                      ambient = {0.30, 0.32, 0.36}, background = {0.62, 0.74, 0.90}}
local t4 = clock()

print(string.format("cardels: %d built (%d faces); %d faces after culling to the camera", count, built.faces,
                    modified.faces))
print(string.format("scene set-up  %7.2f s", t1 - t0))
print(string.format("mesh build    %7.2f s", t2 - t1))
print(string.format("modifiers     %7.2f s", t3 - t2))
print(string.format("render        %7.2f s  (set-up %.2f s, %d x %d pixels in %.2f s, %.1f M primary rays/s)",
                    t4 - t3, r.setupSeconds, r.width, r.height, r.traceSeconds,
                    r.primaryRays / math.max(r.traceSeconds, 1e-9) / 1e6))
print("wrote " .. out)
