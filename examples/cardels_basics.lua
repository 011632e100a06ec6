-- A stand of 3000 cardels made through the Cardels object's scripting
-- interface, with random rotation, scale, material and tint, and a short
-- summary of the mesh the object builds.
--
--   ./build/bin/cardelhost run examples/cardels_basics.lua

local node = host.create("Cardels")
local trees = node.object
local sub = trees.subcardels

-- 60 rows of 50 cardels, every other row shifted by half a step, each
-- pushed a little off the grid so that the stand does not look planted.
local rows, cols, step = 60, 50, 40
for row = 0, rows - 1 do
  for col = 0, cols - 1 do
    local k = row * cols + col
    local x = col * step + (row % 2) * step / 2 + (k * 7919 % 13) - 6
    local y = row * step * 0.87 + (k * 104729 % 11) - 5
    sub.create({x, y, 0}, 20, 30, 1)
  end
end

trees.cardels = 1            -- two crossed planes per cardel
trees.rotate_apply = true    -- any turn, 0 to 359 degrees
trees.scale_apply = true
trees.scalexmin, trees.scalexmax = 70, 130
trees.scalezmin, trees.scalezmax = 80, 160
trees.material_apply = true  -- material IDs 1 to 4 at random
trees.matn1, trees.matn2 = 1, 4
trees.tintmin, trees.tintmax = 20, 60
trees.tintcolor1 = {0.95, 1.0, 0.6}
trees.tintcolor2 = {0.55, 0.8, 0.35}
sub.update()                 -- one build for all 3000

local mesh = host.mesh(node)
local visible, hidden, perMaterial = 0, 0, {}
for _, f in ipairs(mesh.faces) do
  if f.hidden then
    hidden = hidden + 1
  else
    visible = visible + 1
    perMaterial[f.mat + 1] = (perMaterial[f.mat + 1] or 0) + 1
  end
end
local lo, hi = {math.huge, math.huge, math.huge}, {-math.huge, -math.huge, -math.huge}
for _, v in ipairs(mesh.verts) do
  for i = 1, 3 do
    lo[i] = math.min(lo[i], v[i])
    hi[i] = math.max(hi[i], v[i])
  end
end

local count = sub.count()
print(string.format("cardels        %d (two crossed planes each)", count))
print(string.format("vertices       %d", #mesh.verts))
print(string.format("faces          %d: %d visible, %d hidden shadow parts", #mesh.faces, visible, hidden))
local ids = {}
for id = 1, 4 do ids[#ids + 1] = string.format("%d: %d cardels", id, (perMaterial[id] or 0) // 4) end
print("material IDs   " .. table.concat(ids, ", "))
print(string.format("extent         x %.1f .. %.1f, y %.1f .. %.1f, height up to %.1f", lo[1], hi[1], lo[2], hi[2], hi[3]))
print(string.format("first cardel   at (%g, %g, %g), %g x %g, stored angle %g degrees", sub.getPosition(0)[1],
                    sub.getPosition(0)[2], sub.getPosition(0)[3], sub.getWidth(0), sub.getHeight(0), sub.getRotation(0)))

assert(count == rows * cols)
assert(#mesh.faces == count * (2 * 3 + 2) and visible == count * 4)
