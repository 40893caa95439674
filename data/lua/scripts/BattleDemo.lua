-- The demo's battle room (room 101 of stage 1): its tree sends the monster groups, which walk
-- to the hero on the beat and bite; the hero strikes on every beat the player hits (the perfect
-- flag on Perfect). The room is completed once its tree is over and its monsters are dead; the
-- settlement then tells the beats, judgements, kills, the damage the hero took, the drops and
-- the exit.
local BattleDemo = {}

local BeatClock = require("BeatClock")

local StageId, RoomId = 1, 101
local StageDataId = 1
local LeftBorder, RightBorder = -20, 40
local UserName = "demo"
local AttributeType = { Hp = 2, PerfectBonus = 8 }
-- A Perfect strike does half as much again.
local PerfectBonus = 0.5

local hero, seed
-- The hero's strike: the first normal skill of its data record.
local strike
local stats
local state
local counts
local hpAtEntry
local onBeat, onDead

local function Judged(judge)
    local J = BeatClock.Judge
    if judge == J.Perfect then
        counts.perfect = counts.perfect + 1
    elseif BeatClock.IsHit(judge) then
        counts.good = counts.good + 1
    else
        counts.miss = counts.miss + 1
    end
end

function BattleDemo.Start(theHero, runSeed)
    hero, seed = theHero, runSeed
    strike = hero.NormalSkillIDList[1]
    if strike == nil then print("[demo] the hero's data record lists no normal skill: the hero will not strike") end
    counts = { beats = 0, perfect = 0, good = 0, miss = 0, killed = 0 }
    local stage = VantorEngine.Singleton_StageUtility.Instance
    stage:SetCurStage(StageId, StageDataId)
    stage:SetSceneBorder(LeftBorder, RightBorder)
    Client.Drop.DropInterface.OnLoginFinish(UserName)
    stats = Client.HostPlayerBattleStatistics.New()
    stats:Register()
    stats:OnStart()
    -- The monsters come from the right, where the hero looks.
    local pos = hero:GetPosition()
    hero:LookAt(Platform.Vector3.New(pos.x + 1, pos.y, pos.z))
    hero:ChangeVariableValue(AttributeType.PerfectBonus, PerfectBonus, 0, true, true)
    hpAtEntry = hero:GetVariableValue(AttributeType.Hp)
    Client.AIInterface.OnEnterRoom(StageId, RoomId, false)
    BeatClock.Restart()
    onBeat = function(beat, judge)
        counts.beats = counts.beats + 1
        Judged(judge)
        if strike == nil or not BeatClock.IsHit(judge) then return end
        local result = hero:CastSkill(strike, judge == BeatClock.Judge.Perfect)
        if result ~= Client.Character.CastSkillResult.Success then
            print(string.format("[demo] beat %d: the hero's strike was refused: %s", beat, tostring(result)))
        end
    end
    BeatClock.Subscribe(onBeat)
    onDead = function(id, templateId)
        if id == hero.ID then return end
        counts.killed = counts.killed + 1
        print(string.format("[demo] monster %d (template %d) died on beat %d", id, templateId, BeatClock.Count()))
    end
    Client.Character.CharacterUtility.RegisterCharacterDead(onDead)
    state = "fighting"
    print(string.format("[demo] entered room %d of stage %d with %s HP", RoomId, StageId, BattleDemo.Number(hpAtEntry)))
end

-- Numbers as the system's own texts show them: the shortest text that reads back the same.
function BattleDemo.Number(x)
    if x == math.floor(x) and math.abs(x) < 1e15 then return string.format("%d", x) end
    for digits = 1, 17 do
        local text = string.format("%." .. digits .. "g", x)
        if tonumber(text) == x then return text end
    end
    return string.format("%.17g", x)
end

function BattleDemo.Tick(dt)
    if state ~= "fighting" or not Client.AIInterface.HasNoMoreMonsters() then return end
    BeatClock.Unsubscribe(onBeat)
    Client.Character.CharacterUtility.UnRegisterCharacterDead(onDead)
    Client.AIInterface.OnCompleteRoom(StageId, RoomId)
    state = "cleared"
    print(string.format("[demo] room %d cleared after %d beats, the hero has %s HP", RoomId, counts.beats,
        BattleDemo.Number(hero:GetVariableValue(AttributeType.Hp))))
end

-- True once the room's monsters are over and the room is completed.
function BattleDemo.Cleared()
    return state == "cleared" or state == "settled"
end

-- The fight's end: the damage counter stops and the settlement is logged.
function BattleDemo.Settle(drops, exitId)
    stats:OnStop()
    stats:Unregister()
    state = "settled"
    print(string.format("[demo] settlement seed=%d beats=%d perfect=%d good=%d miss=%d killed=%d damage=%s drops=%d exit=%s",
        seed, counts.beats, counts.perfect, counts.good, counts.miss, counts.killed, BattleDemo.Number(stats.Damage),
        drops, tostring(exitId)))
end

return BattleDemo
