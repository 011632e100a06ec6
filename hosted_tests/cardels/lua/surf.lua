-- The Surf modifier from a script: cardels seated on a bumpy Terrain (checked
-- against the terrain's own triangles), on a Mesh File, following a terrain
-- whose bumps grow only while rendering, its command panel, and a render.
local function near(a, b, eps, what)
  assert(math.abs(a - b) <= (eps or 1e-3), (what or "value") .. ": " .. tostring(a) .. " is not " .. tostring(b))
end

-- World position of a point given in a mesh's object space.
local function world(p, tm)
  local r = {}
  for i = 1, 3 do r[i] = p[1] * tm[1][i] + p[2] * tm[2][i] + p[3] * tm[3][i] + tm[4][i] end
  return r
end

-- The highest index upward face of a mesh over (x, y) and its height there,
-- found by testing every face: an answer made without any grid.
local function heightOver(node, x, y)
  local m = host.mesh(node)
  local found
  for _, f in ipairs(m.faces) do
    local a, b, c = world(m.verts[f[1] + 1], m.tm), world(m.verts[f[2] + 1], m.tm), world(m.verts[f[3] + 1], m.tm)
    local d = (b[2] - c[2]) * (a[1] - c[1]) + (c[1] - b[1]) * (a[2] - c[2])
    if d > 0 then
      local u = ((b[2] - c[2]) * (x - c[1]) + (c[1] - b[1]) * (y - c[2])) / d
      local v = ((c[2] - a[2]) * (x - c[1]) + (a[1] - c[1]) * (y - c[2])) / d
      local w = 1 - u - v
      if u >= -1e-6 and v >= -1e-6 and w >= -1e-6 then found = u * a[3] + v * b[3] + w * c[3] end
    end
  end
  return found
end

-- World positions of every cardel's vertex 0: with the pivot in the middle
-- of a level lower edge, its height is the pivot's.
local function pivots(node)
  local m = host.mesh(node)
  local perCardel = #m.verts // node.object.subcardels.count()
  local out = {}
  for k = 0, node.object.subcardels.count() - 1 do out[#out + 1] = world(m.verts[k * perCardel + 1], m.tm) end
  return out
end

local terrain = host.create("Terrain")
terrain.width, terrain.length, terrain.segments, terrain.bump, terrain.seed = 400, 300, 16, 40, 7
terrain.position = {0, 0, 25}

local node = host.create("Cardels")
local sub = node.object.subcardels
local feet = {}
for i = 0, 7 do
  local x, y = -150 + i * 40, -100 + (i * 53) % 200
  feet[#feet + 1] = {x, y}
  sub.create({x, y, 0}, 20, 30, 1)
end
sub.create({500, 0, 0}, 20, 30, 1)  -- off the terrain
sub.update()

local surf = host.new("Cardels Surf")
assert(surf.className == "Cardels Surf" and surf.surface == nil and surf.surfanim == false and surf.surfanir == false)
surf.surface = terrain
node:addModifier(surf)
assert(node.modifiers[1] == surf)

local p = pivots(node)
local heights = {}
for i, f in ipairs(feet) do
  heights[i] = heightOver(terrain, f[1], f[2])
  near(p[i][3], heights[i], 1e-3, "cardel " .. i .. " on the terrain")
end
near(p[9][3], 0, 0, "the cardel off the terrain stays")
local lo, hi = math.huge, -math.huge
for _, h in ipairs(heights) do lo, hi = math.min(lo, h), math.max(hi, h) end
assert(hi - lo > 5, "the terrain's bumps put the cardels at different heights")

-- Only geometric objects can be picked.
local cam = host.create("Free Camera")
cam.position = {0, 0, 900}
assert(not pcall(function() surf.surface = cam end), "a camera is no surface")
assert(surf.surface == terrain)

-- A surface from a Wavefront OBJ file: one square at height 7.
local obj = os.tmpname()
local f = assert(io.open(obj, "w"))
f:write("v -300 -300 7\nv 300 -300 7\nv 300 300 7\nv -300 300 7\nf 1 2 3\nf 1 3 4\n")
f:close()
local file = host.create("Mesh File")
file.filename = obj
surf.surface = file
for k, q in ipairs(pivots(node)) do
  if k <= 8 then near(q[3], 7, 1e-4, "on the mesh file's square") end
end
os.remove(obj)
surf.surface = terrain

-- Bumps growing from 40 to 80 over frames 0..10, followed only in render.
host.animate = true
host.time = 10
terrain.bump = 80
host.animate = false
host.time = 0
surf.surfanim, surf.surfanir = true, true
near(pivots(node)[1][3], heights[1], 1e-3, "the viewport at frame 0")
host.time = 10
near(pivots(node)[1][3], heights[1], 1e-3, "the viewport does not follow")
host.renderBegin(10)
local grown = heightOver(terrain, feet[1][1], feet[1][2])
assert(math.abs(grown - heights[1]) > 1, "the bumps grew")
near(pivots(node)[1][3], grown, 1e-3, "a render follows")
host.renderEnd(10)
host.time = 0
near(pivots(node)[1][3], grown, 1e-3, "the viewport keeps the last analysis")
surf.surfanim, surf.surfanir = false, false

-- The command panel: the parameters and the closed About page.
host.edit(node, surf)
local panel = host.panel()
assert(panel:find('1008 button "Pick Surface" shows "Terrain01"', 1, true), panel)
assert(panel:find('1001 button "Update"', 1, true), panel)
assert(panel:find('1070 checkbox "Follow Surface Animation" = off', 1, true), panel)
assert(panel:find('1071 checkbox "Only in Render" = off', 1, true), panel)
assert(panel:find('rollup "About" rolled up', 1, true), panel)
assert(panel:find('1104 static "Cardels Surface 2.4"', 1, true), panel)
host.setControl(1070, true)
assert(surf.surfanim == true)
host.setControl(1070, false)
-- "Update" analyses the terrain as it is now (frame 0, bumps back at 40).
host.press(1001)
near(pivots(node)[1][3], heights[1], 1e-3, "after Update")
host.edit(nil)

-- The whole scene renders with the cardels seated.
local png = os.tmpname() .. ".png"
cam.fov = 60
local r = host.render{camera = cam, width = 64, height = 48, out = png, progress = false}
assert(r.width == 64 and r.height == 48)
os.remove(png)
assert(host.status().assertions == 0, "no internal errors")
print("surf.lua: ok")
