-- An Arbora forest with its camera limit on, converted through the
-- "Arbora To Cardels" page with "Ignore camera limits": every tree becomes a
-- cardel standing where the tree stands, with its seed, and a render of the
-- Cardels object looks like a render of the Arbora object.
-- arg[1]: a folder for the pictures; arg[2]: the tree pictures (build/examples).
local out = assert(arg[1], "usage: convert_render.lua OUTDIR ASSETS")
local assets = assert(arg[2], "usage: convert_render.lua OUTDIR ASSETS")

local function bitmap(name)
  local b = host.new("Bitmap")
  b.filename = assets .. "/" .. name
  return b
end
local base = host.new("Standard")
base.diffuseMap = bitmap("conifer.png")
base.opacityMap = bitmap("conifer_mask.png")
base.specularLevel = 0
local mat = host.new("Cardels Material")
mat.material1 = base

local cam = host.create("Target Camera")
cam.position = {0, -450, 60}
cam.target.position = {0, 0, 20}
cam.fov = 40

local forest = host.create("Arbora")
local a = forest.object
a.count, a.areawidth, a.arealength = 150, 700, 500
a.width, a.height = 40, 60
a.planes = 1
a.rotmin, a.rotmax = 0, 359
a.scalexmin, a.scalexmax, a.scalezmin, a.scalezmax = 70, 130, 60, 150
a.tintmin, a.tintmax = 0, 40
a.tintcolor1, a.tintcolor2 = {0.7, 1, 0.4}, {1, 0.8, 0.4}
a.mirror = true
a.camera = cam
forest.position = {30, 40, 0}
forest.rotation = {0, 0, 25}
forest.material = mat

local all = host.arboraTrees(forest)
a.camlimit = true
local seen = host.arboraTrees(forest)
assert(#seen < #all and #seen > 0, "the camera limit keeps " .. #seen .. " of " .. #all .. " trees")

-- The Arbora forest rendered alone.
host.ambient = {0.35, 0.35, 0.35}
local sky = {0, 0, 1}
local W, H = 160, 120
local function render(file)
  host.render{camera = cam, width = W, height = H, out = file, shadows = false, background = sky}
  return file
end
local arboraPicture = render(out .. "/arbora.png")

-- The conversion, as a user does it.
host.utility("Arbora To Cardels")
host.setControl(1008, forest)
host.setControl(1002, true)    -- Ignore camera limits
host.setControl(1003, false)   -- keep the Arbora node to compare with
host.press(1001)
host.utility(nil)

local plane = assert(host.getNode("Plane"), "the new node is named Plane")
assert(a.camlimit == true, "the Arbora camera limit is on again")
assert(#host.arboraTrees(forest) == #seen)
local p, q = plane.position, forest.position
for k = 1, 3 do assert(math.abs(p[k] - q[k]) < 1e-3, "the node stands where the Arbora node stands") end
assert(math.abs(plane.rotation[3] - 25) < 1e-3)
assert(plane.material == mat)

-- Every tree, in order: the cardel's foot (the middle of its first plane's
-- bottom edge) in world space is the tree's position, and the seeds agree.
local s = plane.object.subcardels
assert(s.count() == #all, "every tree converted: " .. s.count() .. " of " .. #all)
local m = host.mesh(plane)
local perCardel = #m.verts // #all
assert(perCardel == 16, "two planes a cardel, one segment a side")
local function world(v)
  local t = m.tm
  return {v[1] * t[1][1] + v[2] * t[2][1] + v[3] * t[3][1] + t[4][1],
          v[1] * t[1][2] + v[2] * t[2][2] + v[3] * t[3][2] + t[4][2],
          v[1] * t[1][3] + v[2] * t[2][3] + v[3] * t[3][3] + t[4][3]}
end
for i, tree in ipairs(all) do
  local v0, v2 = m.verts[(i - 1) * perCardel + 1], m.verts[(i - 1) * perCardel + 3]
  local foot = world({(v0[1] + v2[1]) / 2, (v0[2] + v2[2]) / 2, (v0[3] + v2[3]) / 2})
  for k = 1, 3 do
    assert(math.abs(foot[k] - tree.pos[k]) < 1e-2,
           string.format("tree %d: foot %g %g %g, tree at %g %g %g", i, foot[1], foot[2], foot[3], table.unpack(tree.pos)))
  end
  assert(s.getSeed(i - 1) == tree.seed, "tree " .. i .. ": seed " .. s.getSeed(i - 1) .. " vs " .. tree.seed)
end

-- The Cardels object rendered alone, through the same camera.
forest.renderable = false
local cardelsPicture = render(out .. "/cardels.png")

-- Alike: the share of tree pixels (anything but the sky) in every band of
-- 10 columns (the stands) and of 10 rows (the heights) differs by at most
-- 3 points, and the trees fill a fair part of the picture.
local function coverage(file)
  local cols, rows, total = {}, {}, 0
  for x = 0, W - 1 do
    for y = 0, H - 1 do
      local c = host.pixel(file, x, y)
      local tree = not (c[1] == 0 and c[2] == 0 and c[3] == 255)
      if tree then
        local cb, rb = x // 10 + 1, y // 10 + 1
        cols[cb] = (cols[cb] or 0) + 1
        rows[rb] = (rows[rb] or 0) + 1
        total = total + 1
      end
    end
  end
  return cols, rows, total / (W * H)
end
local ac, ar, at = coverage(arboraPicture)
local cc, cr, ct = coverage(cardelsPicture)
assert(at > 0.05, "the forest fills " .. at .. " of the picture")
for b = 1, W // 10 do
  local d = math.abs((ac[b] or 0) - (cc[b] or 0)) / (10 * H)
  assert(d <= 0.03, string.format("columns %d..%d: %.3f vs %.3f", (b - 1) * 10, b * 10 - 1, (ac[b] or 0) / (10 * H),
                                  (cc[b] or 0) / (10 * H)))
end
for b = 1, H // 10 do
  local d = math.abs((ar[b] or 0) - (cr[b] or 0)) / (10 * W)
  assert(d <= 0.03, string.format("rows %d..%d: %.3f vs %.3f", (b - 1) * 10, b * 10 - 1, (ar[b] or 0) / (10 * W),
                                  (cr[b] or 0) / (10 * W)))
end
print(string.format("%d trees, %d in view; tree pixels %.3f (Arbora) and %.3f (Cardels)", #all, #seen, at, ct))

-- One undo takes the conversion back.
assert(host.undo())
assert(host.getNode("Plane") == nil)
assert(#host.status().errors == 0 and host.status().assertions == 0)
