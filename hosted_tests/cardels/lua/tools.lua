-- The Cardels object's creation tools as a user works them: a path picked
-- in the tools rollout and "Apply", objects chosen by name for "In Objects
-- Positions", other Cardels objects attached by clicks in a view and by
-- name, and the tint preview of the randomness rollout. arg[1]: a folder
-- for the pictures.
local out = assert(arg[1], "usage: tools.lua OUTDIR")
local PATH_PICK, EVENLY, IN_VERTICES, SPACING, APPLY, SELECT_OBJECTS = 1094, 1108, 1109, 1096, 1102, 1020
local ATTACH_SINGLE, ATTACH_MULTIPLE, CREATE_CARDELS = 1015, 1078, 1014
local GENERAL, RANDOMNESS, TOOLS = "Cardels Creation", "Randomness", "Creation Tools"
local TINT2, GRADIENT = 1028, 1092

local function near(a, b, eps, what)
  assert(math.abs(a - b) <= (eps or 1e-3), (what or "value") .. ": " .. tostring(a) .. " is not " .. tostring(b))
end
local function nearPoint(p, q, eps, what)
  for i = 1, 3 do near(p[i], q[i], eps, (what or "point") .. "[" .. i .. "]") end
end
local function control(id, rollup)
  local panel = assert(host.panel():match('rollup "' .. rollup .. '"[^\n]*\n(.-)\nrollup'), rollup)
  return assert(panel:match("\n%s*[%d/]*" .. id .. " [^\n]*") or panel:match("^%s*[%d/]*" .. id .. " [^\n]*"),
    "no control " .. id)
