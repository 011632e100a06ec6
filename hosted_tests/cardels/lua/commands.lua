-- The Cardels object's rollouts as a user works them: the selection
-- spinners and their shared defaults, the enabling rules, "Create Cardels",
-- the store commands with their confirmations and the convert buttons.
-- Everything goes through the panel, the views and the message boxes.
local CREATE_CARDELS, CONVERT_SINGLE, CONVERT_MULTIPLE = 1014, 1076, 1077
local ATTACH_SINGLE, ATTACH_MULTIPLE, AUTOSIZE_STORE = 1015, 1078, 1079
local WIDTH, HEIGHT, MATID = 1497, 1496, 1026
local STORE_VALUES, RESEED_ALL = 1073, 1074
local SELECT_OBJECTS, PATH_APPLY = 1020, 1102
local GENERAL, RANDOMNESS, TOOLS = "Cardels Creation", "Randomness", "Creation Tools"

local function near(a, b, eps, what)
  assert(math.abs(a - b) <= (eps or 1e-4), (what or "value") .. ": " .. tostring(a) .. " is not " .. tostring(b))
end
local function nearPoint(p, q, eps, what)
  for i = 1, 3 do near(p[i], q[i], eps, (what or "point") .. "[" .. i .. "]") end
end
-- A control's line of the panel, e.g. `1497 spinner "Width" = 25 (disabled)`.
local function control(id, rollup)
  local panel = host.panel()
  if rollup then panel = assert(panel:match('rollup "' .. rollup .. '"[^\n]*\n(.-)\nrollup'), rollup) end
  return assert(panel:match("\n%s*[%d/]*" .. id .. " [^\n]*") or panel:match("^%s*[%d/]*" .. id .. " [^\n]*"),
    "no control " .. id)
end
local function enabled(id, rollup) return not control(id, rollup):find("(disabled)", 1, true) end
local function spinnerText(id) return control(id):match("= (%S+)") end
-- Clicks a foot point (world) in the Top view; keys as host.click takes them.
local function clickAt(p, keys)
  local x, y = host.toScreen("Top", p)
  host.click("Top", math.floor(x + 0.5), math.floor(y + 0.5), keys)
