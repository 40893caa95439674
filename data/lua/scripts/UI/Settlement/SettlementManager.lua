-- The demo's settlement screen: headless, it logs who felled the hero as the game reports it
-- (a monster's template, or unknown), and at the road's end the rooms' counts.
local SettlementManager = { killers = {} }

function SettlementManager.refreshKiller(id)
    id = math.tointeger(id) or id
    SettlementManager.killers[#SettlementManager.killers + 1] = id
    if id == -1 then
        print("[ui] settlement: the hero was felled by an unknown killer")
    else
        print(string.format("[ui] settlement: the hero was felled by monster template %d", id))
    end
end

-- `rooms`: each room's id with its counts, in the road's order.
function SettlementManager.Show(rooms)
    local total = { beats = 0, perfect = 0, killed = 0 }
    for _, room in ipairs(rooms) do
        local c = room.counts
        print(string.format("[ui] settlement screen: room %d: %d beats, %d perfect, %d good, %d missed, %d killed",
            room.id, c.beats, c.perfect, c.good, c.miss, c.killed))
        for k in pairs(total) do total[k] = total[k] + c[k] end
    end
    local killer = SettlementManager.killers[#SettlementManager.killers]
    print(string.format("[ui] settlement screen: %d rooms, %d beats, %d perfect, %d killed, felled %d times, last by %s",
        #rooms, total.beats, total.perfect, total.killed, #SettlementManager.killers,
        killer == nil and "nobody" or killer == -1 and "unknown" or string.format("template %d", killer)))
end

return SettlementManager