end
local function lastMessage() local m = host.messages(); return m[#m] end
local function positions(s)
  local list = {}
  for i = 0, s.count() - 1 do list[#list + 1] = s.getPosition(i) end
  return list
end
local function selectedCount()
  host.subObjectLevel(1)
  local n = #host.subObjectCenters()
  host.subObjectLevel(0)
  return n
end

-- A shape node of straight lines: each spline a list of points, `closed`
-- to close it; no interpolation steps, so its polylines are its knots.
local function lineShape(splines)
  local node = host.create("Line")
  host.splines(node, splines)
  node.object.steps = 0
  return node
end

-- The object the tools work on: a node moved by (100, 0, 0), four cardels
-- that every tool replaces.
local function stand()
  host.reset()
  host.snap{on = false}
  local node = host.create("Cardels")
  node.position = {100, 0, 0}
  local s = node.object.subcardels
  for i = 0, 3 do s.create({i * 10, -50, 0}, 20, 30, 1) end
  s.update()
  host.edit(node)
  host.rollup(TOOLS, true)
  return node, s
end

-- ---- Along a path, as a table of cases: the spline(s), the distribution,
-- the spacing, and the cardels expected in the object's space (its node
-- stands at x = 100), or the refusal.
local straight = {{0, 0, 0}, {100, 0, 0}}  -- 100 long, from x = 0
local function along(points, ys) -- expected points of a straight line at the given x values
  local list = {}
  for _, x in ipairs(points) do list[#list + 1] = {x - 100, ys or 0, 0} end
  return list
end
local cases = {
  {name = "100 long, spacing 10", splines = {{points = straight}}, dist = EVENLY, spacing = 10,
   want = along{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}},
  {name = "spacing 0.00005", splines = {{points = straight}}, dist = EVENLY, spacing = 0.00005,
   refused = "Distance between cardels is too low"},
  {name = "spacing 0, in vertex positions", splines = {{points = {{0, 0, 0}, {30, 0, 0}, {30, 40, 0}}}},
   dist = IN_VERTICES, spacing = 0, want = {{-100, 0, 0}, {-70, 0, 0}, {-70, 40, 0}}},
  {name = "two splines", dist = EVENLY, spacing = 25,
   splines = {{points = straight}, {points = {{0, 50, 0}, {50, 50, 0}}}},
   want = {{-100, 0, 0}, {-75, 0, 0}, {-50, 0, 0}, {-25, 0, 0}, {-100, 50, 0}, {-75, 50, 0}}},
  {name = "a closed square: its start once", dist = EVENLY, spacing = 20,
   splines = {{points = {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}}, closed = true}},
   want = {{-100, 0, 0}, {-80, 0, 0}, {-80, 20, 0}, {-100, 20, 0}}},
  {name = "a spacing longer than the path", splines = {{points = straight}}, dist = EVENLY, spacing = 500,
   want = {{-100, 0, 0}}},
  {name = "a path node turned and moved", splines = {{points = straight}}, dist = EVENLY, spacing = 50,
   place = {position = {10, 20, 0}, rotation = {0, 0, 90}}, want = {{-90, 20, 0}, {-90, 70, 0}}},
}
for _, case in ipairs(cases) do
  local node, s = stand()
  local before = positions(s)
  local path = lineShape(case.splines)
  if case.place then path.position, path.rotation = case.place.position, case.place.rotation end
  host.setControl(PATH_PICK, path, TOOLS)
  host.setControl(case.dist, true, TOOLS)
  host.setControl(SPACING, case.spacing, TOOLS)
  local asked = #host.messages()
  host.press(APPLY, TOOLS)
  if case.refused then
    local m = lastMessage()
    assert(#host.messages() == asked + 1 and m.text == case.refused, case.name .. ": " .. tostring(m and m.text))
    assert(m.caption == "Warning!" and m.icon:lower():find("error"), case.name .. ": " .. m.caption .. " " .. m.icon)
    local after = positions(s)
    assert(#after == #before, case.name .. ": nothing changed")
    for i = 1, #before do nearPoint(after[i], before[i], 0, case.name) end
  else
    assert(#host.messages() == asked, case.name .. ": no message")
    assert(s.count() == #case.want, case.name .. ": " .. s.count() .. " cardels, not " .. #case.want)
    for i, p in ipairs(case.want) do nearPoint(s.getPosition(i - 1), p, 1e-3, case.name .. " cardel " .. (i - 1)) end
    assert(selectedCount() == #case.want, case.name .. ": the new cardels are selected")
    -- One undo brings back the cardels the tool replaced.
    host.undo()
    local back = positions(s)
    assert(#back == #before, case.name .. ": undo")
    for i = 1, #before do nearPoint(back[i], before[i], 0, case.name .. " undo") end
  end
end

-- A circle: evenly spaced cardels all on its polyline, none twice on its
-- start; in vertex positions one on each point of its polyline.
local node, s = stand()
local circle = host.create("Circle")
circle.object.radius = 50
circle.position = {100, 0, 0}  -- centred on the object's origin
host.setControl(PATH_PICK, circle, TOOLS)
host.setControl(SPACING, 20, TOOLS)
host.press(APPLY, TOOLS)
local poly = host.polyShape(circle)
assert(#poly == 1 and poly[1].closed, "one closed polyline")
local pts, length = poly[1].points, 0
for k = 1, #pts do
  local a, b = pts[k], pts[k % #pts + 1]
  length = length + math.sqrt((b[1] - a[1]) ^ 2 + (b[2] - a[2]) ^ 2)
end
assert(s.count() == math.ceil(length / 20), s.count() .. " cardels on a circle " .. length .. " long")
for i = 0, s.count() - 1 do
  local p = s.getPosition(i)
  local r = math.sqrt(p[1] ^ 2 + p[2] ^ 2)
  assert(r <= 50 + 1e-3 and r >= 50 * math.cos(math.pi / #pts) - 1e-3, "on the circle's polyline: " .. r)
end
local first, last = s.getPosition(0), s.getPosition(s.count() - 1)
assert(math.abs(first[1] - last[1]) + math.abs(first[2] - last[2]) > 1, "the start once")
host.setControl(IN_VERTICES, true, TOOLS)
host.press(APPLY, TOOLS)
assert(s.count() == #pts, "one cardel a point of the polyline")
for k = 1, #pts do nearPoint(s.getPosition(k - 1), pts[k], 1e-3, "point " .. k) end

-- The path node deleted: the object forgets it.
circle:delete()
host.press(APPLY, TOOLS)
assert(lastMessage().text == "You must pick a path in the parameter's box")

-- No path picked: its refusal, and nothing changes.
node, s = stand()
host.press(APPLY, TOOLS)
assert(lastMessage().text == "You must pick a path in the parameter's box" and lastMessage().caption == "Warning!")
assert(s.count() == 4)

-- New cardels take the size the selection spinners last showed.
-- ---- In Objects Positions: three nodes chosen by name, whatever their sizes.
node, s = stand()
local marks = {}
local spots = {{-40, 30, 0}, {0, 80, 5}, {60, -20, 0}}
for i, p in ipairs(spots) do
  local box = host.create("Plane")
  box.object.width, box.object.length = i * 40, i * 10
  box.position = p
  box.scale = {i, i, i}
  marks[i] = box
end
host.answerByName{marks[2].name, marks[1].name, marks[3].name}
host.press(SELECT_OBJECTS, TOOLS)
local d = host.byNameDialogs()[#host.byNameDialogs()]
assert(d.title == "Create Cardels in Objects Positions" and d.button == "Create", d.title .. " / " .. d.button)
for _, name in ipairs(d.offered) do assert(name ~= node.name, "the object's own node is not offered") end
assert(s.count() == 3, "three cardels")
local order = {2, 1, 3}
for i, k in ipairs(order) do
  local p = spots[k]
  nearPoint(s.getPosition(i - 1), {p[1] - 100, p[2], p[3]}, 1e-3, "at the pivot of the chosen object " .. k)
end
assert(selectedCount() == 3)
for _, m in ipairs(marks) do assert(host.getNode(m.name), "the chosen objects stay") end
host.undo()
assert(s.count() == 4, "one undo step")
host.answerByName("Cancel")
host.press(SELECT_OBJECTS, TOOLS)
assert(s.count() == 4, "a cancelled choice changes nothing")

-- ---- Attach.
-- A stand to attach: its node scaled 200 % on x, turned and moved.
local function other(name)
  local n = host.create("Cardels")
  n.name = name
  local c = n.object.subcardels
  c.create({0, 0, 0}, 10, 20, 2)
  c.create({5, 0, 0}, 12, 24, 3)
  c.update()
  return n
end
node, s = stand()
local wide = other("Wide")
wide.position, wide.scale = {0, 50, 0}, {2, 1, 1}
local plane = host.create("Plane")
host.edit(node)
-- The pick mode: a click on the node in the Top view, the button pressed in while it lasts.
host.press(ATTACH_SINGLE, GENERAL)
assert(host.pickMode() and control(ATTACH_SINGLE, GENERAL):find("= on"), "the attach pick mode is on")
local x, y = host.toScreen("Top", {10, 50, 0})
local px, py = host.toScreen("Top", {0, 0, 0})
host.click("Top", math.floor(px + 0.5), math.floor(py + 0.5))  -- the plane: not a Cardels object
assert(s.count() == 4 and host.getNode(plane.name), "a click on another kind of object attaches nothing")
host.click("Top", math.floor(x + 0.5), math.floor(y + 0.5))
assert(s.count() == 6, "the two cardels of the clicked stand are attached")
assert(not host.getNode("Wide"), "the attached node leaves the scene")
near(s.getWidth(4), 20, 1e-4, "200 % on x doubles the width")
near(s.getWidth(5), 24, 1e-4)
near(s.getHeight(4), 20, 1e-4, "the height stays")
assert(s.getMatID(5) == 3)
nearPoint(s.getPosition(4), {-100, 50, 0}, 1e-3, "placed as it stood, in this object's space")
nearPoint(s.getPosition(5), {-90, 50, 0}, 1e-3, "its offset scaled with its node")
assert(host.pickMode(), "the mode stays for the next click")
host.rightClick("Top", math.floor(px + 0.5), math.floor(py + 0.5))
assert(not host.pickMode() and control(ATTACH_SINGLE, GENERAL):find("= off"), "a right click ends it")
host.undo()
assert(s.count() == 4 and host.getNode("Wide"), "one undo brings the stand and its node back")

-- By name: only Cardels objects other than this one are offered.
local second = other("Second")
second.position = {0, -80, 0}
host.answerByName{"Wide", "Second"}
host.press(ATTACH_MULTIPLE, GENERAL)
d = host.byNameDialogs()[#host.byNameDialogs()]
assert(d.title == "Attach List" and d.button == "Attach")
local offered = table.concat(d.offered, ",")
assert(not offered:find(node.name) and not offered:find(plane.name), "offered: " .. offered)
assert(s.count() == 8 and not host.getNode("Wide") and not host.getNode("Second"))
nearPoint(s.getPosition(6), {-100, -80, 0}, 1e-3)
host.undo()

-- Both nodes scaled: the sizes follow the ratio of the scales, the positions
-- land in the edited object's own space.
node.scale = {0.5, 1, 2}
host.answerByName{"Wide"}
host.press(ATTACH_MULTIPLE, GENERAL)
assert(s.count() == 6)
near(s.getWidth(4), 40, 1e-3, "width times 2 / 0.5")
near(s.getHeight(4), 10, 1e-3, "height times 1 / 2")
nearPoint(s.getPosition(4), {-200, 50, 0}, 1e-3)
nearPoint(s.getPosition(5), {-180, 50, 0}, 1e-3)
host.undo()
node.scale = {1, 1, 1}

-- The attach mode ends with "Create Cardels" and with the panel.
host.press(ATTACH_SINGLE, GENERAL)
host.subObjectLevel(1)
host.press(ATTACH_SINGLE, GENERAL)
assert(host.pickMode())
host.press(CREATE_CARDELS, GENERAL)
assert(not host.pickMode() and control(ATTACH_SINGLE, GENERAL):find("= off"), "Create Cardels ends the pick mode")
host.commandMode("select")
host.subObjectLevel(0)
host.press(ATTACH_SINGLE, GENERAL)
host.edit(nil)
assert(not host.pickMode(), "closing the panel ends the pick mode")
host.edit(node)

-- ---- The tint preview follows tintcolor2, pixel by pixel: the first
-- colour at the left edge running into the second at the right.
host.rollup(RANDOMNESS, true)
local o = node.object
o.tintcolor1 = {1, 0, 0}
host.setControl(TINT2, {0, 0, 1}, RANDOMNESS)
local png = out .. "/tint_preview.png"
local function preview()
  host.controlImage(GRADIENT, png, RANDOMNESS)
  return host.pixel(png, 0, 10), host.pixel(png, 50, 10), host.pixel(png, 99, 10)
end
local l, mid, r = preview()
assert(l[1] > 245 and l[3] < 10 and r[3] > 245 and r[1] < 10, "red to blue")
assert(math.abs(mid[1] - mid[3]) < 12 and mid[1] > 100 and mid[1] < 155, "half way in the middle")
host.setControl(TINT2, {0, 1, 0}, RANDOMNESS)
l, mid, r = preview()
assert(r[2] > 245 and r[3] < 10 and l[1] > 245, "the new second colour at the right, the first kept")
-- A build redraws it too: the colour set by a script, then the object evaluated.
o.tintcolor2 = {1, 1, 0}
host.mesh(node)
l, mid, r = preview()
assert(r[1] > 245 and r[2] > 245 and r[3] < 10, "yellow at the right after the build")
print("tools: ok")
