-- One scene of this folder, saved by an earlier build, loaded and checked
-- value by value against what is written here by hand: parameters and
-- their keys, node names, transforms and flags, references, evaluated
-- meshes, the Cardels object's records, and a small render where the
-- picture is part of what the scene promises. The scene is then saved and
-- loaded again, and checked once more. Nothing here is read back from a
-- file this build wrote, so a change that alters saving and loading
-- together still fails.
--
--   cardelhost run tests/scenes/check_scenes.lua SCENES WORK NAME [CARDELHOST PLUGINS]
--
-- SCENES: this folder; WORK: an empty folder of the test's own; NAME: the
-- scene (NAME.cdls); with CARDELHOST, `cardelhost render` must render the
-- checked-in file as host.render renders it after host.load.
local scenes, work, name = assert(arg[1]), assert(arg[2]), assert(arg[3])
local cardelhost, plugins = arg[4], arg[5]

-- ---------------------------------------------------------------- comparing

local failures = {}
local pass = "as checked in"

local Ref = {}
Ref.__index = Ref
Ref.__tostring = function(r) return r.text end
-- The node of this name.
local function Node(nodeName)
  return setmetatable({text = "node " .. nodeName, test = function(v)
    local ok, n = pcall(function() return v.name end)
    return ok and n == nodeName
  end}, Ref)
end
-- An object of this class (not a node).
local function Class(className)
  return setmetatable({text = "a " .. className, test = function(v)
    local ok, c = pcall(function() return v.className end)
    return ok and c == className
  end}, Ref)
end
-- This very object (one object shared by two references).
local function Same(object, text)
  return setmetatable({text = text, test = function(v) return v ~= nil and rawequal(v, object) end}, Ref)
end
-- No value (Lua tables cannot hold nil).
local None = setmetatable({text = "nothing", test = function(v) return v == nil end}, Ref)

