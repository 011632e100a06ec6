-- A stand of 1600 cardels that the Look modifier turns towards a camera,
-- limits to the camera's view and gives shadow parts towards a sun. Prints
-- how many cardels the camera keeps; with a folder argument it also renders
-- the camera's view into look.png there.
--
--   ./build/bin/cardelhost run examples/cardels_look.lua [OUTDIR]

local stand = host.create("Cardels")
local sub = stand.object.subcardels
local rows, cols, step = 40, 40, 25
for row = 0, rows - 1 do
  for col = 0, cols - 1 do
    sub.create({(col - cols / 2) * step, row * step, 0}, 20, 30, 1)
  end
end
sub.update()

-- A camera at the near edge of the stand, looking down along it.
local cam = host.create("Target Camera")
cam.position = {0, -150, 120}
cam.target.position = {0, 400, 0}
cam.fov = 50

local sun = host.create("Directional Light")
sun.position = {-500, 0, 500}
sun.rotation = {0, -45, 0}

local look = host.new("Cardels Look")
look.camera = cam
look.camlimit = true   -- drop what the camera cannot see
look.camfar = 800      -- and what lies beyond 800 units
look.camwidth = 10     -- with a margin of 10 percent at the sides
look.light = sun
stand:addModifier(look)

local perCardel = 12   -- one plane, no tessellation
local kept = #host.mesh(stand).verts // perCardel
print(string.format("cardels        %d", sub.count()))
print(string.format("in view        %d (within 800 units and a %d degree view)", kept, cam.fov))
assert(kept > 0 and kept < sub.count())

if arg[1] then
  local file = arg[1] .. "/look.png"
  host.render{camera = cam, width = 320, height = 240, background = {0.6, 0.75, 0.95}, out = file}
  print("rendered       " .. file)
end
