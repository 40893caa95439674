-- The demo's boss room (room 102 of stage 1): the room's tree sends an elite beside the hero and,
-- once it is dead, the boss. The hero fights with three passive skills of its own (on hits
-- dealt, on Perfect judgements, on the one-second loop); on a judged beat it strikes what stands
-- in reach, else closes in (a leap fitted against the boss, a charge) or throws its profession
-- skill's projectile. The room's module tells what the system does not log itself: the passives
-- that fire, the buffs and statuses as they come and go, the hits of the sub-casters (the buffs
-- their hits leave), the knock-back, the face-off's result; the HUD shows the icon list. Once the
-- boss is down to half its hit points its next hit fells the hero, which comes back revived, so the
-- settlement screen hears of a real killer; the hero shows its victory face when the boss falls.
local BossDemo = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")
local Duel = require("UI.QTE.QTEManager")
local BossHud = require("UI.BossHud.BossHudManager")
local Hud = require("UI.Hud.HudManager")
local BossCamera = require("Scene.BossCamera")
local BossEffects = require("BossEffects")
local BossSparks = require("BossSparks")

local RoomId = 102
local BossTemplate = 1022
-- Once the boss is down to this share of its hit points, its next hit fells the hero, which comes
-- back through revive template 1.
local FellAtBossShare, ReviveTemplate = 0.5, 1
-- The hero's face when the boss falls, its seconds and its level.
local VictoryFace, VictoryTime, FaceLevel = 3, 2, 0
local Charge, Leap = 1301, 1302
-- The hero's profession skill, which throws a projectile.
local ProfessionSkill = 9901
local Passives = { { id = 3001, name = "riposte" }, { id = 3002, name = "flourish" }, { id = 3003, name = "pulse" } }
-- How far beyond the touching radii the hero's strike reaches (its damage area).
local StrikeReach = 3
-- Beats between two throws of the profession skill.
local ThrowEvery = 6
-- The buffs that say who was hit by what.
local Marks = {
    [2104] = "the boss's orb hit the hero",
    [2105] = "the boss's snare caught the hero",
    [2106] = "the hero's throw hit the boss",
}
local BuffNames = { [2101] = "stunned", [2102] = "enraged", [2103] = "fury", [2104] = "singed", [2105] = "snared",
    [2106] = "marked", [BossEffects.Ward] = "ward" }

local hero, room
local strike, profession
local onBeat
local counts
local seenBuffs, liveBuffs
local knockedFrom, stunned, exposed
local lastThrow
local boss
local enemies
local onHealth
local onBeforeDamage, felled

BossDemo.RoomId = RoomId
-- The way out stands well to the hero's left, beyond the camera's view, where the indicators point
-- at it until the hero gets there.
BossDemo.ExitCells = -7

local function Manager()
    return VantorEngine.Singleton_Client_Character_CharacterManager.Instance
end

local function X(c)
    return DemoRoom.Round(c:GetPosition().x)
end

-- The nearest live enemy the room's module knows of (the boss from its bar, the others from the
-- hits they took or dealt), and the gap between its edge and the hero's.
local function Nearest()
    local best, gap
    local heroX = hero:GetPosition().x
    for id in pairs(enemies) do
        local c = Manager():GetCharacter(id)
        if c == nil or c.IsDead then
            enemies[id] = nil
        else
            local g = math.abs(c:GetPosition().x - heroX) - c:GetActorRadius() - hero:GetActorRadius()
            if gap == nil or g < gap or (g == gap and id < best.ID) then best, gap = c, g end
        end
    end
    return best, gap
end

local function Cast(skill, perfect, what)
    local result = hero:CastSkill(skill, perfect)
    if result ~= Client.Character.CastSkillResult.Success then
        if result == Client.Character.CastSkillResult.Stun then counts.refused = counts.refused + 1 end
        print(string.format("[demo] beat %d: the hero's %s was refused: %s", BeatClock.Count(), what, DemoRoom.ResultName(result)))
        return false
    end
    return true
end

