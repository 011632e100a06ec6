-- Second half of the scene round trip, in a new process: the loaded object
-- holds the very bytes the saved one held and shows the same mesh.
local dir = assert(arg[1], "usage: persist_load.lua DIR")
local common = dofile(arg[0]:match("(.*/)") .. "persist_common.lua")

host.load(common.path(dir, "scene.cdls"))
local a = host.getNode("Cardels01")
local o = a.object
local stored = common.read(common.path(dir, "store.bin"))
assert(host.objectData(o) == stored, "the loaded store differs from the saved one")
local records = common.records(stored)
assert(#records == 41, #records)
assert(common.selected(records[1]) == 1 and common.selected(records[2]) == 0, "selection flags")
assert(o.subcardels.count() == 41)
assert(o.cardels == 1 and o.tesselate == 2 and o.matn2 == 3 and o.tintcolor1[2] == 0.5)

assert(common.meshText(host.mesh(a)) == common.read(common.path(dir, "mesh.txt")), "the loaded mesh differs")
assert(host.objectData(o) == stored, "building again derives the same fields")

-- The object without records loads empty and evaluates to one default cardel.
local b = host.getNode("Cardels02")
assert(host.objectData(b) == "" and b.object.subcardels.count() == 0)
local m = host.mesh(b)
assert(#m.verts == 12 and b.object.subcardels.count() == 1)
local r = common.records(host.objectData(b))
assert(#r == 1 and common.selected(r[1]) == 1)
print("loaded " .. o.subcardels.count() .. " cardels: same store, same mesh")
