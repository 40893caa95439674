-- Once the hero stands, it enters the demo room, whose tree spawns a slime two units ahead of
-- it; the slime gets a guard buff and the hero slashes it every 0.6 s, alternately off and on the
-- beat, logging the slime's hit points until it dies; then the room is completed and left, and the
-- damage the hero took there is logged.
local SkillDemo = {}

local hero, slime
local elapsed = 0
local casts = 0
local lastHp
local dead = false
local onDead
local room
local stats
local BossHud = require("UI.BossHud.BossHudManager")

local AttributeType = { Attack = 1, MaxHp = 3, Hp = 2, PerfectBonus = 8, Defence = 12 }

function SkillDemo.Start(theHero)
    hero = theHero
    hero:ChangeVariableValue(AttributeType.Attack, 100, 100, true, true)
    hero:ChangeVariableValue(AttributeType.PerfectBonus, 0.5, 0, true, true)
    -- The room's spawn tree spawns the slime through the monster manager, which scales it from
    -- the stage record and tells the boss bar.
    local stage = VantorEngine.Singleton_StageUtility.Instance
    stage:SetCurStage(1, 1)
    stage:SetSceneBorder(-20, 40)
    stats = Client.HostPlayerBattleStatistics.New()
    stats:Register()
    stats:OnStart()
    Client.AIInterface.OnEnterRoom(1, 1, false)
    room = "entered"
    print("SkillDemo: entered room 1")
    onDead = function(id, templateId)
        if slime == nil or id ~= slime.ID then return end
        dead = true
        print(string.format("SkillDemo: slime %d (template %d) died after %d casts", id, templateId, casts))
    end
    Client.Character.CharacterUtility.RegisterCharacterDead(onDead)
end

-- The slime once the room has spawned it: it wears a guard buff before the first slash.
local function FindSlime()
    local id = BossHud.bossId
    if id == nil then return end
    slime = VantorEngine.Singleton_Client_Character_CharacterManager.Instance:GetCharacter(id)
    if slime == nil then return end
    -- The guard buff: an endless attribute status of Defence +20.
    slime:GetBuffProcessor():AddBuff(201, slime, -1)
    lastHp = slime:GetVariableValue(AttributeType.Hp)
    print(string.format("SkillDemo: slime %d spawned at x %.2f with %.0f HP", slime.ID, slime:GetPosition().x, lastHp))
    elapsed = 0.6
end

-- Once the room's tree has seen the slime's group dead, the room is completed and left.
local function LeaveRoom()
    if not Client.AIInterface.HasNoMoreMonsters() then return end
    Client.AIInterface.OnCompleteRoom(1, 1)
    Client.AIInterface.OnExitRoom(1, 1, false)
    room = "left"
    print("SkillDemo: room 1 cleared and left")
    stats:OnStop()
    stats:Unregister()
    print(string.format("SkillDemo: the hero took %.1f damage in room 1", stats.Damage))
end

-- Over once the room has been left (at once when the fight never started).
function SkillDemo.Done()
    return room == nil or room == "left"
end

function SkillDemo.Tick(dt)
    if room ~= "entered" then return end
    if slime == nil then
        FindSlime()
        return
    end
    local hp = slime:GetVariableValue(AttributeType.Hp)
    if hp ~= lastHp then
        lastHp = hp
        print(string.format("SkillDemo: slime HP %.0f", hp))
    end
    if dead then
        if onDead then
            Client.Character.CharacterUtility.UnRegisterCharacterDead(onDead)
            onDead = nil
        end
        LeaveRoom()
        return
    end
    elapsed = elapsed + dt
    if elapsed < 0.6 then return end
    elapsed = elapsed - 0.6
    local perfect = casts % 2 == 1
    local result = hero:CastSkill(1001, perfect)
    casts = casts + 1
    if result ~= Client.Character.CastSkillResult.Success then
        print("SkillDemo: cast " .. casts .. " refused: " .. tostring(result))
    end
end

return SkillDemo