local function Act(beat, judge)
    local target, gap = Nearest()
    local perfect = judge == BeatClock.Judge.Perfect
    if target ~= nil then
        local pos, at = hero:GetPosition(), target:GetPosition()
        hero:LookAt(Platform.Vector3.New(at.x, pos.y, pos.z))
        BossEffects.Faced()
    end
    -- Nothing known yet: the hero strikes where it looks.
    if target == nil or gap <= StrikeReach then
        if Cast(strike, perfect, "strike") and perfect then
            Client.Skill.PassiveSkillUtility.InputPerfectTrigger(hero)
        end
        return
    end
    local isBoss = boss ~= nil and target.ID == boss.ID
    if isBoss and (lastThrow == nil or beat - lastThrow >= ThrowEvery) then
        if Cast(profession, perfect, "throw") then
            lastThrow = beat
            print(string.format("[demo] beat %d: the hero throws at the boss from x %s", beat, X(hero)))
        end
    elseif isBoss and not BossDemo.leapt then
        if Cast(Leap, false, "leap") then
            BossDemo.leapt = true
            BossDemo.moveFrom = X(hero)
            BossDemo.moving = "leaps"
        end
    elseif Cast(Charge, false, "charge") then
        BossDemo.moveFrom = X(hero)
        BossDemo.moving = "charges"
    end
end

-- Buffs on a character as they start and end: the marks of sub-caster hits, the hero's fury.
local function WatchBuffs(c, who)
    if c == nil then return end
    local buffs = c:GetBuffProcessor():GetAllBuffs()
    local now = {}
    for _, b in ipairs(buffs) do
        if b:IsStarted() then
            local key = who .. ":" .. b:GetUniqueID()
            now[key] = true
            if not seenBuffs[key] then
                seenBuffs[key] = true
                counts.buffs = counts.buffs + 1
                local id = b:GetID()
                if Marks[id] then
                    counts.subcasters = counts.subcasters + 1
                    print(string.format("[demo] %s at x %s", Marks[id], X(c)))
                else
                    print(string.format("[demo] %s gains buff %d (%s) for %s s", who, id, BuffNames[id] or "?",
                        DemoRoom.Round(b:GetTotalTime())))
                end
                liveBuffs[#liveBuffs + 1] = { key = key, id = id, who = who }
            end
        end
    end
    -- In the order they began, so the log does not depend on how a table walks its keys.
    local still = {}
    for _, b in ipairs(liveBuffs) do
        if b.who ~= who or now[b.key] then
            still[#still + 1] = b
        elseif not Marks[b.id] then
            print(string.format("[demo] %s's buff %d (%s) is over", who, b.id, BuffNames[b.id] or "?"))
        end
    end
    liveBuffs = still
end

-- The stun on the hero and the rage on the boss, as statuses begin and end.
local function WatchStatuses()
    if hero:IsStun() ~= stunned then
        stunned = hero:IsStun()
        if stunned then counts.statuses = counts.statuses + 1 end
        print(string.format("[demo] beat %d: the hero is %s", BeatClock.Count(), stunned and "stunned" or "no longer stunned"))
    end
    local open = boss ~= nil and not boss.IsDead and boss:GetVariableValue(DemoRoom.AttributeType.DamageDecrease) < 0
    if open ~= exposed then
        exposed = open
        if open then
            counts.statuses = counts.statuses + 1
            print(string.format("[demo] beat %d: the boss takes %s%% more damage", BeatClock.Count(),
                DemoRoom.Round(-100 * boss:GetVariableValue(DemoRoom.AttributeType.DamageDecrease))))
        elseif boss ~= nil then
            print(string.format("[demo] beat %d: the boss takes its usual damage again", BeatClock.Count()))
        end
    end
end

local function WatchMoves()
    local moving = hero.IsAutoMoving
    if moving and not knockedFrom and not BossDemo.moving and hero:IsStun() then
        knockedFrom = X(hero)
    end
    if moving then return end
    if knockedFrom then
        counts.knockbacks = counts.knockbacks + 1
        print(string.format("[demo] the boss knocked the hero back from x %s to x %s", knockedFrom, X(hero)))
        knockedFrom = nil
    elseif BossDemo.moving and not hero:IsCastingSkill() then
        print(string.format("[demo] the hero %s from x %s to x %s", BossDemo.moving, BossDemo.moveFrom, X(hero)))
        BossDemo.moving = nil
    end
end

function BossDemo.Start(theHero)
    hero = theHero
    strike = hero.NormalSkillIDList[1]
    profession = ProfessionSkill
    counts = { buffs = 0, statuses = 0, passives = 0, subcasters = 0, refused = 0, knockbacks = 0 }
    seenBuffs, liveBuffs = {}, {}
    knockedFrom, stunned, exposed, lastThrow, boss = nil, false, false, nil, nil
    enemies, BossDemo.leapt, BossDemo.moving = {}, false, nil
    onHealth = function(target, caster)
        if target and target.ID == BossHud.bossId then BossSparks.Hit(target) end
        for _, c in pairs({ target or false, caster or false }) do
            if c and c.ID ~= hero.ID and not c.IsDead then enemies[c.ID] = true end
        end
    end
    Client.Character.CharacterUtility.RegisterHealthChanged(onHealth)
    felled = nil
    onBeforeDamage = function(target, caster)
        if felled or not target or target.ID ~= hero.ID or not caster or caster.ID ~= BossHud.bossId then return end
        local A = DemoRoom.AttributeType
        if caster:GetVariableValue(A.Hp) > FellAtBossShare * caster:GetVariableValue(A.MaxHp) then return end
        felled = "falling"
        local hp = hero:GetVariableValue(A.Hp)
        -- Hit points no damage counts, but the room took all the same (its battle report says so).
        room.felledHp = (room.felledHp or 0) + hp - 1
        hero:ChangeHp(1 - hp)
        print(string.format("[demo] beat %d: the boss's hit fells the hero from %s HP", BeatClock.Count(),
            DemoRoom.Number(hp)))
    end
    Client.Character.CharacterUtility.RegisterBeforeDamage(onBeforeDamage)
    room = DemoRoom.New(RoomId)
    room.passiveSkills = {}
    for _, p in ipairs(Passives) do table.insert(room.passiveSkills, p.id) end
    hero:SetPosition(Platform.Vector3.New(0, 0, 0))
    hero:LookAt(Platform.Vector3.New(1, 0, 0))
    -- Offline no server keeps a copy of the battle save.
    if Client.RunOptions.Offline then
        print(string.format("[demo] no server copy of the battle save to restore in room %d (offline)", RoomId))
    else
        VantorEngine.Singleton_Client_RoleBattleSaveManager.Instance:RestoreBattleData()
        print(string.format("[demo] battle save restored on entering room %d: the hero has %s of %s HP", RoomId,
            DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.Hp)),
            DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.MaxHp))))
    end
    for _, p in ipairs(Passives) do
        hero:AddPassiveSkill(p.id, function()
            counts.passives = counts.passives + 1
            print(string.format("[demo] beat %d: passive %d (%s) fired", BeatClock.Count(), p.id, p.name))
        end)
    end
    Hud.NameBuffs(BuffNames)
    BossEffects.Start(hero)
    BossSparks.Start()
    room:Enter(hero, function(id, templateId)
        if templateId ~= BossTemplate then return end
        print(string.format("[demo] the boss fell on beat %d", BeatClock.Count()))
        -- On the first level, so it shows over the hero's other faces for its time.
        if hero.Model then hero.Model:ChangeFace(VictoryFace, VictoryTime, FaceLevel, false) end
    end)
    onBeat = function(beat, judge)
        room:Judged(judge)
        if BeatClock.IsHit(judge) then Act(beat, judge) end
    end
    BeatClock.Subscribe(onBeat)
    BossCamera.Start(hero)
