-- The hero's walk over a room's grid: one cast of its move skill a cell, towards a target x,
-- with what the grid reported for each cell it arrives in.
local CellWalk = {}
CellWalk.__index = CellWalk

local Interaction = require("UI.Interaction.InteractionManager")

local MoveSkill = 1100
-- One cast of the move skill covers one cell of the room's grid (SceneConfig.GridLength).
CellWalk.CellLength = 2
-- Seconds one step may take, also while its cast is refused.
local MaxStepTime = 2

function CellWalk.New(hero)
    return setmetatable({ hero = hero, state = "idle", steps = 0 }, CellWalk)
end

-- Walks to `x`; `onCell(type, id)` hears each report of the grid made after an arrival (type 0
-- for nothing) and may start another walk; `onDone`, when given, hears that the walk reached x.
function CellWalk:To(x, onCell, onDone)
    self.target, self.onCell, self.onDone = x, onCell, onDone
    self.state, self.clock = "ready", 0
    self.seen = Interaction.reports
end

function CellWalk:Walking()
    return self.state == "ready" or self.state == "stepping" or self.state == "looking"
end

-- Why the walk was given up; nil while it has not been.
function CellWalk:Failed()
    return self.failed
end

local function Fail(self, why)
    self.state, self.failed = "failed", why
end

function CellWalk:Tick(dt)
    local hero = self.hero
    if self.state == "ready" then
        local x = hero:GetPosition().x
        if math.abs(x - self.target) < 0.05 then
            self.state = "idle"
            if self.onDone then self.onDone() end
            return
        end
        local direction = self.target > x and 1 or -1
        local pos = hero:GetPosition()
        hero:LookAt(Platform.Vector3.New(pos.x + direction * CellWalk.CellLength, pos.y, pos.z))
        local result = hero:CastSkill(MoveSkill, false)
        if result ~= Client.Character.CastSkillResult.Success then
            self.clock = self.clock + dt
            if self.clock > MaxStepTime then Fail(self, "the move skill was refused: " .. tostring(result)) end
            return
        end
        self.steps = self.steps + 1
        self.stepTo = x + direction * CellWalk.CellLength
        self.state, self.clock = "stepping", 0
    elseif self.state == "stepping" then
        self.clock = self.clock + dt
        local arrived = not hero.IsAutoMoving and not hero:IsCastingSkill() and
            math.abs(hero:GetPosition().x - self.stepTo) < 0.05
        if arrived then
            self.seen = Interaction.reports
            self.state = "looking"
        elseif self.clock > MaxStepTime then
            Fail(self, string.format("a step to x %.2f did not arrive", self.stepTo))
        end
    elseif self.state == "looking" then
        -- The grid reports the arrival's cell in the frame after it.
        if Interaction.reports <= self.seen then return end
        self.seen = Interaction.reports
        self.state, self.clock = "ready", 0
        self.onCell(Interaction.type, Interaction.id)
    end
end

return CellWalk
