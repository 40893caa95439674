-- The HUD bridges' test scripts: nothing runs per frame; the modules record what the game calls.
LuaMain = {}
function LuaMain.Init() end
return LuaMain
