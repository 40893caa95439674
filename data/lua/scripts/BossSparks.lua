-- Sparks where the boss is hit: many in a fight and each short-lived, so they come from the object
-- pool of their template and go back to it, and a later hit shows a clone an earlier one gave back.
local BossSparks = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")

local SparkPath = "prefab/fx/spark.ab"
-- Seconds a spark shows before it goes back to its pool.
local SparkTime = 0.5

local live, count, clones

local function Recycle(s)
    VantorEngine.ResourceTools.RecycleGameObjectByPool(SparkPath, s.object, false)
    print(string.format("[demo] beat %d: spark %d recycled into the pool of %s", BeatClock.Count(), s.number, SparkPath))
end

function BossSparks.Start()
    live, count, clones = {}, 0, {}
end

-- A spark at `target`, once the pool hands one out (at once when the pool is ready).
function BossSparks.Hit(target)
    count = count + 1
    local number, pos = count, target:GetPosition()
    VantorEngine.ResourceTools.LoadResourceGameObjectByPool(SparkPath, function(object)
        object.transform.position = pos
        local id = object:GetInstanceID()
        local again = clones[id]
        clones[id] = clones[id] or number
        print(string.format("[demo] beat %d: spark %d spawned from the pool of %s at x %s (%s)", BeatClock.Count(), number,
            SparkPath, DemoRoom.Round(pos.x), again and string.format("the clone of spark %d again", again) or "a new clone"))
        live[#live + 1] = { object = object, number = number, left = SparkTime }
    end, false)
end

function BossSparks.Tick(dt)
    local still = {}
    for _, s in ipairs(live) do
        s.left = s.left - dt
        if s.left <= 0 then Recycle(s) else still[#still + 1] = s end
    end
    live = still
end

function BossSparks.Stop()
    for _, s in ipairs(live) do Recycle(s) end
    live = {}
end

return BossSparks