end

-- The hero felled by the boss comes back once it lies dead.
local function WatchRevive()
    if felled == "falling" and hero.IsZombie then
        hero:TryRevive(true, ReviveTemplate)
        felled = "reviving"
    elseif felled == "reviving" and not hero.IsDead then
        felled = "back"
        print(string.format("[demo] beat %d: the hero is back with %s HP", BeatClock.Count(),
            DemoRoom.Number(hero:GetVariableValue(DemoRoom.AttributeType.Hp))))
    end
end

function BossDemo.Tick(dt)
    if room.state ~= "fighting" then return end
    BossCamera.Tick(dt)
    WatchRevive()
    local bossId = BossHud.bossId
    boss = bossId and Manager():GetCharacter(bossId) or nil
    if boss and not boss.IsDead then enemies[bossId] = true end
    WatchBuffs(hero, "the hero")
    WatchBuffs(boss, "the boss")
    WatchStatuses()
    WatchMoves()
    BossEffects.Tick(boss)
    BossSparks.Tick(dt)
    if room:TryClear() then
        BossEffects.Stop()
        BossSparks.Stop()
        BeatClock.Unsubscribe(onBeat)
        Client.Character.CharacterUtility.UnRegisterHealthChanged(onHealth)
        Client.Character.CharacterUtility.UnRegisterBeforeDamage(onBeforeDamage)
        for _, p in ipairs(Passives) do hero:RemovePassiveSkill(p.id) end
    end
end

function BossDemo.Cleared()
    return room ~= nil and room:Cleared()
end

function BossDemo.Settle(drops, exitId)
    room:Settle(drops, exitId)
end

function BossDemo.SettlementLine(seed)
    return room:SettlementLine(seed, string.format(" buffs=%d statuses=%d passives=%d subcasters=%d knockbacks=%d refused=%d faceoff=%s",
        counts.buffs, counts.statuses, counts.passives, counts.subcasters, counts.knockbacks, counts.refused,
        Duel.result or "none"))
end

return BossDemo
