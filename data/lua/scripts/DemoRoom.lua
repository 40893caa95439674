-- What every fight room of the demo's road shares: the stage and its borders, the beats and
-- judgements it counts, the monsters killed, the damage counter over the hero, the room's
-- completion once its monsters are over, and its settlement line.
local DemoRoom = {}
DemoRoom.__index = DemoRoom

local BeatClock = require("BeatClock")
local NetDemo = require("NetDemo")

local StageId, StageDataId = 1, 1
local LeftBorder, RightBorder = -20, 40

DemoRoom.StageId = StageId
DemoRoom.AttributeType = { Hp = 2, MaxHp = 3, DamageDecrease = 7, PerfectBonus = 8, FeverMax = 16, FeverGen = 17,
    FeverLoss = 18 }

-- Numbers as the system's own texts show them: the shortest text that reads back the same.
function DemoRoom.Number(x)
    if x == math.floor(x) and math.abs(x) < 1e15 then return string.format("%d", x) end
    for digits = 1, 17 do
        local text = string.format("%." .. digits .. "g", x)
        if tonumber(text) == x then return text end
    end
    return string.format("%.17g", x)
end

-- A refused cast's result by name, as the scripts' enumeration has it.
function DemoRoom.ResultName(result)
    for name, value in pairs(Client.Character.CastSkillResult) do
        if value == result and type(name) == "string" then return name end
    end
    return tostring(result)
end

-- A measured value to two decimals, shown as above.
function DemoRoom.Round(x)
    return DemoRoom.Number(math.floor(x * 100 + 0.5) / 100)
end

-- The rooms by id, for the settlement screen's counts.
local byRoom = {}

-- A room without a fight (`fought` false) sends no battle report.
function DemoRoom.New(roomId, fought)
    local room = setmetatable({ roomId = roomId, fought = fought ~= false,
        counts = { beats = 0, perfect = 0, good = 0, miss = 0, killed = 0 } }, DemoRoom)
    byRoom[roomId] = room
    return room
end

function DemoRoom.Of(roomId)
    return byRoom[roomId]
end

-- `onDead(id, templateId)` hears of every monster that dies in the room.
function DemoRoom:Enter(hero, onDead)
    self.hero = hero
    local stage = VantorEngine.Singleton_StageUtility.Instance
    stage:SetCurStage(StageId, StageDataId)
    stage:SetSceneBorder(LeftBorder, RightBorder)
    self.stats = Client.HostPlayerBattleStatistics.New()
    self.stats:Register()
    self.stats:OnStart()
    self.onDead = function(id, templateId)
        if id == hero.ID then return end
        self.counts.killed = self.counts.killed + 1
        print(string.format("[demo] monster %d (template %d) died on beat %d", id, templateId, BeatClock.Count()))
        if onDead then onDead(id, templateId) end
    end
    Client.Character.CharacterUtility.RegisterCharacterDead(self.onDead)
    Client.AIInterface.OnEnterRoom(StageId, self.roomId, false)
    BeatClock.Restart()
    self.state = "fighting"
    print(string.format("[demo] entered room %d of stage %d with %s HP", self.roomId, StageId,
        DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.Hp))))
end

function DemoRoom:Judged(judge)
    local counts = self.counts
    counts.beats = counts.beats + 1
    if judge == BeatClock.Judge.Perfect then
        counts.perfect = counts.perfect + 1
    elseif BeatClock.IsHit(judge) then
        counts.good = counts.good + 1
    else
        counts.miss = counts.miss + 1
    end
end

-- Completes the room once its tree is over and its monsters are dead; true when it did.
function DemoRoom:TryClear()
    if self.state ~= "fighting" or not Client.AIInterface.HasNoMoreMonsters() then return false end
    Client.Character.CharacterUtility.UnRegisterCharacterDead(self.onDead)
    Client.AIInterface.OnCompleteRoom(StageId, self.roomId)
    self.state = "cleared"
    print(string.format("[demo] room %d cleared after %d beats, the hero has %s HP", self.roomId, self.counts.beats,
        DemoRoom.Number(self.hero:GetVariableValue(DemoRoom.AttributeType.Hp))))
    return true
end

function DemoRoom:Cleared()
    return self.state == "cleared" or self.state == "settled"
end

-- The fight's end: the damage counter stops; the room's reward and exit are kept for its line.
function DemoRoom:Settle(drops, exitId)
    self.stats:OnStop()
    self.stats:Unregister()
    self.drops, self.exitId, self.damage = drops, exitId, self.stats.Damage
    self.state = "settled"
    if self.fought then NetDemo.ReportBattle(self) end
end

-- "[demo] settlement room=.." with `extra` (already formatted) at its end.
function DemoRoom:SettlementLine(seed, extra)
    local c = self.counts
    return string.format("[demo] settlement room=%d seed=%d beats=%d perfect=%d good=%d miss=%d killed=%d damage=%s drops=%d exit=%s%s",
        self.roomId, seed, c.beats, c.perfect, c.good, c.miss, c.killed, DemoRoom.Number(self.damage or 0),
        self.drops or 0, tostring(self.exitId), extra or "")
end

return DemoRoom
