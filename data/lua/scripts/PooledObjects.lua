-- Short-lived objects a room shows again and again (sparks, dust, birth rings): they come from
-- the object pool of their template and go back to it after a while, so a later one shows a
-- clone an earlier one gave back. Each spawn and recycle is logged under the objects' noun.
local PooledObjects = {}
PooledObjects.__index = PooledObjects

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")

-- `noun` names the objects in the log; each shows for `time` seconds.
function PooledObjects.New(path, noun, time)
    local self = setmetatable({ path = path, noun = noun, time = time }, PooledObjects)
    self:Reset()
    return self
end

-- Forgets the objects shown so far: numbering starts again, and no clone counts as seen.
function PooledObjects:Reset()
    self.live, self.count, self.clones, self.round = {}, 0, {}, 0
end

function PooledObjects:_Recycle(o)
    VantorEngine.ResourceTools.RecycleGameObjectByPool(self.path, o.object, false)
    print(string.format("[demo] beat %d: %s %d recycled into the pool of %s", BeatClock.Count(), self.noun, o.number,
        self.path))
end

-- One object at `pos`, once the pool hands one out (at once when the pool is ready); `about`,
-- when given, says what it shows for. Returns the object's number.
function PooledObjects:Show(pos, about)
    self.count = self.count + 1
    local number, round = self.count, self.round
    VantorEngine.ResourceTools.LoadResourceGameObjectByPool(self.path, function(object)
        object.transform.position = pos
        local id = object:GetInstanceID()
        local again = self.clones[id]
        self.clones[id] = again or number
        print(string.format("[demo] beat %d: %s %d spawned from the pool of %s at x %s%s (%s)", BeatClock.Count(),
            self.noun, number, self.path, DemoRoom.Round(pos.x), about and " " .. about or "",
            again and string.format("the clone of %s %d again", self.noun, again) or "a new clone"))
        local o = { object = object, number = number, left = self.time }
        -- A pool that became ready only after the objects were put away takes this one back at once.
        if round ~= self.round then self:_Recycle(o) else self.live[#self.live + 1] = o end
    end, false)
    return number
end

function PooledObjects:Tick(dt)
    local still = {}
    for _, o in ipairs(self.live) do
        o.left = o.left - dt
        if o.left <= 0 then self:_Recycle(o) else still[#still + 1] = o end
    end
    self.live = still
end

-- Every object still shown goes back to the pool now.
function PooledObjects:Stop()
    for _, o in ipairs(self.live) do self:_Recycle(o) end
    self.live = {}
    self.round = self.round + 1
end

return PooledObjects
