-- The demo's battle room (room 101 of stage 1): its tree sends the monster groups, which walk
-- to the hero on the beat and bite; the hero strikes on every beat the player hits (the perfect
-- flag on Perfect). The room is completed once its tree is over and its monsters are dead. The
-- hero's hits fill its fever here: once full, the fever runs and drains away. Its strike, its
-- passives and their buff decide by condition expressions (ConditionDemo).
local BattleDemo = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")
local ConditionDemo = require("ConditionDemo")
local Hud = require("UI.Hud.HudManager")

local RoomId = 101
local UserName = "demo"
-- A Perfect strike does half as much again.
local PerfectBonus = 0.5
-- The fever: its full measure, what a hit adds to it (times the hit's damage ratio) and what it
-- loses a second while it runs.
local FeverMax, FeverGen, FeverLoss = 100, 25, 20
local Attribute = DemoRoom.AttributeType
-- The buff a running fever puts on the hero (FeverConfig).
local FeverBuff = 9001

local hero, room
-- The hero's strike in this room, which finishes a wounded foe.
local strike
local onBeat

BattleDemo.RoomId = RoomId

function BattleDemo.Start(theHero)
    hero = theHero
    strike = ConditionDemo.Strike
    room = DemoRoom.New(RoomId)
    Client.Drop.DropInterface.OnLoginFinish(UserName)
    -- The monsters come from the right, where the hero looks.
    local pos = hero:GetPosition()
    hero:LookAt(Platform.Vector3.New(pos.x + 1, pos.y, pos.z))
    hero:ChangeVariableValue(Attribute.PerfectBonus, PerfectBonus, 0, true, true)
    hero:ChangeVariableValue(Attribute.FeverMax, FeverMax, 0, true, true)
    hero:ChangeVariableValue(Attribute.FeverGen, FeverGen, 0, true, true)
    hero:ChangeVariableValue(Attribute.FeverLoss, FeverLoss, 0, true, true)
    Hud.NameBuffs({ [FeverBuff] = "fever", [7101] = "focus" })
    ConditionDemo.Start(hero)
    room:Enter(hero)
    onBeat = function(beat, judge)
        room:Judged(judge)
        ConditionDemo.Judged(judge)
        if not BeatClock.IsHit(judge) then return end
        local result = hero:CastSkill(strike, judge == BeatClock.Judge.Perfect)
        if result ~= Client.Character.CastSkillResult.Success then
            print(string.format("[demo] beat %d: the hero's strike was refused: %s", beat, DemoRoom.ResultName(result)))
        else
            ConditionDemo.Struck()
        end
    end
    BeatClock.Subscribe(onBeat)
end

function BattleDemo.Tick(dt)
    if room.state == "fighting" then ConditionDemo.Tick() end
    if not room:TryClear() then return end
    BeatClock.Unsubscribe(onBeat)
    ConditionDemo.Finish(RoomId)
    -- The fever fills in this room only; one that runs drains away as before.
    hero:ChangeVariableValue(Attribute.FeverGen, -FeverGen, 0, true, true)
end

-- True once the room's monsters are over and the room is completed.
function BattleDemo.Cleared()
    return room ~= nil and room:Cleared()
end

function BattleDemo.Settle(drops, exitId)
    room:Settle(drops, exitId)
end

function BattleDemo.SettlementLine(seed)
    return room:SettlementLine(seed)
end

return BattleDemo
