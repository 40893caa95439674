-- The demo's settlement screen: headless, it logs who felled the hero as the game reports it
-- (a monster's template, or unknown), and at the road's end the rooms' counts. What it shows goes
-- into the trace: the killer (-1 unknown) and how often the hero was felled, and once shown the
-- rooms' counts and their totals.
local SettlementManager = { killers = {} }

local state = { shown = false, felled = 0 }

-- The shell alone (without the game's classes) runs this pack too.
local View = Client and Client.UI and require("UI.Settlement.SettlementView")

local function Publish()
    -- The shell alone (without the game's classes) runs this pack too.
    if Client and Client.PresentationTrace then Client.PresentationTrace.SetUi("settlement", state) end
end

function SettlementManager.refreshKiller(id)
    id = math.tointeger(id) or id
    SettlementManager.killers[#SettlementManager.killers + 1] = id
    if id == -1 then
        print("[ui] settlement: the hero was felled by an unknown killer")
    else
        print(string.format("[ui] settlement: the hero was felled by monster template %d", id))
    end
    state.killer, state.felled = id, #SettlementManager.killers
    Publish()
end

-- `rooms`: each room's id with its counts, in the road's order.
function SettlementManager.Show(rooms)
    local total = { beats = 0, perfect = 0, killed = 0 }
    local shown = {}
    for _, room in ipairs(rooms) do
        local c = room.counts
        print(string.format("[ui] settlement screen: room %d: %d beats, %d perfect, %d good, %d missed, %d killed",
            room.id, c.beats, c.perfect, c.good, c.miss, c.killed))
        for k in pairs(total) do total[k] = total[k] + c[k] end
        shown[#shown + 1] = { id = room.id, beats = c.beats, perfect = c.perfect, good = c.good, miss = c.miss,
            killed = c.killed }
    end
    local killer = SettlementManager.killers[#SettlementManager.killers]
    print(string.format("[ui] settlement screen: %d rooms, %d beats, %d perfect, %d killed, felled %d times, last by %s",
        #rooms, total.beats, total.perfect, total.killed, #SettlementManager.killers,
        killer == nil and "nobody" or killer == -1 and "unknown" or string.format("template %d", killer)))
    state.shown, state.rooms, state.total = true, shown, total
    Publish()
    if View then View.Open(total.beats, total.perfect) end
end

-- Whether the screen has been shown and has gone again.
function SettlementManager.Done()
    return View == nil or View.Done()
end

Publish()

return SettlementManager
