-- What the two halves of the scene round trip share: where the files go,
-- and a mesh written out exactly (every float with all its digits).
local common = {}

function common.path(dir, name) return dir .. "/" .. name end

function common.write(path, text)
  local f = assert(io.open(path, "wb"))
  f:write(text)
  f:close()
end

function common.read(path)
  local f = assert(io.open(path, "rb"))
  local text = f:read("a")
  f:close()
  return text
end

function common.meshText(m)
  local out = {}
  local function add(...) out[#out + 1] = string.format(...) end
  for _, v in ipairs(m.verts) do add("v %.17g %.17g %.17g\n", v[1], v[2], v[3]) end
  for i, f in ipairs(m.faces) do
    add("f %d %d %d %s %d %d %s%s%s %s\n", f[1], f[2], f[3], tostring(f.hidden), f.mat, f.smooth,
        f.vis[1] and "1" or "0", f.vis[2] and "1" or "0", f.vis[3] and "1" or "0", tostring(m.sel[i]))
  end
  for _, t in ipairs(m.tverts) do add("t %.17g %.17g %.17g\n", t[1], t[2], t[3]) end
  for _, t in ipairs(m.tvfaces) do add("tf %d %d %d\n", t[1], t[2], t[3]) end
  return table.concat(out)
end

-- The records of a Cardels object's own chunks: each a 6-byte header
-- (ID 0x0100, length 120) and the 120-byte record.
function common.records(data)
  local records, pos = {}, 1
  while pos <= #data do
    local id, len, payload = string.unpack("<I2I4", data, pos)
    assert(id == 0x0100 and len == 120, string.format("chunk 0x%04X of %d bytes", id, len))
    records[#records + 1] = data:sub(payload, payload + len - 1)
    pos = payload + len
  end
  return records
end

-- The `selected` field of a record (offset 96).
function common.selected(record) return (string.unpack("<i4", record, 97)) end

return common