end
local function selected()
  local list = {}
  for _, c in ipairs(host.subObjectCenters()) do list[#list + 1] = c.index end
  table.sort(list)
  return table.concat(list, ",")
end
local function lastMessage() local m = host.messages(); return m[#m] end
local function messageCount() return #host.messages() end

host.snap{on = false}

-- A row of three cardels, widths 20, 30 and 20.
local function row()
  host.reset()
  host.snap{on = false}
  local node = host.create("Cardels")
  local s = node.object.subcardels
  s.create({-60, 0, 0}, 20, 30, 1)
  s.create({0, 0, 0}, 30, 30, 1)
  s.create({60, 0, 0}, 20, 40, 2)
  s.update()
  host.edit(node)
  host.rollup(RANDOMNESS, true)
  return node, s
end

-- ---- Enabling at level 0, and with no node at all.
local node, s = row()
for _, id in ipairs{CREATE_CARDELS, WIDTH, HEIGHT, MATID, CONVERT_SINGLE, CONVERT_MULTIPLE} do
  assert(not enabled(id, GENERAL), "at the object level " .. id .. " is disabled")
end
assert(enabled(ATTACH_SINGLE) and enabled(ATTACH_MULTIPLE), "a placed object attaches")
assert(enabled(SELECT_OBJECTS, TOOLS) and enabled(PATH_APPLY, TOOLS), "a placed object has its tools")
local loose = host.new("Cardels")
host.edit(loose)
for _, c in ipairs{{ATTACH_SINGLE}, {ATTACH_MULTIPLE}, {SELECT_OBJECTS, TOOLS}, {PATH_APPLY, TOOLS}} do
  assert(not enabled(c[1], c[2]), "an object without a node: " .. c[1] .. " is disabled")
end
host.edit(node)

-- The two check buttons light up in the host's active-command colour; the
-- selection spinners keep to their limits.
for _, id in ipairs{CREATE_CARDELS, ATTACH_SINGLE} do
  local h = host.control(id, GENERAL).highlight
  assert(h and h[1] == 128 and h[2] == 255 and h[3] == 128, id .. ": the active-command highlight")
end
local limits = {[WIDTH] = {0, 2147483648}, [HEIGHT] = {0, 2147483648}, [MATID] = {1, 9999}}
for id, lim in pairs(limits) do
  local ctl = host.control(id, GENERAL)
  assert(ctl.min == lim[1] and ctl.max == lim[2], id .. " limits " .. tostring(ctl.min) .. ".." .. tostring(ctl.max))
end

-- ---- The selection spinners.
host.subObjectLevel(1)
host.commandMode("select")
assert(enabled(CREATE_CARDELS) and enabled(WIDTH) and enabled(MATID))
-- Nothing selected: every spinner indeterminate, and typing changes no cardel.
assert(selected() == "")
for _, id in ipairs{WIDTH, HEIGHT, MATID} do assert(spinnerText(id) == "---", id .. " shows " .. spinnerText(id)) end
assert(not enabled(CONVERT_SINGLE, GENERAL) and not enabled(CONVERT_MULTIPLE, GENERAL), "nothing selected, nothing to convert")
host.setControl(WIDTH, 44)
for i = 0, 2 do assert(s.getWidth(i) ~= 44, "no cardel takes a value with nothing selected") end

-- Two cardels of widths 20 and 30: the width is indeterminate, the height
-- common; typing 25 sets both and the width of the next new cardel.
clickAt({-60, 0, 0})
clickAt({0, 0, 0}, {ctrl = true})
assert(selected() == "0,1", selected())
assert(spinnerText(WIDTH) == "---" and tonumber(spinnerText(HEIGHT)) == 30 and tonumber(spinnerText(MATID)) == 1)
assert(enabled(CONVERT_SINGLE, GENERAL) and enabled(CONVERT_MULTIPLE, GENERAL))
host.setControl(WIDTH, 25)
assert(s.getWidth(0) == 25 and s.getWidth(1) == 25 and s.getWidth(2) == 20, "both selected take 25")
assert(s.getHeight(0) == 30 and s.getHeight(1) == 30 and s.getHeight(2) == 40, "heights stay")
host.undo()
assert(s.getWidth(0) == 20 and s.getWidth(1) == 30, "the spinner change is one undo step")
host.redo()
assert(s.getWidth(0) == 25)
-- In the object's own creation mode the new cardel takes 25 ...
host.press(CREATE_CARDELS)
clickAt({0, 80, 0})
assert(s.count() == 4 and s.getWidth(3) == 25, "the next cardel of this object is 25 wide")
-- ... and so does the first cardel of another object made from the creation panel.
host.commandMode("select")
host.subObjectLevel(0)
host.createMode("Cardels")
local x, y = host.toScreen("Top", {100, 100, 0})
host.click("Top", math.floor(x), math.floor(y))
local other = host.nodes()[#host.nodes()]
assert(other ~= node and other.object.subcardels.getWidth(0) == 25, "another object's next cardel is 25 wide")

-- ---- "Create Cardels" pressed twice: back to the move mode, button released.
host.commandMode("select")
host.edit(node)
host.subObjectLevel(1)
host.press(CREATE_CARDELS)
assert(host.commandMode() == "other" and control(CREATE_CARDELS):find("= on"), "the creation mode is on")
host.press(CREATE_CARDELS)
assert(host.commandMode() == "move", "pressed again: the move mode")
assert(control(CREATE_CARDELS):find("= off"), "and the button released")

-- ---- Store Values: No changes nothing; Yes stores what the viewport shows
-- and switches the random options off, so the mesh stays as it was.
node, s = row()
local o = node.object
o.rotate_apply, o.scale_apply, o.material_apply = true, true, true
o.scalexmin, o.scalexmax, o.matn1, o.matn2 = 50, 150, 2, 5
local shown = host.mesh(node)
local before = {}
for i = 0, 2 do before[i] = {w = s.getWidth(i), r = s.getRotation(i), m = s.getMatID(i)} end
local asked = messageCount()
host.answer("No")
host.press(STORE_VALUES, RANDOMNESS)
local m = lastMessage()
assert(messageCount() == asked + 1, "one confirmation")
assert(m.text == "The cardels properties will be replaced with\nthe actual random values. Are you sure ?", m.text)
assert(m.caption == "Warning!" and m.answer == "No", m.caption)
assert(m.buttons:lower():find("yes") and m.icon:lower():find("warn"), m.buttons .. " " .. m.icon)
for i = 0, 2 do
  assert(s.getWidth(i) == before[i].w and s.getMatID(i) == before[i].m, "No changes nothing")
end
assert(o.rotate_apply and o.scale_apply and o.material_apply)
host.answer("Yes")
host.press(STORE_VALUES, RANDOMNESS)
assert(not o.rotate_apply and not o.scale_apply and not o.material_apply, "the random options are off")
local stored = host.mesh(node)
for k = 1, #shown.verts do nearPoint(stored.verts[k], shown.verts[k], 1e-3, "vertex " .. k) end
for k = 1, #shown.faces do assert(stored.faces[k].mat == shown.faces[k].mat, "face material " .. k) end
local changed = false
for i = 0, 2 do changed = changed or s.getWidth(i) ~= before[i].w or s.getMatID(i) ~= before[i].m end
assert(changed, "the stored values are the random ones")

-- ---- Store (autosize): the material's size becomes the stored one.
node, s = row()
o = node.object
local cm = host.new("Cardels Material")
cm.width, cm.height = 14, 21
o.automat = cm
o.autosize = true
o.autoscale = 200
host.answer("No")
host.press(AUTOSIZE_STORE, GENERAL)
m = lastMessage()
assert(m.text == "The size of cardels will be replaced with\nthe actual autosize values. Are you sure ?", m.text)
assert(m.caption == "Warning!")
assert(o.autosize and s.getWidth(0) == 20, "No changes nothing")
host.answer("Yes")
host.press(AUTOSIZE_STORE, GENERAL)
assert(not o.autosize, "autosize is off")
-- Material ID 1 is the one the material sizes; the cardel of ID 2 keeps its own.
assert(s.getWidth(0) == 28 and s.getHeight(0) == 42 and s.getWidth(1) == 28, "28 x 42 stored")
assert(s.getWidth(2) == 20 and s.getHeight(2) == 40, "a cardel the material does not size keeps its size")

-- ---- Re-Seed All: No keeps the seeds, Yes gives every cardel a new one
-- and the viewport follows.
node, s = row()
o = node.object
o.rotate_apply = true
local seeds = {}
for i = 0, 2 do seeds[i] = s.getSeed(i) end
host.answer("No")
host.press(RESEED_ALL, RANDOMNESS)
assert(lastMessage().text == "Do you like to Re-Seed all cardels ?" and lastMessage().caption == "Warning!")
for i = 0, 2 do assert(s.getSeed(i) == seeds[i], "No keeps the seeds") end
local turned = host.mesh(node)
host.answer("Yes")
host.press(RESEED_ALL, RANDOMNESS)
local different = 0
for i = 0, 2 do if s.getSeed(i) ~= seeds[i] then different = different + 1 end end
assert(different == 3, "every cardel has a new seed")
local reseeded = host.mesh(node)
local moved = false
for k = 1, #turned.verts do
  moved = moved or math.abs(turned.verts[k][1] - reseeded.verts[k][1]) > 1e-3
end
assert(moved, "the new seeds turn the cardels otherwise")

-- ---- Convert selection.
-- "Multiple" on two of three cardels: two nodes from "Plane", each with one
-- cardel at its own origin, standing where the cardel stood.
node, s = row()
o = node.object
node.position = {5, 10, 0}
local mtl = host.new("Standard")
node.material = mtl
o.tesselate, o.rotate_apply, o.spacing = 3, true, 33
local shared = host.new("Cardels Material")
o.automat = shared
host.subObjectLevel(1)
host.commandMode("select")
clickAt({-55, 10, 0})
clickAt({65, 10, 0}, {ctrl = true})
assert(selected() == "0,2", selected())
local nodesBefore = #host.nodes()
host.press(CONVERT_MULTIPLE, GENERAL)
assert(#host.nodes() == nodesBefore + 2, "two new nodes")
assert(s.count() == 1 and s.getWidth(0) == 30, "the edited object keeps the unselected cardel")
local made = {host.getNode("Plane"), host.getNode("Plane01")}
local wants = {{-55, 10, 0}, {65, 10, 0}}
for k, n in ipairs(made) do
  local c = n.object.subcardels
  assert(c.count() == 1, "one cardel each")
  nearPoint(c.getPosition(0), {0, 0, 0}, 1e-5, "at its own origin")
  nearPoint(n.position, wants[k], 1e-4, "where the cardel stood")
  assert(n.material == mtl, "the edited node's material")
  assert(n.object.tesselate == 3 and n.object.rotate_apply == true, "general and randomness values copied")
  assert(n.object.spacing == 10, "the tools' values are not copied")
  assert(n.object.automat == shared, "the autosize material is shared")
end
host.undo()
assert(s.count() == 3 and #host.nodes() == nodesBefore, "one undo takes it all back")

-- "Single": one object with every selected cardel, placed as the edited node.
host.press(CONVERT_SINGLE, GENERAL)
assert(#host.nodes() == nodesBefore + 1)
local single = host.getNode("Plane")
local c = single.object.subcardels
assert(c.count() == 2 and s.count() == 1)
nearPoint(c.getPosition(0), {-60, 0, 0}, 1e-5)
nearPoint(c.getPosition(1), {60, 0, 0}, 1e-5)
nearPoint(single.position, {5, 10, 0}, 1e-5)
assert(c.getHeight(1) == 40 and c.getMatID(1) == 2, "whole records")

-- The 51-cardel confirmation, with one cardel selected; No cancels.
node, s = row()
for i = 1, 48 do s.create({i * 3, 200, 0}, 20, 30, 1) end
s.update()
assert(s.count() == 51)
host.subObjectLevel(1)
host.commandMode("select")
clickAt({-60, 0, 0})
assert(selected() == "0")
nodesBefore = #host.nodes()
asked = messageCount()
host.answer("No")
host.press(CONVERT_MULTIPLE, GENERAL)
m = lastMessage()
assert(messageCount() == asked + 1)
assert(m.text == "Will be created a lot of Cardels objects\n               Are you sure ?", m.text)
assert(m.caption == "Warning!" and m.buttons:lower():find("yes"))
assert(#host.nodes() == nodesBefore and s.count() == 51, "No cancels")
host.answer("Yes")
host.press(CONVERT_MULTIPLE, GENERAL)
assert(#host.nodes() == nodesBefore + 1 and s.count() == 50)
-- Fifty cardels: no question.
clickAt({0, 0, 0})
asked = messageCount()
host.press(CONVERT_MULTIPLE, GENERAL)
assert(messageCount() == asked, "fifty cardels convert without asking")
print("commands: ok")
