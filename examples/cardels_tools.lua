-- The Cardels object's creation tools, worked from its rollouts as a user
-- works them: a winding road whose two edges are the two splines of one
-- Line, lined with trees by "Along a Path"; a grove with a tree on each of
-- three clearings by "In Objects Positions"; and a small copse attached to
-- the grove with "Attach" (its node goes, its trees join the grove). Renders
-- the scene.
--
--   ./build/bin/cardelhost run examples/cardels_tools.lua [OUT.png] [ASSETS]
--
-- ASSETS is the folder of the example tree pictures (build/examples); without
-- it the trees render in plain green.
local out = arg[1] or "cardels_tools.png"
local assets = arg[2]
local PATH_PICK, EVENLY, SPACING, APPLY, SELECT_OBJECTS = 1094, 1108, 1096, 1102, 1020
local ATTACH_MULTIPLE = 1078
local TOOLS, GENERAL = "Creation Tools", "Cardels Creation"

-- Ground.
local ground = host.create("Plane")
ground.object.width, ground.object.length = 1400, 1000
local grass = host.new("Standard")
grass.diffuse = {0.36, 0.52, 0.24}
ground.material = grass

-- The road winds across the ground: a centre line, and its two edges 22
-- units to each side as the two splines of one Line.
local centre, left, right = {}, {}, {}
for i = 0, 28 do
  local x = -650 + i * 1300 / 28
  local y = 160 * math.sin(x / 190)
  local slope = 160 / 190 * math.cos(x / 190)
  local nx, ny = -slope / math.sqrt(1 + slope * slope), 1 / math.sqrt(1 + slope * slope)
  centre[#centre + 1] = {x, y, 0}
  left[#left + 1] = {x + 22 * nx, y + 22 * ny, 0}
  right[#right + 1] = {x - 22 * nx, y - 22 * ny, 0}
end
local edges = host.create("Line")
edges.name = "Road edges"
host.splines(edges, {{points = left}, {points = right}})
-- The road's surface, tile by tile along the centre line.
local asphalt = host.new("Standard")
asphalt.diffuse = {0.42, 0.40, 0.37}
for i = 1, #centre - 1 do
  local a, b = centre[i], centre[i + 1]
  local dx, dy = b[1] - a[1], b[2] - a[2]
  local tile = host.create("Plane")
  tile.object.width, tile.object.length = math.sqrt(dx * dx + dy * dy) + 4, 36
  tile.position = {(a[1] + b[1]) / 2, (a[2] + b[2]) / 2, 0.5}
  tile.rotation = {0, 0, math.deg(math.atan(dy, dx))}
  tile.material = asphalt
end

-- Tree materials: the two example pictures, or plain green without them.
local trees
if assets then
  local function bitmap(file)
    local b = host.new("Bitmap")
    b.filename = assets .. "/" .. file
    return b
  end
  local function tree(picture, mask, w, h)
    local base = host.new("Standard")
    base.diffuseMap, base.opacityMap = bitmap(picture), bitmap(mask)
    base.specularLevel = 0
    local cm = host.new("Cardels Material")
    cm.material1 = base
    cm.width, cm.height = w, h
    cm.vshadowmap = bitmap(mask)
    return cm
  end
  trees = host.new("Multi/Sub-Object")
  trees.materialList = {tree("conifer.png", "conifer_mask.png", 30, 45), tree("broadleaf.png", "broadleaf_mask.png", 36, 38)}
else
  trees = host.new("Standard")
  trees.diffuse = {0.15, 0.35, 0.12}
end
local function dress(node, first, last)
  local o = node.object
  o.cardels = 1
  o.rotate_apply, o.scale_apply, o.scalelock = true, true, true
  o.scalexmin, o.scalexmax = 80, 120
  o.material_apply, o.matn1, o.matn2 = true, first, last
  node.material = trees
  if assets then o.autosize, o.automat, o.autoscale = true, trees, 100 end  -- the pictures' sizes
end

-- The avenue: along both edges of the road, a tree every 45 units.
local avenue = host.create("Cardels")
avenue.name = "Avenue"
dress(avenue, 1, 1)
host.edit(avenue)
host.rollup(TOOLS, true)
host.setControl(PATH_PICK, edges, TOOLS)
host.setControl(EVENLY, true, TOOLS)
host.setControl(SPACING, 45, TOOLS)
host.press(APPLY, TOOLS)
local lined = avenue.object.subcardels.count()
assert(lined > 50, "trees along both edges")

-- The grove: a tree on each of three clearings, chosen by name.
local clearings = {}
for i, p in ipairs{{-380, -300, 0}, {-250, -360, 0}, {-170, -270, 0}} do
  local c = host.create("Plane")
  c.name = "Clearing0" .. i
  c.object.width, c.object.length = 60, 60
  c.position = {p[1], p[2], 0.2}
  c.material = grass
  clearings[i] = c.name
end
local grove = host.create("Cardels")
grove.name = "Grove"
grove.position = {-270, -310, 0}
dress(grove, 2, 2)
host.edit(grove)
host.rollup(TOOLS, true)
host.answerByName(clearings)
host.press(SELECT_OBJECTS, TOOLS)
assert(grove.object.subcardels.count() == 3, "one tree a clearing")

-- A copse beside it, attached to the grove: its node goes, its trees stay.
local copse = host.create("Cardels")
copse.name = "Copse"
copse.position = {-60, -330, 0}
copse.scale = {1.5, 1.5, 1.5}
local sub = copse.object.subcardels
for k = 0, 5 do sub.create({(k % 3) * 30 - 30, (k // 3) * 30, 0}, 36, 38, 2) end
sub.update()
host.answerByName{"Copse"}
host.press(ATTACH_MULTIPLE, GENERAL)
assert(not host.getNode("Copse") and grove.object.subcardels.count() == 9, "the copse joined the grove")
host.edit(nil)

print(string.format("avenue   %d trees along %s", lined, edges.name))
print(string.format("grove    %d trees (3 on the clearings, 6 from the copse)", grove.object.subcardels.count()))

local sun = host.create("Directional Light")
sun.position = {400, -600, 900}
sun.rotation = {35, 20, 0}
sun.hotspot, sun.falloff = 1600, 1700
local cam = host.create("Free Camera")
cam.name = "Camera01"
cam.position = {-40, -880, 400}
cam.rotation = {66, 0, 0}
cam.fov = 62
if host.command == "render" then return end
local r = host.render{camera = cam, width = 640, height = 360, out = out, progress = false,
                      background = {0.62, 0.74, 0.90}}
print(string.format("rendered %dx%d to %s in %.2f s", r.width, r.height, out, r.setupSeconds + r.traceSeconds))
