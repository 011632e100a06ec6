-- Umbrex from a script: picked as a light's shadow type by name, its
-- parameters through the light's shadow reference, its rollout in the
-- light's panel, kept in scene files; the maps a render leaves
-- (host.shadowMap, shadowMaps = DIR) and a cancelled render.
-- arg[1]: a folder for what it writes.
local out = assert(arg[1], "usage: shadow_type.lua OUTDIR")

local ground = host.create("Plane"); ground.width, ground.length = 400, 400
local stand = host.create("Cardels"); stand.name = "Stand"
for i = 0, 39 do stand.object.subcardels.create({-195 + i * 10, 0, 0}, 8, 30, 1) end
local cam = host.create("Target Camera"); cam.name = "Cam"
cam.position = {0, -300, 250}; cam.target.position = {0, 40, 0}
local sun = host.create("Directional Light"); sun.name = "Sun"
sun.position = {0, -200, 200}; sun.rotation = {45, 0, 0}
sun.hotspot, sun.falloff = 290, 300
sun.shadows = true

-- Picked by name; a new one holds the defaults.
sun.shadowType = "Umbrex"
assert(sun.shadowType == "Umbrex")
local u = sun.shadow
assert(u.className == "Umbrex" and u.superClassID == 0x10D0)
assert(u.typemap == 1 and u.size == 512 and u.bias == 1 and u.sample == 4 and u.absolute == true)
assert(u.disablecache == false and u.disablexc == false and u.map == nil)
u.size = 1024
u.typemap = 2
local bitmap = host.new("Bitmap")
u.map = bitmap
assert(sun.shadow.size == 1024 and sun.shadow.typemap == 2 and sun.shadow.map == bitmap)
-- One made with host.new serves as well.
local other = host.new("Umbrex")
assert(other.className == "Umbrex" and other.size == 512)

-- The rollout in the light's panel, titled with the version; it follows the
-- shadow type the light holds.
host.edit(sun)
local p = host.panel()
assert(p:find('rollup "Parameters" open', 1, true), p)
assert(p:find('1009 static "Umbrex 2.4"', 1, true), p)
assert(p:find('1002 radio "Custom" = on', 1, true), p)
assert(p:find('1491/1497 spinner "Size" = 1024', 1, true), p)
host.setControl(1491, 2048)
assert(sun.shadow.size == 2048)
sun.shadow.size = 1024
assert(host.panel():find('1491/1497 spinner "Size" = 1024', 1, true), host.panel())
sun.shadowType = "Shadow Map"
assert(not host.panel():find("Umbrex 2.4", 1, true), host.panel())
sun.shadowType = "Umbrex"
assert(host.panel():find('1009 static "Umbrex 2.4"', 1, true), host.panel())
host.edit(nil)
-- The new type holds the defaults (the old one and its map are gone).
assert(sun.shadow.size == 512 and sun.shadow.map == nil)
sun.shadow.size = 1024
sun.shadow.typemap = 2
sun.shadow.map = host.new("Bitmap")

-- Kept in a scene file with its references.
local file = out .. "/umbrex.cdls"
host.save(file)
host.reset()
host.load(file)
sun = host.getNode("Sun")
stand = host.getNode("Stand")
assert(sun.shadowType == "Umbrex")
assert(sun.shadow.size == 1024 and sun.shadow.typemap == 2 and sun.shadow.map ~= nil, "after loading")
sun.shadow.typemap = 0

-- A render leaves the light's map and its words, and writes them when asked.
assert(host.shadowMap(sun) == nil)
local r = host.render{camera = "Cam", width = 64, height = 48, progress = false, shadowMaps = out}
assert(r.shadowSeconds >= 0 and r.shadowSeconds <= r.setupSeconds)
local m = assert(host.shadowMap(sun))
assert(m.size == 1024 and #m.depth == 4 * 1024 * 1024 and #m.owner == 4 * 1024 * 1024)
assert(#m.lightToWorld == 4 and #m.worldToLight == 4 and #m.worldToLight[4] == 3)
local drawn, owned = 0, 0
for i = 0, 1024 * 1024 - 1, 7 do
  local d = string.unpack("<f", m.depth, 4 * i + 1)
  local w = string.unpack("<I4", m.owner, 4 * i + 1)
  if d < 2147483648 then drawn = drawn + 1 end
  if w ~= 0 then owned = owned + 1; assert(d < 2147483648) end
end
assert(owned > 0 and drawn > owned, drawn .. " " .. owned)
for _, name in ipairs({"Sun.exr", "Sun.png", "Sun_owner.png"}) do
  local f = assert(io.open(out .. "/" .. name, "rb"), name)
  f:close()
end
assert(host.pixel(out .. "/Sun.png", 0, 0)[1] == 0)  -- nothing drawn in the map's corner

-- A render cancelled while the cards are drawn: every node casts again.
host.cancelProgress(1)
local ok, err = pcall(host.render, {camera = "Cam", width = 16, height = 16, progress = false})
assert(not ok and err:find("cancelled while drawing the shadows", 1, true), tostring(err))
assert(stand.castShadows and host.getNode("Plane01").castShadows)
host.cancelProgress()
assert(pcall(host.render, {camera = "Cam", width = 16, height = 16, progress = false}))

-- A light without shadows keeps no map.
local lamp = host.create("Omni Light")
host.render{camera = "Cam", width = 16, height = 16, progress = false}
assert(host.shadowMap(lamp) == nil)
print("umbrex shadow type: ok")
