-- Saves the scenes the scene loader's fuzz target starts from into the
-- folder arg[1] (arg[2]: a PNG picture for the maps): every class the host
-- and the cardels library save, their references, parameter keys, node
-- keys and their own chunks, in a few small files.
local out = assert(arg[1], "usage: make_scene_seeds.lua FOLDER [PICTURE.png]")
local picture = arg[2]
local n = 0
local function save(name)
  n = n + 1
  host.save(out .. "/" .. string.format("%02d_%s.cdls", n, name))
  host.reset()
end

local function stand(count)
  local node = host.create("Cardels")
  local s = node.object.subcardels
  for i = 1, count do s.create({(i * 37) % 200, (i * 53) % 150, 0}, 10 + i % 5, 20 + i % 7, 1 + i % 3) end
  return node
end

local function camera(name)
  local cam = host.create("Target Camera")
  cam.name = name
  cam.position = {0, -300, 150}
  return cam
end

-- The object alone, with its random options and two crossed planes.
local node = stand(6)
local o = node.object
o.cardels, o.tesselate, o.pvoffset = 1, 2, 30
o.rotate_apply, o.scale_apply, o.material_apply, o.mirror = true, true, true, true
o.mattype, o.matpid2, o.matprob2 = 1, 4, 50
o.tintmin, o.tintmax, o.tintcolor1 = 10, 90, {1, 0.5, 0.25}
save("cardels")

-- The Look modifier with a camera and a shadowed light, keyed over time.
node = stand(4)
local look = host.new("Cardels Look")
look.camera = camera("Cam")
local sun = host.create("Directional Light")
sun.position, sun.shadows = {50, -50, 400}, true
look.light = sun
look.camlimit, look.camfar = true, 800
node:addModifier(look)
host.animate = true
host.time = 10
node.object.pvoffset = 70
host.animate = false
node:setPositionKey(20, {10, 0, 0})
node:setRotationKey(30, {0, 0, 45})
node:setScaleKey(40, {2, 2, 2})
save("look_keys")

-- The Surf modifier on a terrain, and a plane.
node = stand(5)
local terrain = host.create("Terrain")
terrain.object.segments, terrain.object.bump = 8, 20
local surf = host.new("Cardels Surf")
surf.surface = terrain
node:addModifier(surf)
host.create("Plane").object.widthsegs = 3
save("surf_terrain")

-- Materials: the Cardels Material over a Standard with maps, a
-- Multi/Sub-Object, a spot light and a free camera.
node = stand(3)
local base = host.new("Standard")
local cm = host.new("Cardels Material")
if picture then
  local map = host.new("Bitmap")
  map.filename = picture
  base.diffuseMap, base.opacityMap, cm.vshadowmap = map, map, map
end
cm.material1 = base
node.material = cm
local multi = host.new("Multi/Sub-Object")
multi.materialList = {host.new("Standard"), cm}
local other = stand(2)
other.material = multi
host.create("Spot Light").position = {0, 0, 300}
host.create("Free Camera").position = {10, -200, 50}
save("materials")

-- A tree of nodes and an empty Cardels object.
local parent = stand(1)
local child = host.create("Cardels")
child.parent = parent
host.create("Editable Mesh").parent = child
save("tree")
print(n .. " scenes in " .. out)
