return { note = "this pack has no LuaMain" }
