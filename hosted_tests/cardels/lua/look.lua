-- The Look modifier from a script: made by class name, the camera picked as
-- a parameter, its command panel, and renders of a stand it limits to the
-- camera's view. arg[1]: a folder for the rendered pictures.
local out = assert(arg[1], "usage: look.lua OUTDIR")

-- Eleven cardels in a row 400 ahead of the camera, 100 apart.
local stand = host.create("Cardels")
local s = stand.object.subcardels
for i = -5, 5 do s.create({i * 100, 200, 0}, 40, 30, 1) end
s.update()

local cam = host.create("Target Camera")
cam.position = {0, -200, 15}
cam.target.position = {0, 200, 15}
cam.fov = 60

local look = host.new("Cardels Look")
assert(look.className == "Cardels Look")
assert(look.camera == nil and look.camlimit == false and look.camwidth == 0 and look.camfar == 100000)
assert(look.camauto == false and look.camonlyrend == false and look.cambho == 0)
assert(look.vshadow == true and look.hshadow == true and look.hsoffset == 5 and look.hsscale == 80)
assert(look.light == nil and look.hscardels == true)
look.camera = cam
look.camlimit = true
look.camfar = 1000
stand:addModifier(look)
assert(look.camera.name == cam.name)

-- 400 ahead a 60 degree view reaches tan(30) * 400 = 231 to either side.
local m = host.mesh(stand)
assert(#m.verts == 5 * 12, "five cardels in view, got " .. #m.verts // 12)

-- The panel: About first and rolled up, with the version.
host.edit(stand, look)
local p = host.panel()
local about, params, shadows = p:find('rollup "About" rolled up', 1, true), p:find('rollup "Parameters" open', 1, true),
  p:find('rollup "Shadows" rolled up', 1, true)
assert(about and params and shadows and about < params and params < shadows, p)
assert(p:find('1106 static "Cardels Look 2.4"', 1, true), p)
assert(p:find('1011 checkbox "Limit to visibility" = on\n', 1, true), p)

-- A picked node that is no camera: the camera area's controls go grey,
-- Back Offset stays, and nothing is culled any more.
local post = host.create("Plane")
post.position = {0, 1000, 0}
host.setControl(1008, post)
assert(look.camera.name == post.name)
p = host.panel()
for _, line in ipairs({'1011 checkbox "Limit to visibility" = on (disabled)', '1016/1017 spinner "Expand" = 0 (disabled)',
                       '1014/1015 spinner "Far clipping plane" = 1000 (disabled)', '1024/1025 spinner "Back Offset" = 0\n'}) do
  assert(p:find(line, 1, true), line .. "\n" .. p)
end
assert(#host.mesh(stand).verts == 11 * 12, "a node that is no camera never culls")
host.setControl(1008, cam)
assert(host.panel():find('1011 checkbox "Limit to visibility" = on\n', 1, true))

-- The light button takes lights only.
host.rollup("Shadows", true)
assert(not pcall(host.setControl, 1092, post), "a plane is no light")
local sun = host.create("Directional Light")
sun.position = {-300, 0, 300}
sun.rotation = {0, -45, 0}
host.setControl(1092, sun)
assert(look.light.name == sun.name)
host.edit(nil)

-- A render through the camera sees the middle cardel.
local file = out .. "/look_limited.png"
local r = host.render{camera = cam, width = 64, height = 48, background = {0, 0, 1}, out = file}
assert(r.width == 64 and r.height == 48)
local c = host.pixel(file, 32, 24)
assert(not (c[1] == 0 and c[2] == 0 and c[3] == 255), "the middle cardel is in the picture")
assert(#host.status().errors == 0 and host.status().assertions == 0)

-- Following the active view only when rendering: the view's camera is taken
-- when the render begins, and the stand turns to it.
local side = host.create("Free Camera")
side.position = {600, 200, 15}
side.rotation = {90, 0, 90}
look.camauto = true
look.camonlyrend = true
host.activeCamera = side
assert(look.camera.name == cam.name, "not before rendering")
host.render{camera = side, width = 32, height = 24, out = out .. "/look_side.png"}
assert(look.camera.name == side.name, "taken when the render began")

-- A scene file keeps the modifier with its picked nodes and values, and the
-- loaded stand is culled as before.
local before = #host.mesh(stand).verts
local name, camName, sunName = stand.name, side.name, sun.name
host.save(out .. "/look.cdls")
host.load(out .. "/look.cdls")
local loaded = host.getNode(name)
local l = loaded.modifiers[1]
assert(l.className == "Cardels Look" and l.camera.name == camName and l.light.name == sunName)
assert(l.camlimit == true and l.camfar == 1000 and l.camauto == true and l.camonlyrend == true)
assert(#host.mesh(loaded).verts == before, "the loaded stand is culled as the saved one")
