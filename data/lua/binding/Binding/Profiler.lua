-- The binding layer's script profiler: counts calls per function while attached and logs the
-- busiest ones when stopped.
local Profiler = {}
Profiler.__index = Profiler

local function key(info)
    return string.format("%s:%d %s", info.short_src, info.linedefined, info.name or "?")
end

function Profiler.start(self)
    self.counts = {}
    local counts = self.counts
    debug.sethook(function()
        local info = debug.getinfo(2, "Sn")
        if info then
            local k = key(info)
            counts[k] = (counts[k] or 0) + 1
        end
    end, "c")
    self.running = true
end

function Profiler.stop(self)
    debug.sethook()
    self.running = false
    local list = {}
    for k, n in pairs(self.counts or {}) do list[#list + 1] = { k, n } end
    table.sort(list, function(a, b) return a[2] > b[2] end)
    for i = 1, math.min(#list, 20) do print(string.format("[Profiler] %6d %s", list[i][2], list[i][1])) end
    return list
end

return Profiler
