-- The Cardels object from a script: created by class name, parameters by
-- internal name, cardels through obj.subcardels, the mesh through host.mesh.
local function near(a, b, eps, what)
  assert(math.abs(a - b) <= (eps or 1e-5), (what or "value") .. ": " .. tostring(a) .. " is not " .. tostring(b))
end
local function samePoint(p, x, y, z) return p[1] == x and p[2] == y and p[3] == z end

local n = host.create("Cardels")
assert(n.name == "Cardels01", n.name)
local o = n.object
assert(o.className == "Cardels")

-- Every block by internal name, with its defaults.
assert(o.cardels == 0 and o.pvoffset == 50 and o.tesselate == 0 and o.autosize == false and o.autoscale == 100)
assert(o.automat == nil and o.path == nil and o.pathdist == 0 and o.spacing == 10)
assert(o.rotate_apply == false and o.rotmax == 359 and o.rotmin == 0 and o.scalexmax == 100 and o.scalelock == false)
assert(o.matn1 == 1 and o.matn2 == 2 and o.seed == 123456 and o.mattype == 0)
assert(o.matpid6 == 6 and o.matprob1 == 100 and o.matprob6 == 0)
assert(samePoint(o.tintcolor1, 1, 1, 1) and samePoint(o.tintcolor2, 1, 1, 1), "neutral tint colours")
assert(o.tintmin == 0 and o.tintmax == 0 and o.mirror == false)

local s = o.subcardels
assert(s.count() == 0)
local m = host.mesh(n)
assert(#m.verts == 12 and #m.faces == 6 and s.count() == 1, "an empty object evaluates to one default cardel")
assert(m.sel[1] and m.sel[6], "the default cardel is selected")

-- create: one more cardel, seen only after update.
s.create({10, 20, 0}, 40, 50, 3)
assert(s.count() == 2)
assert(samePoint(s.getPosition(1), 10, 20, 0))
assert(s.getWidth(1) == 40 and s.getHeight(1) == 50 and s.getMatID(1) == 3 and s.getRotation(1) == 0)
local seed = s.getSeed(1)
assert(seed >= 0 and seed <= 32767, seed)
assert(#host.mesh(n).verts == 12, "nothing changes before update")
s.update()
m = host.mesh(n)
assert(#m.verts == 24)
assert(m.faces[7].mat == 2 and not m.sel[7], "material ID 3 is face material 2; a created cardel is not selected")

-- Angles in degrees, stored with a quarter turn added.
s.setRotation(1, 0)
near(s.getRotation(1), 0)
s.setRotation(1, 90)
near(s.getRotation(1), 90, 1e-4)
s.rotate(1, 30)
s.rotate(1, 30)
near(s.getRotation(1), 30, 1e-4, "rotate sets, it does not add")
s.update()
m = host.mesh(n)
-- plane 1 runs along its width direction (sin a, cos a) with a = 30 + 90 degrees
local v0, v2 = m.verts[13], m.verts[15]
near((v2[1] - v0[1]) / 40, math.sin(math.rad(120)), 1e-5, "turned plane x")
near((v2[2] - v0[2]) / 40, math.cos(math.rad(120)), 1e-5, "turned plane y")

-- move is setPosition; both are absolute.
s.move(1, {1, 2, 3})
s.move(1, {1, 2, 3})
assert(samePoint(s.getPosition(1), 1, 2, 3))
s.setPosition(1, {4, 5, 6})
assert(samePoint(s.getPosition(1), 4, 5, 6))

s.edit(1, 11, 12, 4, 777)
assert(s.getWidth(1) == 11 and s.getHeight(1) == 12 and s.getMatID(1) == 4 and s.getSeed(1) == 777)
s.setWidth(1, 21); s.setHeight(1, 22); s.setMatID(1, 5); s.setSeed(1, 7)
assert(s.getWidth(1) == 21 and s.getHeight(1) == 22 and s.getMatID(1) == 5 and s.getSeed(1) == 7)

-- A new seed changes that cardel's random values at the next build, and only its.
o.rotate_apply = true
s.update()
local before = host.mesh(n)
s.setSeed(1, 8)
s.update()
local after = host.mesh(n)
for i = 1, 4 do assert(samePoint(after.verts[i], table.unpack(before.verts[i])), "cardel 0 keeps its turn") end
assert(not samePoint(after.verts[15], table.unpack(before.verts[15])), "cardel 1 turns anew")
o.rotate_apply = false

-- Out of range: getters answer their sentinels, setters change nothing.
local stored = host.objectData(o)
for _, i in ipairs({-1, s.count(), 99}) do
  assert(s.getPosition(i) == nil and s.getWidth(i) == -1 and s.getHeight(i) == -1 and s.getRotation(i) == -1)
  assert(s.getMatID(i) == -1 and s.getSeed(i) == -1)
  s.setPosition(i, {1, 1, 1}); s.move(i, {1, 1, 1}); s.setRotation(i, 5); s.rotate(i, 5)
  s.setWidth(i, 1); s.setHeight(i, 1); s.setMatID(i, 1); s.setSeed(i, 1); s.edit(i, 1, 1, 1, 1)
  s.delete(i)
end
assert(host.objectData(o) == stored, "out-of-range calls leave the store alone")

-- Delete every cardel: update builds nothing, the next evaluation brings back one default cardel.
while s.count() > 0 do s.delete(0) end
s.update()
assert(s.count() == 0)
m = host.mesh(n)
assert(#m.verts == 12 and s.count() == 1)
assert(samePoint(s.getPosition(0), 0, 0, 0) and s.getWidth(0) == 20 and s.getHeight(0) == 30 and s.getMatID(0) == 1)
print("subcardels: ok")
