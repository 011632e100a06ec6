-- Cardels edited with the mouse in the views, as a user does it: made by a
-- click from the creation panel, added by the "Create Cardels" mode, picked
-- by clicks and boxes, turned, resized, cloned, moved and deleted with the
-- transform modes, each step undoable. arg[1]: a folder for the pictures.
local out = assert(arg[1], "usage: editing.lua OUTDIR")
local CREATE_CARDELS = 1014

local function near(a, b, eps, what)
  assert(math.abs(a - b) <= (eps or 1e-4), (what or "value") .. ": " .. tostring(a) .. " is not " .. tostring(b))
end
local function nearPoint(p, q, eps, what)
  for i = 1, 3 do near(p[i], q[i], eps, (what or "point") .. "[" .. i .. "]") end
end
local function screen(view, p)
  local x, y = host.toScreen(view, p)
  return math.floor(x + 0.5), math.floor(y + 0.5)
end
-- A click on the foot point of a cardel (world p) in the Top view.
local function clickAt(p, keys)
  local x, y = screen("Top", p)
  host.click("Top", x, y, keys)
end
-- The selected cardels (0-based, ascending) as the object reports them at level 1.
local function selected()
  local list = {}
  for _, c in ipairs(host.subObjectCenters()) do list[#list + 1] = c.index end
  table.sort(list)
  return table.concat(list, ",")
end
local function buttonState(id)
  return assert(host.panel():match("\n%s*" .. id .. " [^\n]*"), "no control " .. id)
end

host.snap{on = false}

-- ---- The creation panel: one click makes an object with one selected cardel
-- at its origin, and the node where the user clicked.
host.createMode("Cardels")
assert(host.commandMode() == "create")
local cx, cy = screen("Top", {30, 40, 0})
host.mouseMove("Top", cx, cy)
host.click("Top", cx, cy)
assert(#host.nodes() == 1, "one click, one object")
local node = host.nodes()[1]
local s = node.object.subcardels
assert(s.count() == 1)
nearPoint(s.getPosition(0), {0, 0, 0}, 1e-6, "the first cardel sits at the origin")
near(s.getRotation(0), 0, 1e-4, "the first cardel faces the front")
nearPoint(node.position, host.toWorld("Top", cx, cy), 1e-3, "the node sits where the user clicked")
assert(host.mesh(node).sel[1], "the first cardel is selected")
-- With snapping on, the next object lands on the grid.
host.snap{on = true, spacing = 10}
local gx, gy = screen("Top", {-61, 38, 0})
host.click("Top", gx, gy)
assert(#host.nodes() == 2)
nearPoint(host.nodes()[2].position, {-60, 40, 0}, 1e-3, "a snapped creation click")
host.nodes()[2]:delete()
host.snap{on = false}
host.commandMode("select")

-- ---- The object's creation mode: every click one cardel, one undo step each.
host.edit(node)
assert(host.subObjectTypes()[1].name == "SubCardels" and host.subObjectTypes()[1].icon == 14)
assert(buttonState(CREATE_CARDELS):find("disabled"), "Create Cardels waits for the cardel level")
host.subObjectLevel(1)
assert(host.commandMode() == "move")
host.press(CREATE_CARDELS)
local mode, info = host.commandMode()
assert(mode == "other" and info.class == 9 and info.id == 0x10000, "the creation mode is current")
local clicks = {{-50, 0, 0}, {0, -50, 0}, {50, 50, 0}}
for _, p in ipairs(clicks) do
  clickAt({p[1] + 30, p[2] + 40, 0})
end
assert(s.count() == 4, "three clicks, three cardels")
assert(selected() == "3", "only the last one is selected")
for i = 3, 1, -1 do
  host.undo()
  assert(s.count() == i, "one undo takes one cardel away")
end
host.redo(); host.redo(); host.redo()
assert(s.count() == 4 and selected() == "3", "redo brings them back")

-- Snapping on a turned and scaled node: the cardel lands under the mouse.
node.rotation = {0, 0, 90}
node.scale = {2, 2, 2}
host.snap{on = true, spacing = 10}
clickAt({-22, 67, 0})
assert(s.count() == 5)
local c = host.subObjectCenters()
assert(#c == 1 and c[1].index == 4)
nearPoint(c[1].point, {-20, 70, 0}, 1e-3, "the snapped point in world space")
host.snap{on = false}
node.rotation = {0, 0, 0}
node.scale = {1, 1, 1}

-- A right click leaves the mode and releases the button.
host.rightClick("Top", screen("Top", {0, 0, 0}))
assert(host.commandMode() == "move", "back to the move mode")
assert(buttonState(CREATE_CARDELS):find("= off"), "the button is released")

-- ---- Picking and transforms on a row of cardels of their own.
host.subObjectLevel(0)
host.reset()
host.snap{on = false}
local stand = host.create("Cardels")
stand.position = {0, 0, 0}
s = stand.object.subcardels
local feet = {{-120, 0, 0}, {-40, 30, 0}, {40, -30, 0}, {120, 0, 0}}
for _, p in ipairs(feet) do s.create(p, 30, 50, 1) end
s.update()
assert(s.count() == 4)
host.edit(stand)
host.subObjectLevel(1)
host.commandMode("select")

-- A click selects the cardel at its foot point alone; a box all it touches.
clickAt(feet[2])
assert(selected() == "1", "a click picks one cardel, got " .. selected())
local ax, ay = screen("Top", {-140, 60, 0})
local bx, by = screen("Top", {60, -60, 0})
host.drag("Top", ax, ay, bx, by)
assert(selected() == "0,1,2", "a box picks every cardel it touches, got " .. selected())
clickAt(feet[4], {ctrl = true})
assert(selected() == "0,1,2,3", "Ctrl adds")
clickAt(feet[1], {alt = true})
assert(selected() == "1,2,3", "Alt takes away")

-- Turning scattered cardels: each about its own foot point.
host.commandMode("rotate")
local before = {}
for i = 0, 3 do before[i] = {pos = s.getPosition(i), rot = s.getRotation(i)} end
local fx, fy = screen("Top", feet[2])
host.drag("Top", fx, fy, fx, fy - 30)
for i = 1, 3 do
  nearPoint(s.getPosition(i), before[i].pos, 1e-4, "a turned cardel stays on its foot")
  near((s.getRotation(i) - before[i].rot) % 360, 330, 1e-2, "turned by 30 degrees")
end
near(s.getRotation(0), before[0].rot, 1e-6, "an unselected cardel keeps its angle")

-- Uniform scale to 200 percent: width and height double, feet stay.
host.commandMode("uscale")
host.drag("Top", fx, fy, fx, fy - 100)
for i = 1, 3 do
  near(s.getWidth(i), 60, 1e-3, "width doubled")
  near(s.getHeight(i), 100, 1e-3, "height doubled")
  nearPoint(s.getPosition(i), before[i].pos, 1e-4, "a scaled cardel stays on its foot")
end
near(s.getWidth(0), 30, 1e-6, "an unselected cardel keeps its size")

-- One move drag is one undo step, and redo applies it again.
host.commandMode("move")
local moved = host.toWorld("Top", fx + 40, fy + 20)
local from = host.toWorld("Top", fx, fy)
local delta = {moved[1] - from[1], moved[2] - from[2], 0}
host.drag("Top", fx, fy, fx + 40, fy + 20, {steps = 8})
for i = 1, 3 do
  nearPoint(s.getPosition(i), {before[i].pos[1] + delta[1], before[i].pos[2] + delta[2], 0}, 1e-3, "moved")
end
host.undo()
for i = 1, 3 do nearPoint(s.getPosition(i), before[i].pos, 1e-4, "one undo restores the whole drag") end
near(s.getWidth(1), 60, 1e-3, "the undo stops at the drag")
host.redo()
for i = 1, 3 do
  nearPoint(s.getPosition(i), {before[i].pos[1] + delta[1], before[i].pos[2] + delta[2], 0}, 1e-3, "redone")
end

-- A Shift-drag of two cardels: the copies move, the sources stay unselected.
host.commandMode("select")
clickAt(s.getPosition(1))
clickAt(s.getPosition(2), {ctrl = true})
assert(selected() == "1,2")
local src = {}
for i = 1, 2 do
  src[i] = {pos = s.getPosition(i), seed = s.getSeed(i), w = s.getWidth(i), h = s.getHeight(i), rot = s.getRotation(i)}
end
host.commandMode("move")
local sx, sy = screen("Top", src[1].pos)
host.drag("Top", sx, sy, sx, sy + 40, {shift = true})
assert(s.count() == 6, "two copies")
assert(selected() == "4,5", "the copies are selected, got " .. selected())
local down = host.toWorld("Top", sx, sy + 40)[2] - host.toWorld("Top", sx, sy)[2]
for i = 1, 2 do
  nearPoint(s.getPosition(i), src[i].pos, 1e-4, "a source stays")
  local copy = i + 3
  assert(s.getSeed(copy) == src[i].seed, "a copy has its source's seed")
  near(s.getWidth(copy), src[i].w, 1e-5, "copy width")
  near(s.getHeight(copy), src[i].h, 1e-5, "copy height")
  near(s.getRotation(copy), src[i].rot, 1e-4, "copy angle")
  nearPoint(s.getPosition(copy), {src[i].pos[1], src[i].pos[2] + down, 0}, 1e-3, "a copy moved")
end
host.undo()
assert(s.count() == 4, "one undo takes back the clone and its drag")

-- The viewport shows the selected cardels in the selection colour.
host.setViewport("Top", {width = 320, height = 240, wire = true})
host.zoomExtents("Top")
host.viewportImage("Top", out .. "/editing_top.png")
local px, py = screen("Top", s.getPosition(1))
local red = 0
for dx = -3, 3 do
  for dy = -3, 3 do
    local p = host.pixel(out .. "/editing_top.png", px + dx, py + dy)
    if p[1] > 200 and p[2] < 80 and p[3] < 80 then red = red + 1 end
  end
end
assert(red > 0, "a selected cardel shows in red")

-- Delete with everything selected leaves the last cardel.
host.commandMode("select")
local lastSeed = s.getSeed(s.count() - 1)
local w0 = host.viewport("Top")
host.drag("Top", 0, 0, w0.width - 1, w0.height - 1)
assert(selected() == "0,1,2,3")
host.key("Delete")
assert(s.count() == 1 and s.getSeed(0) == lastSeed, "the last cardel stays")
host.undo()
assert(s.count() == 4, "delete is one undo step")

-- In a wireframe view at the cardel level only the edges show: the outline
-- solid, the quad's diagonal in the dotted style of invisible edges.
host.setViewport("Front", {width = 320, height = 240, wire = true, target = {-120, 0, 25}, span = 100})
local front = out .. "/editing_front.png"
host.viewportImage("Front", front)
local function lineShare(a, b)
  local ax, ay = host.toScreen("Front", a)
  local bx, by = host.toScreen("Front", b)
  -- every pixel along the line, the ends left out
  local n = math.floor(math.max(math.abs(bx - ax), math.abs(by - ay)))
  local on = 0
  for k = 4, n - 4 do
    local p = host.pixel(front, math.floor(ax + (bx - ax) * k / n), math.floor(ay + (by - ay) * k / n))
    if p[1] > 200 then on = on + 1 end
  end
  return on / (n - 7)
end
local foot = s.getPosition(0)
local l, r, top = foot[1] - 15, foot[1] + 15, 50
assert(lineShare({l, 0, 0}, {l, 0, top}) > 0.9 and lineShare({l, 0, top}, {r, 0, top}) > 0.9, "a solid outline")
local d1, d2 = lineShare({l, 0, 0}, {r, 0, top}), lineShare({r, 0, 0}, {l, 0, top})
local dotted = math.max(d1, d2)
assert(dotted > 0.2 and dotted < 0.8 and math.min(d1, d2) < 0.1, "one dotted diagonal, got " .. d1 .. ", " .. d2)

-- The object level picks nodes, not cardels.
host.subObjectLevel(0)
host.selection({})
clickAt(s.getPosition(0))
assert(#host.selection() == 1, "a click at object level picks the node")
print("editing: ok")
