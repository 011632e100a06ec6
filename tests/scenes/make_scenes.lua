-- How the scenes of this folder were made, once, by the build of the day
-- they were checked in (cardelhost with the suite's plug-ins):
--
--   build/bin/cardelhost run tests/scenes/make_scenes.lua OUTDIR
--
-- It writes every scene file, the two pictures and the mesh file into
-- OUTDIR, which must not hold any of them yet. The test never runs it: the
-- checked-in files are the promise, and check_scenes.lua checks them
-- against values written out by hand. A new scene is made by a new script
-- beside this one, never by writing these again.
local out = assert(arg[1], "usage: make_scenes.lua OUTDIR")

local function path(name) return out .. "/" .. name end
local function refuseExisting(name)
  local f = io.open(path(name), "rb")
  if f then
    f:close()
    error(path(name) .. " exists already: these files are made once, never again")
  end
end
local function writeFile(name, bytes)
  refuseExisting(name)
  local f = assert(io.open(path(name), "wb"))
  f:write(bytes)
  f:close()
end

-- ---------------------------------------------------------------- pictures and a mesh file

-- A PNG writer small enough to read: one IDAT of stored (uncompressed)
-- deflate blocks, so the bytes follow from the pixels alone.
local crcTable = {}
for i = 0, 255 do
  local c = i
  for _ = 1, 8 do c = (c & 1) ~= 0 and (0xEDB88320 ~ (c >> 1)) or (c >> 1) end
  crcTable[i] = c
end
local function crc32(s)
  local c = 0xFFFFFFFF
  for i = 1, #s do c = crcTable[(c ~ s:byte(i)) & 0xFF] ~ (c >> 8) end
  return c ~ 0xFFFFFFFF
end
local function adler32(s)
  local a, b = 1, 0
  for i = 1, #s do
    a = (a + s:byte(i)) % 65521
    b = (b + a) % 65521
  end
  return (b << 16) | a
end
local function chunk(kind, data)
  return string.pack(">I4", #data) .. kind .. data .. string.pack(">I4", crc32(kind .. data))
end
-- pixel(x, y) answers the channels of one pixel (1 for grey, 4 for RGBA), 0..255.
local function png(width, height, colourType, pixel)
  local rows = {}
  for y = 0, height - 1 do
    local row = {"\0"}
    for x = 0, width - 1 do row[#row + 1] = string.char(pixel(x, y)) end
    rows[#rows + 1] = table.concat(row)
  end
  local raw = table.concat(rows)
  assert(#raw < 65536)
  local zlib = "\x78\x01" .. string.pack("<BI2I2", 1, #raw, (~#raw) & 0xFFFF) .. raw .. string.pack(">I4", adler32(raw))
  return "\x89PNG\r\n\26\n" .. chunk("IHDR", string.pack(">I4I4BBBBB", width, height, 8, colourType, 0, 0, 0)) ..
         chunk("IDAT", zlib) .. chunk("IEND", "")
end

-- A small tree: a green crown (a triangle) over a brown trunk, transparent
-- around them; and its mask, white where the tree is.
local function inTree(x, y)  -- 16 x 16, row 0 at the top
  local crown = y <= 11 and math.abs(x - 7.5) <= (y + 1) * 0.6
  local trunk = y >= 12 and x >= 6 and x <= 9
  return crown, trunk
end
writeFile("tree.png", png(16, 16, 6, function(x, y)
  local crown, trunk = inTree(x, y)
  if crown then return 40, 160, 50, 255 end
  if trunk then return 110, 70, 30, 255 end
  return 0, 0, 0, 0
end))
writeFile("tree_mask.png", png(16, 16, 0, function(x, y)
  local crown, trunk = inTree(x, y)
  return (crown or trunk) and 255 or 0
end))
-- A pyramid: a square base of 40 and a tip 30 high.
writeFile("pyramid.obj", table.concat({
  "# a square pyramid", "v -20 -20 0", "v 20 -20 0", "v 20 20 0", "v -20 20 0", "v 0 0 30",
  "f 1 3 2", "f 1 4 3", "f 1 2 5", "f 2 3 5", "f 3 4 5", "f 4 1 5", ""}, "\n"))

-- ---------------------------------------------------------------- helpers

local function save(name)
  refuseExisting(name)
  host.save(path(name))
  print("saved " .. name)
  host.reset()
end

-- Keys: with the animate mode on, a change at frame t keys the parameter
-- (the first key away from 0 also keys the old value at 0).
local function keyed(frame, change)
  host.animate = true
  host.time = frame
  change()
  host.animate = false
  host.time = 0
end

local function bitmap(file)
  local b = host.new("Bitmap")
  b.filename = file  -- relative: looked for beside the scene file
  return b
end

local function camera(name, position, target)
  local cam = host.create("Target Camera")
  cam.name = name
  cam.position = position
  cam.target.name = name .. ".Target"
  cam.target.position = target
  return cam
end

-- ---------------------------------------------------------------- the Cardels object

do
  local path = host.create("Line")
  path.name = "Path"
  host.splines(path, {{points = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}},
                      {points = {{0, 80, 0}, {40, 80, 0}, {40, 120, 0}}, closed = true}})
  path.object.steps = 2

  local base = host.new("Standard")
  base.diffuse = {0.25, 0.5, 0.125}
  local auto = host.new("Cardels Material")
  auto.material1 = base
  auto.width, auto.height = 24, 36

  local node = host.create("Cardels")
  node.name = "Stand"
  node.position = {10, 20, 0}
  node.material = auto
  local o = node.object
  local s = o.subcardels
  host.mesh(node)  -- the empty object gets its default cardel, selected
  s.create({50, 0, 0}, 12, 18, 2)
  s.create({-30, 40, 5}, 20, 30, 3)
  s.create({0, -60, 0}, 16, 40, 1)
  s.create({75.5, 12.25, -2}, 8, 10, 4)
  s.setRotation(1, 30)
  s.setRotation(3, -45)
  s.setSeed(2, 4242)
  s.setSeed(4, 99)

  -- Creation
  o.cardels, o.pvoffset, o.tesselate = 1, 30, 2
  o.autosize, o.automat, o.autoscale = true, auto, 150
  -- Randomness
  o.rotate_apply, o.rotmax, o.rotmin = true, 300, 20
  o.scale_apply, o.scalexmax, o.scalexmin, o.scalezmax, o.scalezmin, o.scalelock = true, 140, 60, 130, 70, true
  o.material_apply, o.matn1, o.matn2, o.seed, o.mattype = true, 2, 5, 4242, 1
  o.matpid1, o.matpid2, o.matpid3, o.matpid4, o.matpid5, o.matpid6 = 11, 12, 13, 14, 15, 16
  o.matprob1, o.matprob2, o.matprob3, o.matprob4, o.matprob5, o.matprob6 = 10, 20, 30, 15, 12.5, 12.5
  o.tintcolor1, o.tintcolor2, o.tintmin, o.tintmax, o.mirror = {1, 0.5, 0.25}, {0.25, 0.75, 0.5}, 10, 90, true
  -- Creation Tools
  o.path, o.pathdist, o.spacing = path, 1, 12.5

  keyed(20, function()
    o.pvoffset, o.tesselate, o.scalexmax = 70, 3, 180
    o.tintcolor1 = {0, 0.5, 1}
  end)
  keyed(30, function() o.seed = 777 end)
  keyed(-10, function() o.autoscale = 50 end)
  s.update()
  save("cardels.cdls")
end

-- ---------------------------------------------------------------- the Look modifier

do
  local node = host.create("Cardels")
  node.name = "Looking"
  local s = node.object.subcardels
  for x = 0, 3 do
    for y = 0, 2 do s.create({x * 60 - 90, y * 120, 0}, 20, 30, 1) end
  end
  local cam = camera("LookCam", {0, -200, 40}, {0, 100, 0})
  cam.object.fov = 50
  local sun = host.create("Directional Light")
  sun.name = "Sun"
  sun.position = {-300, -300, 400}

  local look = node:addModifier("Cardels Look")
  look.camera, look.camlimit, look.camwidth, look.camfar = cam, true, 25, 400
  look.camauto, look.camonlyrend, look.cambho = true, true, 15
  look.vshadow, look.hshadow, look.hsoffset, look.hsscale = false, false, 40, 150
  look.light, look.hscardels = sun, false
  keyed(10, function() look.camwidth, look.camfar, look.cambho = 50, 200, 30 end)
  save("cardels_look.cdls")
end

-- ---------------------------------------------------------------- the Surf modifier

do
  local ground = host.create("Terrain")
  ground.name = "Ground"
  local t = ground.object
  t.width, t.length, t.segments, t.bump, t.seed = 300, 240, 6, 25, 7
  ground.position = {0, 0, -5}

  local node = host.create("Cardels")
  node.name = "Seated"
  local s = node.object.subcardels
  for i = 1, 5 do s.create({i * 40 - 120, i * 30 - 90, 50}, 20, 30, 1) end
  local surf = node:addModifier("Cardels Surf")
  surf.surface, surf.surfanim, surf.surfanir = ground, true, true
  save("cardels_surf.cdls")
end

-- ---------------------------------------------------------------- the Cardels Material

do
  local base = host.new("Standard")
  base.diffuseMap = bitmap("tree.png")
  base.opacityMap = bitmap("tree_mask.png")
  base.specularLevel = 0
  local trees = host.new("Cardels Material")
  trees.material1 = base
  trees.width, trees.height = 24, 36
  trees.vshadowmap = bitmap("tree_mask.png")
  local alpha = bitmap("tree.png")
  alpha.monoFromAlpha = true
  trees.hshadowmap = alpha
  trees.illumination, trees.illumself = 60, 80
  keyed(10, function() trees.width, trees.height, trees.illumination, trees.illumself = 32, 48, 20, 40 end)

  local node = host.create("Cardels")
  node.name = "Trees"
  node.material = trees
  local s = node.object.subcardels
  s.create({-40, 0, 0}, 40, 60, 1)
  s.create({40, 0, 0}, 40, 60, 1)
  camera("Cam", {0, -200, 30}, {0, 0, 30})
  host.create("Omni Light").position = {0, -300, 100}
  save("cardels_material.cdls")
end

-- ---------------------------------------------------------------- the Umbrex shadow type

do
  local sun = host.create("Directional Light")
  sun.name = "Sun"
  sun.position = {0, -300, 300}
  sun.rotation = {45, 0, 0}  -- shining along +Y and down, at the origin
  sun.object.hotspot, sun.object.falloff = 190, 200
  sun.object.shadows = true
  sun.object.shadowType = "Umbrex"
  local u = sun.object.shadow
  u.typemap, u.map, u.disablecache, u.disablexc = 2, bitmap("tree_mask.png"), true, true
  u.bias, u.size, u.sample, u.absolute = 2.5, 256, 2, false
  keyed(10, function() u.bias, u.size, u.sample = 5, 384, 3 end)

  local ground = host.create("Plane")
  ground.name = "Ground"
  ground.object.width, ground.object.length = 300, 300
  local node = host.create("Cardels")
  node.name = "Casters"
  node.object.subcardels.create({0, 0, 0}, 80, 120, 1)
  camera("Cam", {0, -1, 600}, {0, 50, 0})
  save("umbrex.cdls")
end

-- ---------------------------------------------------------------- the Arbora object

do
  local cam = camera("ArbCam", {0, -400, 60}, {0, 0, 20})
  local auto = host.new("Cardels Material")
  auto.width, auto.height = 30, 45
  local node = host.create("Arbora")
  node.name = "Forest"
  node.position = {20, 30, 0}
  local a = node.object
  -- main
  a.width, a.height, a.planes, a.count = 25, 40, 2, 30
  a.areawidth, a.arealength, a.seed, a.scatterseed = 500, 300, 777, 5
  a.autosize, a.autoscale, a.automat = true, 80, auto
  a.names = {"Pine", "Oak", "Birch", "Other"}
  keyed(10, function() a.width, a.height = 35, 50 end)
  -- camera
  a.camera, a.camlimit, a.camlook, a.camwidth, a.cambho, a.camfar = cam, true, true, 30, 20, 900
  -- transform
  a.rotmax, a.rotmin, a.scalexmax, a.scalexmin, a.scalezmax, a.scalezmin, a.scalelock = 300, 30, 150, 70, 160, 60, true
  -- material
  a.matmode, a.matid, a.matlast, a.matfirst = 2, 3, 6, 2
  a.matpid1, a.matpid2, a.matpid3, a.matpid4, a.matpid5, a.matpid6 = 21, 22, 23, 24, 25, 26
  a.matprob1, a.matprob2, a.matprob3, a.matprob4, a.matprob5, a.matprob6 = 5, 10, 15, 20, 25, 25
  a.tintcolor1, a.tintcolor2, a.tintmin, a.tintmax, a.mirror = {0.5, 1, 0.25}, {1, 0.75, 0.5}, 10, 60, true
  -- shadow
  a.hshadow, a.shadingoff, a.vshadow, a.hsoffset, a.hsscale = false, true, false, 20, 120
  save("arbora.cdls")
end

-- ---------------------------------------------------------------- what the two utilities make

do
  local cam = camera("UtilCam", {0, -500, 80}, {0, 200, 0})
  local forest = host.create("Arbora")
  forest.name = "Forest"
  forest.object.count = 40
  local grove = host.create("Arbora")
  grove.name = "Grove"
  grove.position = {-100, 150, 0}
  grove.object.count, grove.object.areawidth, grove.object.arealength = 12, 120, 80
  grove.object.planes = 1

  -- Arbora Camera: every Arbora object gets the camera and the ticked values.
  host.utility("Arbora Camera")
  local arbcam = host.new("Arbora Camera")
  arbcam.camera = cam
  arbcam.camlimit, arbcam.camlook, arbcam.camwidth, arbcam.camfar = true, false, 40, 900
  arbcam.updcamlimit, arbcam.updcamlook, arbcam.updcamwidth, arbcam.updcamfar = true, true, true, true
  host.press(1001)  -- Update

  -- Arbora To Cardels: the grove becomes a Cardels object, the Arbora node kept.
  host.utility("Arbora To Cardels")
  host.setControl(1008, grove)   -- Pick
  host.setControl(1002, true)    -- Ignore camera limits
  host.setControl(1003, false)   -- Delete Arbora object: off
  host.press(1001)               -- Convert
  host.utility(nil)
  assert(host.getNode("Plane"), "the converted node")
  save("utilities.cdls")
end

-- ---------------------------------------------------------------- Standard, Multi/Sub-Object, Bitmap

do
  local red = host.new("Standard")
  red.diffuse, red.opacity, red.specularLevel, red.glossiness = {0.75, 0.25, 0.125}, 80, 40, 60
  local map = bitmap("tree.png")
  map.monoFromAlpha, map.tileU, map.tileV = true, 2, 3
  red.diffuseMap = map
  red.opacityMap = bitmap("tree_mask.png")
  keyed(10, function()
    red.diffuse, red.opacity, red.specularLevel, red.glossiness = {0.25, 0.5, 1}, 60, 80, 20
    map.tileU, map.tileV = 4, 1.5
  end)
  local blue = host.new("Standard")
  blue.diffuse = {0.125, 0.25, 0.875}
  local multi = host.new("Multi/Sub-Object")
  multi.materialList = {red, blue, host.new("Cardels Material")}

  local a = host.create("Plane")
  a.name = "RedPlane"
  a.material = red
  local b = host.create("Plane")
  b.name = "MultiPlane"
  b.position = {150, 0, 0}
  b.material = multi
  local c = host.create("Plane")
  c.name = "BluePlane"
  c.position = {-150, 0, 0}
  c.material = blue
  camera("Cam", {0, -1, 500}, {0, 0, 0})
  save("materials.cdls")
end

-- ---------------------------------------------------------------- lights and shadow types

do
  local box = host.create("Plane")
  box.name = "Floor"
  local key = host.create("Directional Light")
  key.name = "Key"
  key.position = {100, -100, 300}
  local k = key.object
  k.color, k.multiplier, k.hotspot, k.falloff = {1, 0.875, 0.75}, 1.5, 300, 320
  k.shadows, k.shadowType = true, "Shadow Map"
  k.shadow.mapSize, k.shadow.mapBias, k.shadow.sampleRange, k.shadow.absoluteBias = 1024, 2.5, 6, true
  k.exclusionList, k.exclusionInclude, k.exclusionFlags = {box}, true, 2
  keyed(10, function()
    k.color, k.multiplier, k.hotspot, k.falloff = {0.5, 0.5, 1}, 0.75, 250, 280
    k.shadow.mapSize = 2048
  end)

  local fill = host.create("Spot Light")
  fill.name = "Fill"
  fill.position = {-100, -100, 200}
  local f = fill.object
  f.color, f.multiplier, f.hotspot, f.falloff, f.on = {0.5, 0.75, 1}, 0.5, 20, 35, false
  f.shadows, f.shadowType = true, "Ray Traced"
  f.shadow.bias = 0.5
  f.exclusionList, f.exclusionInclude, f.exclusionFlags = {box, key}, true, 4
  keyed(10, function() f.shadow.bias = 1.25 end)

  local rim = host.create("Omni Light")
  rim.name = "Rim"
  rim.position = {0, 200, 100}
  local r = rim.object
  r.color, r.multiplier, r.hotspot, r.falloff, r.on = {1, 0.25, 0.5}, -0.25, 10, 90, false
  r.shadows, r.shadowType = true, "Ray Traced"
  r.exclusionList, r.exclusionFlags = {box}, 0
  save("lights.cdls")
end

-- ---------------------------------------------------------------- cameras

do
  local free = host.create("Free Camera")
  free.name = "Free"
  free.position = {10, -300, 50}
  free.rotation = {90, 0, 0}
  free.object.fov = 50
  keyed(10, function() free.object.fov = 70 end)
  local aim = camera("Aim", {-200, -200, 100}, {50, 50, 0})
  aim.object.fov = 35
  local target = host.create("Plane")
  target.name = "Target"
  target.position = {50, 50, 0}
  target.object.width, target.object.length = 40, 40
  save("cameras.cdls")
end

-- ---------------------------------------------------------------- geometric objects

do
  local plane = host.create("Plane")
  plane.name = "Plane"
  local p = plane.object
  p.length, p.width, p.lengthsegs, p.widthsegs = 80, 120, 3, 5
  keyed(10, function() p.width, p.widthsegs = 160, 7 end)

  local terrain = host.create("Terrain")
  terrain.name = "Terrain"
  terrain.position = {0, 200, 0}
  local t = terrain.object
  t.width, t.length, t.segments, t.bump, t.seed = 150, 100, 10, 15, 99
  keyed(10, function() t.segments, t.bump, t.seed = 12, 30, 100 end)

  local file = host.create("Mesh File")
  file.name = "Pyramid"
  file.position = {200, 0, 0}
  file.object.filename = "pyramid.obj"

  local mesh = host.create("Editable Mesh")  -- a script cannot fill one: it saves empty
  mesh.name = "Empty"
  save("objects.cdls")
end

-- ---------------------------------------------------------------- shapes

do
  local line = host.create("Line")
  line.name = "Road"
  host.splines(line, {{points = {{0, 0, 0}, {100, 0, 0}, {100, 80, 0}}},
                      {points = {{0, 0, 10}, {30, 0, 10}, {30, 30, 10}}, closed = true}})
  line.object.steps = 3
  local circle = host.create("Circle")
  circle.name = "Pond"
  circle.position = {200, 0, 0}
  circle.object.radius, circle.object.steps = 40, 2
  keyed(10, function() circle.object.radius = 60 end)
  save("shapes.cdls")
end

-- ---------------------------------------------------------------- nodes: a tree of nodes, transform keys, flags

do
  local parent = host.create("Plane")
  parent.name = "Parent"
  local child = host.create("Plane")
  child.name = "Child"
  child.parent = parent
  child.position = {50, 0, 0}
  child.castShadows, child.renderable, child.hidden, child.nodeLong = false, false, true, 12345
  local grandchild = host.create("Circle")
  grandchild.name = "Grandchild"
  grandchild.parent = child
  grandchild.position = {50, 25, 10}

  -- The parent moves, turns about Z and grows evenly, so where its children
  -- stand does not depend on the order rotation and scale are applied in.
  parent:setPositionKey(0, {0, 0, 0})
  parent:setPositionKey(10, {100, 0, 0})
  parent:setPositionKey(20, {100, 50, 20})
  parent:setRotationKey(0, {0, 0, 0})
  parent:setRotationKey(20, {0, 0, 90})
  parent:setScaleKey(0, {1, 1, 1})
  parent:setScaleKey(20, {2, 2, 2})
  -- The grandchild, a leaf, turns about every axis and scales unevenly.
  grandchild:setRotationKey(0, {10, 20, 30})
  grandchild:setRotationKey(30, {40, -50, 60})
  grandchild:setScaleKey(0, {2, 1.5, 0.5})
  grandchild:setScaleKey(30, {1, 3, 2})
  host.animationRange = {-5, 60}
  host.time = 7
  save("nodes.cdls")
end