local function show(v)
  if type(v) == "table" and getmetatable(v) ~= Ref then
    local parts, keys = {}, {}
    for k in pairs(v) do if math.type(k) ~= "integer" then keys[#keys + 1] = k end end
    table.sort(keys)
    for i = 1, #v do parts[#parts + 1] = show(v[i]) end
    for _, k in ipairs(keys) do parts[#parts + 1] = tostring(k) .. " = " .. show(v[k]) end
    return "{" .. table.concat(parts, ", ") .. "}"
  end
  if type(v) == "number" then return math.type(v) == "integer" and tostring(v) or string.format("%.9g", v) end
  if type(v) == "userdata" then
    local ok, n = pcall(function() return v.name end)
    if ok then return "node " .. tostring(n) end
    local ok2, c = pcall(function() return v.className end)
    return ok2 and ("a " .. tostring(c)) or tostring(v)
  end
  return tostring(v)
end

-- Numbers agree within tol (default: a millionth of their size, at least
-- 1e-4), tables key by key and in length, references by their test.
local function same(got, want, tol)
  if getmetatable(want) == Ref then return want.test(got) end
  if type(want) == "number" then
    return type(got) == "number" and math.abs(got - want) <= (tol or math.max(1e-4, math.abs(want) * 1e-6))
  end
  if type(want) == "table" then
    if type(got) ~= "table" or #got ~= #want then return false end
    for k, w in pairs(want) do
      if not same(got[k], w, tol) then return false end
    end
    return true
  end
  return got == want
end

local function expect(what, got, want, tol)
  if not same(got, want, tol) then
    failures[#failures + 1] = string.format("%s (%s): got %s, expected %s", what, pass, show(got), show(want))
  end
end

local function sortedKeys(t)
  local keys = {}
  for k in pairs(t) do keys[#keys + 1] = k end
  table.sort(keys)
  return keys
end

local function at(frame, fn)
  local t0 = host.time
  host.time = frame
  fn()
  host.time = t0
end

local function node(nodeName)
  local n = host.getNode(nodeName)
  if not n then error("the scene has no node \"" .. nodeName .. "\"", 2) end
  return n
end

-- Parameters by name at the current time (at frame 0 unless said).
local function params(what, obj, want, frame)
  at(frame or 0, function()
    for _, k in ipairs(sortedKeys(want)) do expect(what .. "." .. k, obj[k], want[k]) end
  end)
end

-- One parameter at several frames: {[frame] = value}.
local function keys(what, obj, param, want)
  for _, f in ipairs(sortedKeys(want)) do
    at(f, function() expect(string.format("%s.%s at frame %d", what, param, f), obj[param], want[f]) end)
  end
end

-- A node's fields: {position=, rotation=, scale=, world=, parent=, ...} at a frame.
local function nodeAt(nodeName, frame, want)
  local n = node(nodeName)
  at(frame, function()
    for _, k in ipairs(sortedKeys(want)) do
      local got = k == "world" and n:worldPosition() or n[k]
      expect(string.format("%s.%s at frame %d", nodeName, k, frame), got, want[k])
    end
  end)
end

local function nodeNames(want)
  local got = {}
  for _, n in ipairs(host.nodes()) do got[#got + 1] = n.name end
  table.sort(got)
  table.sort(want)
  expect("the scene's nodes", got, want)
end

-- Vertex and face counts of the evaluated node at each frame: {[frame] = {verts, faces}}.
local function evaluated(nodeName, want)
  local n = node(nodeName)
  for _, f in ipairs(sortedKeys(want)) do
    local r = host.evaluate(n, f)
    expect(string.format("%s evaluated at frame %d", nodeName, f), {r.verts, r.faces}, want[f])
  end
end

-- The records of a Cardels object, as its own chunks hold them: 120 bytes
-- each, little-endian, the fields in this order.
local kRecord = "<ffffffiffiff" .. string.rep("f", 12) .. "iffffi"
assert(string.packsize(kRecord) == 120)
local function records(obj)
  local data, pos, out = host.objectData(obj), 1, {}
  while pos <= #data do
    local id, len, payload = string.unpack("<I2I4", data, pos)
    if id ~= 0x0100 or len ~= 120 then
      expect("a Cardels chunk", string.format("0x%04X of %d bytes", id, len), "0x0100 of 120 bytes")
      break
    end
    local f = {string.unpack(kRecord, data, payload)}
    out[#out + 1] = {pos = {f[1], f[2], f[3]}, rotation = f[4], width = f[5], height = f[6], matID = f[7],
                     effWidth = f[8], effHeight = f[9], effMatID = f[10], effAngle = f[11], seed = f[12],
                     selected = f[25], tintFactor = f[26], tintColor = {f[27], f[28], f[29]}, mirror = f[30]}
    pos = payload + len
  end
  return out
end

-- Each record's own fields (the ones no build rewrites):
-- {pos, rotation (stored radians), width, height, matID, seed, selected}.
local function ownFields(what, obj, want)
  local got = records(obj)
  expect(what .. ": records", #got, #want)
  for i, w in ipairs(want) do
    local r = got[i] or {}
    local fields = {pos = w[1], rotation = w[2], width = w[3], height = w[4], matID = w[5], seed = w[6],
                    selected = w[7]}
    for _, k in ipairs(sortedKeys(fields)) do expect(string.format("%s: record %d %s", what, i, k), r[k], fields[k]) end
  end
end

-- The fields a build derives from the parameters and the random
-- generator, after an evaluation at frame: {effWidth, effHeight, effMatID, tintFactor, tintColor, mirror}.
local function derivedFields(what, nodeName, frame, want)
  local n = node(nodeName)
  host.evaluate(n, frame)
  local got = records(n.object)
  for i, w in ipairs(want) do
    local r = got[i] or {}
    local fields = {effWidth = w[1], effHeight = w[2], effMatID = w[3], tintFactor = w[4], tintColor = w[5],
                    mirror = w[6]}
    for _, k in ipairs(sortedKeys(fields)) do
      expect(string.format("%s: record %d %s at frame %d", what, i, k, frame), r[k], fields[k], 1e-3)
    end
  end
end

-- ---------------------------------------------------------------- pictures

local kBackground = {1, 0, 1}  -- nothing in the scenes is magenta
local function render(camera, frame)
  local out = work .. "/" .. name .. "_" .. camera .. ".png"
  host.render{camera = camera, width = 48, height = 36, out = out, frame = frame or 0, progress = false,
              background = kBackground, ambient = {0.2, 0.2, 0.2}}
  return function(x, y) return host.pixel(out, x, y) end
end
local function luminance(c) return c[1] + c[2] + c[3] end
local function isBackground(c) return c[1] == 255 and c[2] == 0 and c[3] == 255 end
-- Classes of a pixel that small changes to the renderer leave alone.
local pixelClasses = {
  background = isBackground,
  object = function(c) return not isBackground(c) end,
  red = function(c) return not isBackground(c) and c[1] > c[2] and c[1] > c[3] end,
  green = function(c) return not isBackground(c) and c[2] > c[1] and c[2] > c[3] end,
  blue = function(c) return not isBackground(c) and c[3] > c[1] and c[3] > c[2] end,
}
local function pixelIs(what, pixel, x, y, class)
  local c = pixel(x, y)
  if not pixelClasses[class](c) then
    failures[#failures + 1] = string.format("%s (%s): pixel %d,%d is {%d, %d, %d}, expected %s", what, pass, x, y, c[1],
                                            c[2], c[3], class)
  end
end

-- ---------------------------------------------------------------- the scenes

local checks = {}
-- Scenes whose picture is checked; `cardelhost render` must draw the same.
local cameraOf = {cardels_material = "Cam", umbrex = "Cam", materials = "Cam", cameras = "Aim"}

local function sceneTime(time, range)
  expect("the scene's time", host.time, time)
  expect("the animation range", host.animationRange, range)
end

local kQuarterTurn = 1.5707964  -- a record's stored angle for 0 degrees

-- The Cardels object: every parameter of its three blocks away from its
-- default, keys, its material and path references, records of its own.
function checks.cardels()
  sceneTime(0, {0, 100})
  nodeNames{"Path", "Stand"}
  local path = node("Path")
  expect("Path's object", path.object, Class("Line"))
  params("Path", path.object, {steps = 2})
  expect("Path's splines", host.splines(path), {{points = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}}, closed = false},
                                                {points = {{0, 80, 0}, {40, 80, 0}, {40, 120, 0}}, closed = true}})

  local stand = node("Stand")
  nodeAt("Stand", 0, {position = {10, 20, 0}, rotation = {0, 0, 0}, scale = {1, 1, 1}, parent = None,
                      castShadows = true, renderable = true, hidden = false, nodeLong = 0})
  local auto = stand.material
  expect("Stand's material", auto, Class("Cardels Material"))
  params("Stand's material", auto, {material1 = Class("Standard"), width = 24, height = 36, vshadowmap = None,
                                    hshadowmap = None, illumination = 100, illumself = 100})
  params("Stand's material's base", auto.material1, {diffuse = {0.25, 0.5, 0.125}, diffuseMap = None, opacityMap = None,
                                                     opacity = 100, specularLevel = 10, glossiness = 25})
  local o = stand.object
  expect("Stand's object", o, Class("Cardels"))
  params("Cardels", o, {
    cardels = 1, pvoffset = 30, tesselate = 2, autosize = true, automat = Same(auto, "Stand's material"),
    autoscale = 150,
    rotate_apply = true, rotmax = 300, rotmin = 20, scale_apply = true, scalexmax = 140, scalexmin = 60,
    scalezmax = 130, scalezmin = 70, scalelock = true, material_apply = true, matn1 = 2, matn2 = 5, seed = 4242,
    mattype = 1, matpid1 = 11, matpid2 = 12, matpid3 = 13, matpid4 = 14, matpid5 = 15, matpid6 = 16,
    matprob1 = 10, matprob2 = 20, matprob3 = 30, matprob4 = 15, matprob5 = 12.5, matprob6 = 12.5,
    tintcolor1 = {1, 0.5, 0.25}, tintcolor2 = {0.25, 0.75, 0.5}, tintmin = 10, tintmax = 90, mirror = true,
    path = Node("Path"), pathdist = 1, spacing = 12.5})
  keys("Cardels", o, "pvoffset", {[-10] = 30, [0] = 30, [10] = 50, [20] = 70, [40] = 70})
  keys("Cardels", o, "tesselate", {[0] = 2, [8] = 2, [12] = 3, [20] = 3})
  keys("Cardels", o, "scalexmax", {[0] = 140, [10] = 160, [20] = 180, [25] = 180})
  keys("Cardels", o, "tintcolor1", {[0] = {1, 0.5, 0.25}, [10] = {0.5, 0.5, 0.625}, [20] = {0, 0.5, 1}})
  keys("Cardels", o, "seed", {[0] = 4242, [10] = 3087, [30] = 777, [50] = 777})
  keys("Cardels", o, "autoscale", {[-20] = 50, [-10] = 50, [-5] = 100, [0] = 150, [10] = 150})

  -- The default cardel a new object gets (selected), then four made by script.
  local q = kQuarterTurn
  ownFields("Cardels", o, {
    {{0, 0, 0}, q, 20, 30, 1, 41, 1},
    {{50, 0, 0}, q + math.rad(30), 12, 18, 2, 4751, 0},
    {{-30, 40, 5}, q, 20, 30, 3, 4242, 0},
    {{0, -60, 0}, q - math.rad(45), 16, 40, 1, 19573, 0},
    {{75.5, 12.25, -2}, q, 8, 10, 4, 99, 0}})
  local s = o.subcardels
  expect("subcardels.count", s.count(), 5)
  expect("subcardels.getRotation(1)", s.getRotation(1), 30)
  expect("subcardels.getRotation(3)", s.getRotation(3), -45)
  expect("subcardels.getSeed(4)", s.getSeed(4), 99)

  -- Built at frames 0 and 30: sizes from the material (autosize) and the
  -- random scale, material IDs from the custom weights, tints, mirrors.
  derivedFields("Cardels", "Stand", 0, {
    {21.8, 32.7, 12, 58, {0.945250, 0.518250, 0.268250}, 1},
    {10.68, 16.02, 10, 12, {0.662500, 0.612500, 0.362500}, 1},
    {26, 39, 14, 12, {0.922750, 0.525750, 0.275750}, 0},
    {21.12, 52.8, 13, 27, {0.767500, 0.577500, 0.327500}, 1},
    {6.24, 7.8, 13, 54, {0.563500, 0.645500, 0.395500}, 0}})
  derivedFields("Cardels", "Stand", 30, {
    {26.2, 39.3, 14, 40, {0.238000, 0.738000, 0.524000}, 1},
    {12.24, 18.36, 12, 74, {0.082250, 0.582250, 0.835500}, 1},
    {32.6, 48.9, 11, 74, {0.245500, 0.745500, 0.509000}, 0},
    {26.4, 66, 15, 89, {0.047250, 0.547250, 0.905500}, 1},
    {6.88, 8.6, 10, 36, {0.115250, 0.615250, 0.769500}, 1}})
  -- Two crossed planes of 3 x 3 quads (tesselate 2), 5 cardels; tesselate 3 from frame 10 on.
  evaluated("Stand", {[0] = {260, 280}, [20] = {395, 490}})
end

-- The Look modifier: camera and light references, every parameter away
-- from its default, keys; the camera limit decides the evaluated mesh.
function checks.cardels_look()
  sceneTime(0, {0, 100})
  nodeNames{"Looking", "LookCam", "LookCam.Target", "Sun"}
  local looking = node("Looking")
  expect("Looking's modifiers", looking.modifiers, {Class("Cardels Look")})
  local look = looking.modifiers[1]
  params("Cardels Look", look, {camera = Node("LookCam"), camlimit = true, camwidth = 25, camfar = 400, camauto = true,
                                camonlyrend = true, cambho = 15, vshadow = false, hshadow = false, hsoffset = 40,
                                hsscale = 150, light = Node("Sun"), hscardels = false})
  keys("Cardels Look", look, "camwidth", {[0] = 25, [4] = 35, [10] = 50, [20] = 50})
  keys("Cardels Look", look, "camfar", {[0] = 400, [5] = 300, [10] = 200, [20] = 200})
  keys("Cardels Look", look, "cambho", {[0] = 15, [5] = 22.5, [10] = 30})
  local cam = node("LookCam")
  expect("LookCam's object", cam.object, Class("Target Camera"))
  params("LookCam", cam.object, {fov = 50})
  nodeAt("LookCam", 0, {position = {0, -200, 40}, target = Node("LookCam.Target")})
  nodeAt("LookCam.Target", 0, {position = {0, 100, 0}})
  expect("Sun's object", node("Sun").object, Class("Directional Light"))
  nodeAt("Sun", 0, {position = {-300, -300, 400}})
  local seeds, want = {6201, 23647, 15002, 19152, 22699, 30226, 426, 18794, 12477, 1149, 23493, 20293}, {}
  for x = 0, 3 do
    for y = 0, 2 do
      want[#want + 1] = {{x * 60 - 90, y * 120, 0}, kQuarterTurn, 20, 30, 1, seeds[#want + 1], 0}
    end
  end
  ownFields("Looking", looking.object, want)
  -- 8 of the 12 cardels in view at frame 0, 4 once the far limit closes in;
  -- one plane each, no shadow cards.
  evaluated("Looking", {[0] = {96, 48}, [10] = {48, 24}})
end

-- The Surf modifier seats the cardels on a terrain.
function checks.cardels_surf()
  sceneTime(0, {0, 100})
  nodeNames{"Ground", "Seated"}
  local ground = node("Ground")
  expect("Ground's object", ground.object, Class("Terrain"))
  params("Ground", ground.object, {width = 300, length = 240, segments = 6, bump = 25, seed = 7})
  nodeAt("Ground", 0, {position = {0, 0, -5}})
  evaluated("Ground", {[0] = {49, 72}})
  local seated = node("Seated")
  expect("Seated's modifiers", seated.modifiers, {Class("Cardels Surf")})
  params("Cardels Surf", seated.modifiers[1], {surface = Node("Ground"), surfanim = true, surfanir = true})
  local seeds, want = {30185, 30467, 27474, 25467, 2033}, {}
  for i = 1, 5 do want[i] = {{i * 40 - 120, i * 30 - 90, 50}, kQuarterTurn, 20, 30, 1, seeds[i], 0} end
  ownFields("Seated", seated.object, want)
  evaluated("Seated", {[0] = {60, 30}})
  -- Each cardel's foot (its first vertex) on the ground under it.
  local m = host.mesh(seated)
  local feet = {-5.411686, -7.681461, -6.558731, -17.937973, -11.902054}
  for k, z in ipairs(feet) do
    expect("Seated: the foot height of cardel " .. k, m.verts[(k - 1) * 12 + 1][3], z, 1e-3)
  end
end

-- The Cardels Material: its base material with a picture and a mask, the
-- shadow masks, keys; the render shows the trees cut out of their cards.
function checks.cardels_material()
  sceneTime(0, {0, 100})
  nodeNames{"Trees", "Cam", "Cam.Target", "Omni01"}
  local trees = node("Trees")
  local mat = trees.material
  expect("Trees' material", mat, Class("Cardels Material"))
  params("Cardels Material", mat, {material1 = Class("Standard"), width = 24, height = 36, vshadowmap = Class("Bitmap"),
                                   hshadowmap = Class("Bitmap"), illumination = 60, illumself = 80})
  keys("Cardels Material", mat, "width", {[0] = 24, [5] = 28, [10] = 32, [20] = 32})
  keys("Cardels Material", mat, "height", {[0] = 36, [5] = 42, [10] = 48})
  keys("Cardels Material", mat, "illumination", {[0] = 60, [5] = 40, [10] = 20})
  keys("Cardels Material", mat, "illumself", {[0] = 80, [5] = 60, [10] = 40})
  params("its vshadowmap", mat.vshadowmap, {filename = "tree_mask.png", monoFromAlpha = false, tileU = 1, tileV = 1})
  params("its hshadowmap", mat.hshadowmap, {filename = "tree.png", monoFromAlpha = true, tileU = 1, tileV = 1})
  params("its base", mat.material1, {diffuse = {0.6, 0.6, 0.6}, diffuseMap = Class("Bitmap"),
                                     opacityMap = Class("Bitmap"), opacity = 100, specularLevel = 0, glossiness = 25})
  params("its base's diffuseMap", mat.material1.diffuseMap, {filename = "tree.png", monoFromAlpha = false})
  params("its base's opacityMap", mat.material1.opacityMap, {filename = "tree_mask.png", monoFromAlpha = false})
  ownFields("Trees", trees.object, {{{-40, 0, 0}, kQuarterTurn, 40, 60, 1, 3888, 0},
                                    {{40, 0, 0}, kQuarterTurn, 40, 60, 1, 2371, 0}})
  nodeAt("Cam", 0, {position = {0, -200, 30}, target = Node("Cam.Target")})
  nodeAt("Cam.Target", 0, {position = {0, 0, 30}})
  expect("Omni01's object", node("Omni01").object, Class("Omni Light"))
  nodeAt("Omni01", 0, {position = {0, -300, 100}})
  evaluated("Trees", {[0] = {24, 12}})
  -- The left card spans columns 7 to 18 and rows 9 to 27: its crown shows
  -- the picture's green, its trunk the brown, and beside the crown the mask
  -- cuts the card away.
  local pixel = render("Cam")
  pixelIs("Cardels Material", pixel, 8, 12, "background")
  pixelIs("Cardels Material", pixel, 12, 16, "green")
  pixelIs("Cardels Material", pixel, 12, 24, "red")
  pixelIs("Cardels Material", pixel, 24, 18, "background")
  pixelIs("Cardels Material", pixel, 36, 16, "green")
  pixelIs("Cardels Material", pixel, 40, 12, "background")
end

-- The Umbrex shadow type on a sun: every parameter away from its default,
-- keys, a custom mask; the render shows a tree-shaped shadow.
function checks.umbrex()
  sceneTime(0, {0, 100})
  nodeNames{"Sun", "Ground", "Casters", "Cam", "Cam.Target"}
  local sun = node("Sun")
  nodeAt("Sun", 0, {position = {0, -300, 300}, rotation = {45, 0, 0}})
  params("Sun", sun.object, {hotspot = 190, falloff = 200, shadows = true, shadowType = "Umbrex",
                             shadow = Class("Umbrex"), on = true})
  local u = sun.object.shadow
  params("Umbrex", u, {typemap = 2, map = Class("Bitmap"), disablecache = true, disablexc = true, bias = 2.5,
                       size = 256, sample = 2, absolute = false})
  keys("Umbrex", u, "bias", {[0] = 2.5, [5] = 3.75, [10] = 5, [20] = 5})
  keys("Umbrex", u, "size", {[0] = 256, [5] = 320, [10] = 384})
  keys("Umbrex", u, "sample", {[0] = 2, [5] = 2.5, [10] = 3})
  params("Umbrex's map", u.map, {filename = "tree_mask.png"})
  params("Ground", node("Ground").object, {width = 300, length = 300})
  ownFields("Casters", node("Casters").object, {{{0, 0, 0}, kQuarterTurn, 80, 120, 1, 25223, 0}})
  nodeAt("Cam", 0, {position = {0, -1, 600}, target = Node("Cam.Target")})
  nodeAt("Cam.Target", 0, {position = {0, 50, 0}})
  -- Seen from above, the upright card's shadow falls along +Y: dark where
  -- the mask is white, lit beside the crown where it is black.
  local pixel = render("Cam")
  local lit = luminance(pixel(15, 25))
  expect("Umbrex: the ground is lit", lit > 300, true)
  for _, p in ipairs{{23, 16}, {22, 17}, {23, 19}} do
    local l = luminance(pixel(p[1], p[2]))
    expect(string.format("Umbrex: pixel %d,%d in the crown's shadow (%d against %d lit)", p[1], p[2], l, lit),
           l < lit / 2, true)
  end
  for _, p in ipairs{{21, 12}, {26, 12}} do
    local l = luminance(pixel(p[1], p[2]))
    expect(string.format("Umbrex: pixel %d,%d on the card but off the mask (%d against %d lit)", p[1], p[2], l, lit),
           l > lit * 0.8, true)
  end
end

-- The Arbora object: its five blocks away from their defaults, keys, its
-- camera and material references, the names; its trees.
function checks.arbora()
  sceneTime(0, {0, 100})
  nodeNames{"ArbCam", "ArbCam.Target", "Forest"}
  local forest = node("Forest")
  nodeAt("Forest", 0, {position = {20, 30, 0}})
  local a = forest.object
  expect("Forest's object", a, Class("Arbora"))
  params("Arbora", a, {
    width = 25, height = 40, planes = 2, count = 30, areawidth = 500, arealength = 300, seed = 777, scatterseed = 5,
    autosize = true, autoscale = 80, automat = Class("Cardels Material"), names = {"Pine", "Oak", "Birch", "Other"},
    camera = Node("ArbCam"), camlimit = true, camlook = true, camwidth = 30, cambho = 20, camfar = 900,
    rotmax = 300, rotmin = 30, scalexmax = 150, scalexmin = 70, scalezmax = 160, scalezmin = 60, scalelock = true,
    matmode = 2, matid = 3, matlast = 6, matfirst = 2, matpid1 = 21, matpid2 = 22, matpid3 = 23, matpid4 = 24,
    matpid5 = 25, matpid6 = 26, matprob1 = 5, matprob2 = 10, matprob3 = 15, matprob4 = 20, matprob5 = 25,
    matprob6 = 25, tintcolor1 = {0.5, 1, 0.25}, tintcolor2 = {1, 0.75, 0.5}, tintmin = 10, tintmax = 60, mirror = true,
    hshadow = false, shadingoff = true, vshadow = false, hsoffset = 20, hsscale = 120})
  keys("Arbora", a, "width", {[0] = 25, [5] = 30, [10] = 35, [20] = 35})
  keys("Arbora", a, "height", {[0] = 40, [5] = 45, [10] = 50})
  params("its automat", a.automat, {width = 30, height = 45})
  nodeAt("ArbCam", 0, {position = {0, -400, 60}, target = Node("ArbCam.Target")})
  nodeAt("ArbCam.Target", 0, {position = {0, 0, 20}})
  -- 29 of the 30 trees in the camera's view, each a billboard.
  local trees = host.arboraTrees(forest)
  expect("Arbora: trees in view", #trees, 29)
  local want = {
    {pos = {-229.175995, 142.700272, 0}, width = 23.75, height = 38, mat = 23, mirror = true, seed = 12255},
    {pos = {143.073517, 133.242584, 0}, width = 37, height = 59.2, mat = 22, mirror = false, seed = 31430},
    {pos = {135.108185, 41.5863571, 0}, width = 21.25, height = 34, mat = 23, mirror = false, seed = 27472},
    [29] = {pos = {66.6246643, 106.993614, 0}, width = 33.5, height = 53.6, mat = 22, mirror = false, seed = 24663}}
  for i, w in pairs(want) do
    for _, k in ipairs(sortedKeys(w)) do
      expect(string.format("Arbora: tree %d %s", i, k), (trees[i] or {})[k], w[k], 1e-3)
    end
  end
  evaluated("Forest", {[0] = {348, 174}})
end

-- What the two utilities leave in a scene: "Arbora Camera" wrote its camera
-- and values into both Arbora objects, "Arbora To Cardels" turned the
-- grove into a Cardels object standing where the grove's trees stand.
function checks.utilities()
  sceneTime(0, {0, 100})
  nodeNames{"UtilCam", "UtilCam.Target", "Forest", "Grove", "Plane"}
  for _, n in ipairs{"Forest", "Grove"} do
    params(n, node(n).object, {camera = Node("UtilCam"), camlimit = true, camlook = false, camwidth = 40, camfar = 900})
  end
  params("Forest", node("Forest").object, {count = 40, planes = 1})
  params("Grove", node("Grove").object, {count = 12, areawidth = 120, arealength = 80, planes = 1})
  nodeAt("Grove", 0, {position = {-100, 150, 0}})
  nodeAt("Plane", 0, {position = {-100, 150, 0}, rotation = {0, 0, 0}, scale = {1, 1, 1}})
  local plane = node("Plane")
  expect("Plane's object", plane.object, Class("Cardels"))
  params("Plane", plane.object, {cardels = 1, rotate_apply = true, scale_apply = true, scalexmax = 120, scalexmin = 80,
                                 scalezmax = 120, scalezmin = 80, matn2 = 1, seed = 12345, material_apply = false})
  local own = records(plane.object)
  expect("Plane: records", #own, 12)
  local want = {{{-59.8498535, 5.08682251, 0}, 6334}, {{37.0488586, 6.80075073, 0}, 15724},
                {{-17.9650269, 31.677002, 0}, 26962}, [12] = {{-17.7452927, -35.4368744, 0}, 19912}}
  for i, w in pairs(want) do
    expect("Plane: record " .. i .. " pos", (own[i] or {}).pos, w[1], 1e-3)
    expect("Plane: record " .. i .. " seed", (own[i] or {}).seed, w[2])
  end
  -- Every cardel stands where its tree stands, with its seed.
  local trees = host.arboraTrees(node("Grove"))
  expect("Grove: trees", #trees, 12)
  for i, t in ipairs(trees) do
    local r = own[i] or {pos = {0, 0, 0}}
    expect("Plane: cardel " .. i .. " stands on its tree", {r.pos[1] - 100, r.pos[2] + 150, r.pos[3]}, t.pos, 1e-3)
    expect("Plane: cardel " .. i .. " has its tree's seed", r.seed, t.seed)
  end
  expect("Grove: tree 1", trees[1], {pos = {-159.849854, 155.086823, 0}, width = 23.2, height = 24.6, mat = 0,
                                     mirror = false, seed = 6334}, 1e-3)
  evaluated("Forest", {[0] = {640, 320}})
  evaluated("Grove", {[0] = {192, 96}})
  evaluated("Plane", {[0] = {192, 96}})
end

-- Standard, Multi/Sub-Object and Bitmap: every parameter away from its
-- default, keys; one material shared by a node and a Multi/Sub-Object slot.
function checks.materials()
  sceneTime(0, {0, 100})
  nodeNames{"RedPlane", "MultiPlane", "BluePlane", "Cam", "Cam.Target"}
  local red, blue, multi = node("RedPlane").material, node("BluePlane").material, node("MultiPlane").material
  expect("RedPlane's material", red, Class("Standard"))
  expect("BluePlane's material", blue, Class("Standard"))
  expect("MultiPlane's material", multi, Class("Multi/Sub-Object"))
  params("Standard", red, {diffuse = {0.75, 0.25, 0.125}, opacity = 80, specularLevel = 40, glossiness = 60,
                           diffuseMap = Class("Bitmap"), opacityMap = Class("Bitmap")})
  keys("Standard", red, "diffuse", {[0] = {0.75, 0.25, 0.125}, [5] = {0.5, 0.375, 0.5625}, [10] = {0.25, 0.5, 1}})
  keys("Standard", red, "opacity", {[0] = 80, [5] = 70, [10] = 60})
  keys("Standard", red, "specularLevel", {[0] = 40, [5] = 60, [10] = 80})
  keys("Standard", red, "glossiness", {[0] = 60, [5] = 40, [10] = 20})
  local map = red.diffuseMap
  params("Bitmap", map, {filename = "tree.png", monoFromAlpha = true, tileU = 2, tileV = 3})
  keys("Bitmap", map, "tileU", {[0] = 2, [5] = 3, [10] = 4})
  keys("Bitmap", map, "tileV", {[0] = 3, [5] = 2.25, [10] = 1.5})
  params("the opacity map", red.opacityMap, {filename = "tree_mask.png", monoFromAlpha = false, tileU = 1, tileV = 1})
  params("the blue Standard", blue, {diffuse = {0.125, 0.25, 0.875}, opacity = 100, specularLevel = 10, glossiness = 25,
                                     diffuseMap = None, opacityMap = None})
  params("Multi/Sub-Object", multi, {materialList = {Same(red, "RedPlane's material"),
                                                     Same(blue, "BluePlane's material"), Class("Cardels Material")}})
  for n, x in pairs{RedPlane = 0, MultiPlane = 150, BluePlane = -150} do nodeAt(n, 0, {position = {x, 0, 0}}) end
  -- From above: the blue plane on the left, the cut-out tree of the red
  -- material in the middle and on the right.
  local pixel = render("Cam")
  pixelIs("materials", pixel, 5, 18, "blue")
  pixelIs("materials", pixel, 24, 18, "object")
  pixelIs("materials", pixel, 19, 14, "background")
  pixelIs("materials", pixel, 28, 14, "background")
  pixelIs("materials", pixel, 24, 32, "background")
end

-- Lights and shadow types: the three lights with every parameter away from
-- its default, exclusion lists, the Shadow Map and Ray Traced types, keys.
function checks.lights()
  sceneTime(0, {0, 100})
  nodeNames{"Floor", "Key", "Fill", "Rim"}
  local k, f, r = node("Key").object, node("Fill").object, node("Rim").object
  expect("Key's object", k, Class("Directional Light"))
  expect("Fill's object", f, Class("Spot Light"))
  expect("Rim's object", r, Class("Omni Light"))
  params("Key", k, {color = {1, 0.875, 0.75}, multiplier = 1.5, hotspot = 300, falloff = 320, shadows = true,
                    shadowType = "Shadow Map", shadow = Class("Shadow Map"), on = true, exclusionList = {Node("Floor")},
                    exclusionInclude = true, exclusionFlags = 2})
  keys("Key", k, "color", {[0] = {1, 0.875, 0.75}, [5] = {0.75, 0.6875, 0.875}, [10] = {0.5, 0.5, 1}})
  keys("Key", k, "multiplier", {[0] = 1.5, [5] = 1.125, [10] = 0.75})
  keys("Key", k, "hotspot", {[0] = 300, [5] = 275, [10] = 250})
  keys("Key", k, "falloff", {[0] = 320, [5] = 300, [10] = 280})
  params("Shadow Map", k.shadow, {mapSize = 1024, mapBias = 2.5, sampleRange = 6, absoluteBias = true})
  keys("Shadow Map", k.shadow, "mapSize", {[0] = 1024, [5] = 1536, [10] = 2048})
  params("Fill", f, {color = {0.5, 0.75, 1}, multiplier = 0.5, hotspot = 20, falloff = 35, shadows = true,
                     shadowType = "Ray Traced", shadow = Class("Ray Traced"), on = false,
                     exclusionList = {Node("Floor"), Node("Key")}, exclusionInclude = true, exclusionFlags = 4})
  keys("Ray Traced", f.shadow, "bias", {[0] = 0.5, [5] = 0.875, [10] = 1.25})
  params("Rim", r, {color = {1, 0.25, 0.5}, multiplier = -0.25, hotspot = 10, falloff = 90, shadows = true,
                    shadowType = "Ray Traced", shadow = Class("Ray Traced"), on = false,
                    exclusionList = {Node("Floor")}, exclusionInclude = false, exclusionFlags = 0})
  params("Rim's Ray Traced", r.shadow, {bias = 0.2})
  nodeAt("Key", 0, {position = {100, -100, 300}})
  nodeAt("Fill", 0, {position = {-100, -100, 200}})
  nodeAt("Rim", 0, {position = {0, 200, 100}})
end

-- Cameras: a free camera with a keyed field of view, a target camera that
-- still looks at its target.
function checks.cameras()
  sceneTime(0, {0, 100})
  nodeNames{"Free", "Aim", "Aim.Target", "Target"}
  local free, aim = node("Free"), node("Aim")
  expect("Free's object", free.object, Class("Free Camera"))
  expect("Aim's object", aim.object, Class("Target Camera"))
  keys("Free Camera", free.object, "fov", {[0] = 50, [5] = 60, [10] = 70, [20] = 70})
  nodeAt("Free", 0, {position = {10, -300, 50}, rotation = {90, 0, 0}, target = None})
  params("Target Camera", aim.object, {fov = 35})
  nodeAt("Aim", 0, {position = {-200, -200, 100}, target = Node("Aim.Target")})
  nodeAt("Aim.Target", 0, {position = {50, 50, 0}})
  params("Target", node("Target").object, {width = 40, length = 40})
  nodeAt("Target", 0, {position = {50, 50, 0}})
  -- The plane under the target fills the middle of the picture.
  local pixel = render("Aim")
  pixelIs("Aim", pixel, 24, 18, "object")
  pixelIs("Aim", pixel, 23, 17, "object")
  pixelIs("Aim", pixel, 0, 0, "background")
  pixelIs("Aim", pixel, 47, 35, "background")
end

-- Geometric objects: Plane, Terrain, Mesh File (a file beside the scene)
-- and an Editable Mesh (empty: a script cannot fill one).
function checks.objects()
  sceneTime(0, {0, 100})
  nodeNames{"Plane", "Terrain", "Pyramid", "Empty"}
  local p, t = node("Plane").object, node("Terrain").object
  params("Plane", p, {length = 80, width = 120, lengthsegs = 3, widthsegs = 5})
  keys("Plane", p, "width", {[0] = 120, [5] = 140, [10] = 160})
  keys("Plane", p, "widthsegs", {[0] = 5, [4] = 6, [10] = 7})
  params("Terrain", t, {width = 150, length = 100, segments = 10, bump = 15, seed = 99})
  keys("Terrain", t, "segments", {[0] = 10, [4] = 11, [10] = 12})
  keys("Terrain", t, "bump", {[0] = 15, [5] = 22.5, [10] = 30})
  keys("Terrain", t, "seed", {[0] = 99, [10] = 100})
  nodeAt("Terrain", 0, {position = {0, 200, 0}})
  params("Mesh File", node("Pyramid").object, {filename = "pyramid.obj"})
  nodeAt("Pyramid", 0, {position = {200, 0, 0}})
  expect("Empty's object", node("Empty").object, Class("Editable Mesh"))
  evaluated("Plane", {[0] = {24, 30}, [10] = {32, 42}})
  evaluated("Terrain", {[0] = {121, 200}, [10] = {169, 288}})
  evaluated("Pyramid", {[0] = {5, 6}})
  evaluated("Empty", {[0] = {0, 0}})
  at(0, function()
    local m = host.mesh(node("Plane"))
    expect("Plane: first vertex", m.verts[1], {-60, -40, 0})
    expect("Plane: last vertex", m.verts[#m.verts], {60, 40, 0})
    m = host.mesh(node("Terrain"))
    expect("Terrain: first vertex", m.verts[1], {-75, -50, -6.62086}, 1e-3)
    expect("Terrain: middle vertex", m.verts[61], {0, 0, -1.002705}, 1e-3)
    expect("Terrain: last vertex", m.verts[121], {75, 50, -0.156804}, 1e-3)
    m = host.mesh(node("Pyramid"))
    expect("Pyramid: vertices", m.verts, {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}, {0, 0, 30}})
  end)
  at(10, function()
    local m = host.mesh(node("Terrain"))
    expect("Terrain at frame 10: first vertex", m.verts[1], {-75, -50, 3.420741}, 1e-3)
    expect("Terrain at frame 10: last vertex", m.verts[169], {75, 50, -2.177389}, 1e-3)
  end)
end

-- Shapes: a Line of an open and a closed spline, a Circle with a keyed radius.
function checks.shapes()
  sceneTime(0, {0, 100})
  nodeNames{"Road", "Pond"}
  local road, pond = node("Road"), node("Pond")
  expect("Road's object", road.object, Class("Line"))
  params("Line", road.object, {steps = 3})
  expect("Road's splines", host.splines(road), {{points = {{0, 0, 0}, {100, 0, 0}, {100, 80, 0}}, closed = false},
                                                {points = {{0, 0, 10}, {30, 0, 10}, {30, 30, 10}}, closed = true}})
  local lines = host.polyShape(road)
  expect("Road: lines", #lines, 2)
  expect("Road: line 1", lines[1] and {#lines[1].points, lines[1].length, lines[1].closed}, {9, 180, false})
  expect("Road: line 2", lines[2] and {#lines[2].points, lines[2].length, lines[2].closed},
         {12, 60 + 30 * math.sqrt(2), true})
  expect("Road: line 1 point 2", lines[1] and lines[1].points[2], {25, 0, 0})
  expect("Pond's object", pond.object, Class("Circle"))
  params("Circle", pond.object, {steps = 2, radius = 40})
  keys("Circle", pond.object, "radius", {[0] = 40, [5] = 50, [10] = 60})
  nodeAt("Pond", 0, {position = {200, 0, 0}})
  -- Four knots and two steps between each two: a 12-gon.
  for frame, radius in pairs{[0] = 40, [10] = 60} do
    local c = host.polyShape(pond, frame)[1]
    expect("Pond at frame " .. frame, {#c.points, c.length, c.closed}, {12, 24 * radius * math.sin(math.pi / 12), true})
    expect("Pond at frame " .. frame .. ": first point", c.points[1], {radius, 0, 0})
  end
end

-- Nodes: a tree of three, transform keys, the node flags, the scene's time
-- and animation range.
function checks.nodes()
  sceneTime(7, {-5, 60})
  nodeNames{"Parent", "Child", "Grandchild"}
  nodeAt("Parent", 0, {parent = None, position = {0, 0, 0}, rotation = {0, 0, 0}, scale = {1, 1, 1},
                       castShadows = true, renderable = true, hidden = false, nodeLong = 0})
  nodeAt("Parent", 5, {position = {50, 0, 0}, rotation = {0, 0, 22.5}, scale = {1.25, 1.25, 1.25}})
  nodeAt("Parent", 10, {position = {100, 0, 0}, rotation = {0, 0, 45}, scale = {1.5, 1.5, 1.5}})
  nodeAt("Parent", 20, {position = {100, 50, 20}, rotation = {0, 0, 90}, scale = {2, 2, 2}})
  nodeAt("Parent", 40, {position = {100, 50, 20}, rotation = {0, 0, 90}, scale = {2, 2, 2}})
  expect("Parent's children", node("Parent"):children(), {Node("Child")})
  nodeAt("Child", 0, {parent = Node("Parent"), position = {50, 0, 0}, castShadows = false, renderable = false,
                      hidden = true, nodeLong = 12345, world = {50, 0, 0}})
  nodeAt("Child", 10, {world = {100 + 75 / math.sqrt(2), 75 / math.sqrt(2), 0}})
  nodeAt("Child", 20, {world = {100, 150, 20}})
  expect("Child's object", node("Child").object, Class("Plane"))
  expect("Child's children", node("Child"):children(), {Node("Grandchild")})
  nodeAt("Grandchild", 0, {parent = Node("Child"), position = {50, 25, 10}, rotation = {10, 20, 30},
                           scale = {2, 1.5, 0.5}, world = {100, 25, 10}})
  nodeAt("Grandchild", 15, {rotation = {25, -15, 45}, scale = {1.5, 2.25, 1.25}})
  nodeAt("Grandchild", 30, {rotation = {40, -50, 60}, scale = {1, 3, 2}})
  -- In the parent's space (100, 25, 10), scaled and turned with it.
  nodeAt("Grandchild", 10, {world = {100 + 112.5 / math.sqrt(2), 187.5 / math.sqrt(2), 15}})
  nodeAt("Grandchild", 20, {world = {50, 250, 40}})
  expect("Grandchild's object", node("Grandchild").object, Class("Circle"))
end

-- ---------------------------------------------------------------- the run

local check = checks[name]
assert(check, "no checks are written for the scene " .. name .. " (tests/scenes/check_scenes.lua)")

local function copy(from, to)
  local f = assert(io.open(from, "rb"))
  local bytes = f:read("a")
  f:close()
  f = assert(io.open(to, "wb"))
  f:write(bytes)
  f:close()
end

-- Loads a scene: nothing may be refused, taken otherwise or asserted on the way.
local function load(file)
  host.reset()
  local before = host.status()
  host.load(file)
  local after = host.status()
  for _, kind in ipairs{"errors", "warnings"} do
    for i = #before[kind] + 1, #after[kind] do expect("loading " .. file .. " reported", after[kind][i], None) end
  end
  expect("assertions while loading " .. file, after.assertions - before.assertions, 0)
end

local original = scenes .. "/" .. name .. ".cdls"
local again = work .. "/" .. name .. ".cdls"
-- The files the scenes name, found beside the scene file.
for _, f in ipairs{"tree.png", "tree_mask.png", "pyramid.obj"} do copy(scenes .. "/" .. f, work .. "/" .. f) end

-- The copy is saved straight after loading, before anything is looked at or rendered.
load(original)
host.save(again)
load(original)
check()

-- `cardelhost render` loads the file as host.load does and draws the same picture.
if cardelhost and cameraOf[name] then
  load(original)
  local fromScript = work .. "/" .. name .. "_host_render.png"
  host.render{camera = cameraOf[name], width = 48, height = 36, out = fromScript, progress = false}
  local fromCommand = work .. "/" .. name .. "_command.png"
  local command = string.format("'%s' --plugins '%s' render '%s' --camera %s --size 48x36 -o '%s'", cardelhost,
                                plugins, original, cameraOf[name], fromCommand)
  local ok, how, status = os.execute(command)
  expect("cardelhost render " .. name .. ".cdls", {ok, how, status}, {true, "exit", 0})
  local function bytes(file)
    local f = io.open(file, "rb")
    if not f then return nil end
    local b = f:read("a")
    f:close()
    return b
  end
  expect("cardelhost render draws what host.render draws", bytes(fromCommand) == bytes(fromScript), true)
end

pass = "saved again and loaded"
load(again)
check()

if #failures > 0 then
  error(name .. ".cdls: " .. #failures .. " value(s) differ:\n  " .. table.concat(failures, "\n  "), 0)
end
print(name .. ".cdls: every value as written, also saved again and loaded")
