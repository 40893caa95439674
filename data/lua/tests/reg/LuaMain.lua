-- Uses the registered API while the host starts, for the registration tests.
LuaMain = {}

function LuaMain.Init()
    local checks = {
        VantorEngine.OS.RuntimeTarget.Android == 6,
        type(Client.RolePrefs.GetInt) == "function",
        type(VantorEngine.VantorSystem.SystemUtils.OpenUrl) == "function",
        Platform.Vector3.New(1, 2, 3).y == 2,
    }
    local ok = 0
    for _, c in ipairs(checks) do if c then ok = ok + 1 end end
    local called = 0
    local action = System.Action_int(function(self, x) called = self.base + x end, { base = 40 })
    action(2)
    print(string.format("registration checks %d/%d, delegate %d", ok, #checks, called))
end

return LuaMain
