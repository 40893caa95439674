-- Records every call the host makes, for the host's tests.
LuaMain = { calls = {} }

local function record(text) LuaMain.calls[#LuaMain.calls + 1] = text end

function LuaMain.Init() record("Init") end
function LuaMain.Tick(dt) record(string.format("Tick %.2f", dt)) end
function LuaMain.LateTick(dt) record(string.format("LateTick %.2f", dt)) end
function LuaMain.FixedTick(dt) record(string.format("FixedTick %.2f", dt)) end
function LuaMain.OnFocus(focus) record("OnFocus " .. tostring(focus)) end
function LuaMain.OnPause(pause) record("OnPause " .. tostring(pause)) end
function LuaMain.Release()
    record("Release")
    print("recorded: " .. table.concat(LuaMain.calls, ", "))
end

return LuaMain
