-- Records every killer reported.
local SettlementManager = { killers = {} }
function SettlementManager.refreshKiller(id, extra)
    assert(extra == nil, "refreshKiller takes one argument")
    SettlementManager.killers[#SettlementManager.killers + 1] = math.tointeger(id)
end
return SettlementManager
