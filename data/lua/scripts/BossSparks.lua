-- Sparks where the boss is hit: many in a fight and each short-lived, so they come from the object
-- pool of their template and go back to it, and a later hit shows a clone an earlier one gave back.
local BossSparks = {}

local PooledObjects = require("PooledObjects")

-- Each spark shows for half a second.
local sparks = PooledObjects.New("prefab/fx/spark.ab", "spark", 0.5)

function BossSparks.Start()
    sparks:Reset()
end

-- A spark at `target`.
function BossSparks.Hit(target)
    sparks:Show(target:GetPosition())
end

function BossSparks.Tick(dt)
    sparks:Tick(dt)
end

function BossSparks.Stop()
    sparks:Stop()
end

return BossSparks
