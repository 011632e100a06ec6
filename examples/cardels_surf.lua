-- A stand of cardels seated on a bumpy terrain by the Surf modifier, then
-- rendered. The picture goes to the file named by the first argument
-- (cardels_surf.png unless told).
--
--   ./build/bin/cardelhost run examples/cardels_surf.lua [OUT.png]

local out = arg[1] or "cardels_surf.png"

local terrain = host.create("Terrain")
terrain.width, terrain.length, terrain.segments = 1200, 1200, 64
terrain.bump, terrain.seed = 120, 3
local grass = host.new("Standard")
grass.diffuse = {0.35, 0.55, 0.25}
terrain.material = grass

-- 24 rows of 24 cardels over the terrain, a little off the grid, all at
-- height 0: the modifier lifts or lowers each one onto the ground.
local node = host.create("Cardels")
local sub = node.object.subcardels
for row = 0, 23 do
  for col = 0, 23 do
    local k = row * 24 + col
    sub.create({-552 + col * 48 + (k * 7919 % 17), -552 + row * 48 + (k * 104729 % 13), 0}, 22, 44, 1)
  end
end
node.object.cardels = 1  -- two crossed planes per cardel
node.object.rotate_apply = true
sub.update()
local bark = host.new("Standard")
bark.diffuse = {0.12, 0.3, 0.1}
node.material = bark

local surf = host.new("Cardels Surf")
surf.surface = terrain
node:addModifier(surf)

-- How high the pivots ended: the lowest and highest cardel.
local mesh = host.mesh(node)
local perCardel = #mesh.verts // sub.count()
local lo, hi = math.huge, -math.huge
for k = 0, sub.count() - 1 do
  local z = mesh.verts[k * perCardel + 1][3]
  lo, hi = math.min(lo, z), math.max(hi, z)
end
print(string.format("cardels        %d seated on %s", sub.count(), surf.surface.name))
print(string.format("pivot heights  %.1f .. %.1f", lo, hi))

local sun = host.create("Directional Light")
sun.position = {300, -400, 900}
sun.rotation = {25, 15, 0}
sun.hotspot, sun.falloff = 1500, 1600
local cam = host.create("Free Camera")
cam.position = {0, -1100, 600}
cam.rotation = {62, 0, 0}
cam.fov = 55
local r = host.render{camera = cam, width = 480, height = 320, out = out, progress = false,
                      background = {0.6, 0.75, 0.95}}
print(string.format("rendered       %dx%d to %s in %.2f s", r.width, r.height, out, r.setupSeconds + r.traceSeconds))
