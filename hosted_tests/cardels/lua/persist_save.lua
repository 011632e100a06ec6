-- First half of the scene round trip: build two Cardels objects, keep what
-- they hold and show, and save the scene. persist_load.lua checks them in
-- a new process.
local dir = assert(arg[1], "usage: persist_save.lua DIR")
local common = dofile(arg[0]:match("(.*/)") .. "persist_common.lua")

local a = host.create("Cardels")
local o = a.object
local s = o.subcardels
host.mesh(a)  -- the empty object gets its selected default cardel
for i = 1, 40 do
  s.create({(i * 37) % 500, (i * 53) % 300, i % 3}, 15 + i % 5, 25 + i % 7, 1 + i % 3)
end
s.setRotation(3, 45)
s.setSeed(5, 4242)
o.cardels = 1
o.tesselate = 2
o.pvoffset = 30
o.rotate_apply = true
o.scale_apply = true
o.scalexmin = 60
o.scalexmax = 140
o.material_apply = true
o.matn2 = 3
o.tintmin = 10
o.tintmax = 90
o.tintcolor1 = {1, 0.5, 0.25}
o.mirror = true
s.update()
local mesh = common.meshText(host.mesh(a))

-- A second object whose cardels are all deleted before the save: the file
-- holds no record for it.
local b = host.create("Cardels")
b.object.subcardels.create({1, 2, 3}, 5, 5, 1)
b.object.subcardels.delete(0)

common.write(common.path(dir, "store.bin"), host.objectData(o))
common.write(common.path(dir, "mesh.txt"), mesh)
host.save(common.path(dir, "scene.cdls"))
assert(host.objectData(b) == "")
print("saved " .. s.count() .. " cardels")
