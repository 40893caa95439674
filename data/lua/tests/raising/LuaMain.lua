-- Every frame function fails; so does Release.
LuaMain = { ticks = 0 }
function LuaMain.Tick(dt)
    LuaMain.ticks = LuaMain.ticks + 1
    local t = nil
    return t.boom
end
function LuaMain.Release() error2("release fails") end
return LuaMain
