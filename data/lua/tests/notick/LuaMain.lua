-- A LuaMain with Init only.
LuaMain = {}
function LuaMain.Init() InitRan = true end
return LuaMain
