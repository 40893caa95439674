-- The demo's entry module: says hello, names the camera the rig holds, counts frames and logs a
-- line every 60 frames.
LuaMain = {}

local frames = 0
local elapsed = 0

function LuaMain.Init()
    print("LuaMain.Init: demo scripts are running")
    -- The shell alone (without the game's classes) runs this pack too.
    local manager = VantorEngine.CameraManager
    if manager then
        local camera = manager.Instance.MainCamera:GetCamera()
        print("LuaMain.Init: camera rig on " .. (camera and camera.name or "no camera"))
    end
end

function LuaMain.Tick(dt)
    frames = frames + 1
    elapsed = elapsed + dt
    if frames == 1 or frames % 60 == 0 then
        print(string.format("LuaMain.Tick: frame %d, %.3f s", frames, elapsed))
    end
end

function LuaMain.LateTick(dt) end

function LuaMain.FixedTick(dt) end

function LuaMain.OnFocus(focus)
    print("LuaMain.OnFocus: " .. tostring(focus))
end

function LuaMain.OnPause(pause)
    print("LuaMain.OnPause: " .. tostring(pause))
end

function LuaMain.Release()
    print(string.format("LuaMain.Release after %d frames", frames))
end

return LuaMain
