-- Runs every ```lua example of the user's guide, each in a fresh cardelhost,
-- and fails when one fails. An example finds the globals ASSETS (the folder
-- of the example tree pictures) and OUT (an empty folder of its own, also its
-- current folder) and must assert what it shows.
--
--   cardelhost run run_guide.lua GUIDE CARDELHOST PLUGINS ASSETS WORK [LINE...]
--
-- WORK receives one folder per example, named after the guide line its fence
-- stands on; LINE... runs only the examples whose fence is on those lines.
-- Errors name the guide's own file and lines: each example is written out
-- with blank lines in front, so that its lines keep their numbers.

local guide, exe, plugins, assets, work = arg[1], arg[2], arg[3], arg[4], arg[5]
assert(guide and exe and plugins and assets and work,
       "usage: cardelhost run run_guide.lua GUIDE CARDELHOST PLUGINS ASSETS WORK [LINE...]")
-- Each example runs in a folder of its own, so every path is made absolute.
local cwd = os.getenv("PWD") or io.popen("pwd"):read("l")
local function absolute(path) return path:sub(1, 1) == "/" and path or cwd .. "/" .. path end
exe, plugins, assets, work = absolute(exe), absolute(plugins), absolute(assets), absolute(work)
local only = {}
for i = 6, #arg do only[tonumber(arg[i])] = true end

local function quote(s) return "'" .. s:gsub("'", "'\\''") .. "'" end

-- The examples: fenced ```lua blocks. Inside any fence only a bare ``` closes
-- it, so a ```text block may show a ```lua line without it being run.
local blocks, open = {}, nil
local n = 0
for line in assert(io.open(guide)):lines() do
  n = n + 1
  if open then
    if line:match("^%s*```%s*$") then
      if open.lua then blocks[#blocks + 1] = open end
      open = nil
    elseif open.lua then
      open.lines[#open.lines + 1] = line
    end
  else
    local info = line:match("^%s*```%s*(%S*)")
    if info then open = {fence = n, lua = info == "lua", lines = {}} end
  end
end
assert(not open, guide .. ":" .. (open and open.fence or 0) .. ": a fence that is never closed")
assert(#blocks > 0, guide .. ": no ```lua examples found")

assert(os.execute("rm -rf " .. quote(work) .. " && mkdir -p " .. quote(work)))
local failed, ran = {}, 0
for _, b in ipairs(blocks) do
  if next(only) == nil or only[b.fence] then
    ran = ran + 1
    local dir = string.format("%s/line_%04d", work, b.fence)
    assert(os.execute("mkdir -p " .. quote(dir .. "/out")))
    local file = dir .. "/example.lua"
    local f = assert(io.open(file, "w"))
    -- The globals go on the fence's own line; the example's lines follow it
    -- at their numbers in the guide.
    f:write(string.rep("\n", b.fence - 1), "ASSETS, OUT = ...\n", table.concat(b.lines, "\n"), "\n")
    f:close()
    local t0 = host.clock()
    local cmd = "cd " .. quote(dir .. "/out") .. " && timeout 120 " .. quote(exe) .. " --plugins " .. quote(plugins) ..
                " run " .. quote(file) .. " " .. quote(assets) .. " " .. quote(dir .. "/out") .. " 2>&1"
    local p = assert(io.popen(cmd))
    local output = p:read("a")
    local ok, _, code = p:close()
    local where = file:gsub("%p", "%%%0")
    output = output:gsub(where, (guide:gsub("%%", "%%%%")))
    local seconds = host.clock() - t0
    if ok then
      print(string.format("%s:%d: ok (%.1f s)", guide, b.fence, seconds))
    else
      failed[#failed + 1] = b.fence
      print(string.format("%s:%d: the example starting here failed (exit status %s, %.1f s):", guide, b.fence,
                          tostring(code), seconds))
      print((output:gsub("[^\n]+", "    %0")))
    end
  end
end
print(string.format("%d of %d examples passed", ran - #failed, ran))
if #failed > 0 then
  error(string.format("%d example%s of %s failed, at line%s %s", #failed, #failed == 1 and "" or "s", guide,
                      #failed == 1 and "" or "s", table.concat(failed, ", ")), 0)
end
assert(ran > 0, "no example is on the lines asked for")
