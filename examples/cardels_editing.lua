-- Cardels clicked into a viewport and edited with the mouse, as a user does
-- it: the Cardels class picked in the creation panel and one click in the Top
-- view, a stand added with the "Create Cardels" mode, three of them picked
-- with a box, moved, and cloned with a Shift-drag. Writes what the
-- Perspective view shows (the copies in the selection colour) and a render.
--
--   ./build/bin/cardelhost run examples/cardels_editing.lua OUTDIR [ASSETS]
--   ./build/bin/cardelhost view examples/cardels_editing.lua OUTDIR --viewport Perspective --size 480x270 -o view.png
--
-- ASSETS is the folder of the example tree pictures (build/examples); without
-- it the cardels render in plain grey.
local out = assert(arg[1], "usage: cardels_editing.lua OUTDIR [ASSETS]")
local assets = arg[2]
local CREATE_CARDELS = 1014  -- the general rollout's "Create Cardels" button

local function pixel(view, p)
  local x, y = host.toScreen(view, p)
  return math.floor(x + 0.5), math.floor(y + 0.5)
end
local function click(view, p, keys)
  local x, y = pixel(view, p)
  host.click(view, x, y, keys)
end

-- The Top view shows 400 units across; snapping to a 10-unit grid.
host.setViewport("Top", {target = {0, 0, 0}, span = 400})
host.snap{on = true, spacing = 10}

-- The creation panel: one click makes the object with one cardel.
host.createMode("Cardels")
click("Top", {-120, -80, 0})
local stand = host.nodes()[1]
local sub = stand.object.subcardels
host.commandMode("select")

-- The cardel level and the "Create Cardels" mode: a click a cardel.
host.edit(stand)
host.subObjectLevel(1)
host.press(CREATE_CARDELS)
for row = 0, 3 do
  for col = 0, 5 do
    if row + col > 0 then click("Top", {-120 + col * 50 + (row % 2) * 20, -80 + row * 50, 0}) end
  end
end
host.rightClick("Top", pixel("Top", {0, 0, 0}))  -- leaves the mode
assert(sub.count() == 24, "24 cardels")

-- Three cardels of the second row in a box, moved 40 units up the view.
host.commandMode("select")
local ax, ay = pixel("Top", {-90, -15, 0})
local bx, by = pixel("Top", {0, -45, 0})
host.drag("Top", ax, ay, bx, by)
local picked = host.subObjectCenters()
assert(#picked == 2 or #picked == 3, "the box picks the cardels it touches")
host.commandMode("move")
local fx, fy = pixel("Top", picked[1].point)
local tx, ty = pixel("Top", {picked[1].point[1], picked[1].point[2] + 40, 0})
host.drag("Top", fx, fy, tx, ty)

-- Shift-drag: copies of the selection, moved to the right; the sources stay.
tx, ty = pixel("Top", {picked[1].point[1] + 170, picked[1].point[2] + 40, 0})
fx, fy = pixel("Top", {picked[1].point[1], picked[1].point[2] + 40, 0})
host.drag("Top", fx, fy, tx, ty, {shift = true})
assert(sub.count() == 24 + #picked, "the copies are new cardels")
print(string.format("cardels        %d (%d picked, moved and cloned)", sub.count(), #picked))

-- Materials: the tree pictures when the assets are at hand.
if assets then
  local function bitmap(name)
    local b = host.new("Bitmap")
    b.filename = assets .. "/" .. name
    return b
  end
  local base = host.new("Standard")
  base.diffuseMap = bitmap("conifer.png")
  base.opacityMap = bitmap("conifer_mask.png")
  base.specularLevel = 0
  local cm = host.new("Cardels Material")
  cm.material1 = base
  stand.material = cm
end
local ground = host.create("Plane")
ground.object.width, ground.object.length = 600, 500
ground.position = {0, -20, 0}
local grass = host.new("Standard")
grass.diffuse = {0.36, 0.42, 0.22}
grass.specularLevel = 0
ground.material = grass

-- What the Perspective view shows, shaded, with the selection in red.
host.setViewport("Perspective", {width = 480, height = 270, wire = false, target = {10, 0, 10},
                                 distance = 520, azimuth = 15, elevation = 25})
if host.command == "view" then return end  -- cardelhost view draws the view it is asked for
local view = out .. "/cardels_editing_view.png"
host.viewportImage("Perspective", view)
print("viewport       " .. view)

-- The scene rendered through a camera.
local cam = host.create("Target Camera")
cam.position = {60, -380, 160}
cam.target.position = {0, 0, 10}
cam.fov = 50
local sun = host.create("Directional Light")
sun.position = {0, 0, 800}  -- straight down, over the whole ground
sun.hotspot, sun.falloff = 600, 700
local render = out .. "/cardels_editing_render.png"
host.render{camera = cam, width = 320, height = 180, ambient = {0.35, 0.35, 0.4}, background = {0.6, 0.75, 0.95},
            out = render}
print("render         " .. render)
