-- Once the hero stands, a slime with a guard buff is spawned two units ahead of it and the hero
-- slashes it every 0.6 s, alternately off and on the beat, logging the slime's hit points until
-- it dies.
local SkillDemo = {}

local hero, slime
local elapsed = 0
local casts = 0
local lastHp
local dead = false
local onDead

local AttributeType = { Attack = 1, MaxHp = 3, Hp = 2, PerfectBonus = 8, Defence = 12 }

function SkillDemo.Start(theHero)
    local manager = VantorEngine.Singleton_Client_Character_CharacterManager.Instance
    hero = theHero
    hero:ChangeVariableValue(AttributeType.Attack, 100, 100, true, true)
    hero:ChangeVariableValue(AttributeType.PerfectBonus, 0.5, 0, true, true)
    slime = manager:Spawn()
    local ok = Client.Character.CharacterUtility.ResetCharacter(slime, 7, Client.Skill.CharacterType.Monster,
        Client.Skill.CampType.Monster)
    if not ok then
        print("SkillDemo: the slime's template is missing")
        slime = nil
        return
    end
    local at = hero:GetPosition()
    slime:SetPosition(Platform.Vector3.New(at.x + 2, at.y, at.z))
    slime:LookAt(at)
    slime:ChangeVariableValue(AttributeType.MaxHp, 1000, 0, true, true)
    slime:ChangeHp(slime:GetVariableValue(AttributeType.MaxHp) - slime:GetVariableValue(AttributeType.Hp))
    -- The guard buff: an endless attribute status of Defence +20.
    slime:GetBuffProcessor():AddBuff(201, slime, -1)
    lastHp = slime:GetVariableValue(AttributeType.Hp)
    print(string.format("SkillDemo: slime %d spawned at x %.2f with %.0f HP", slime.ID, at.x + 2, lastHp))
    onDead = function(id, templateId)
        if id ~= slime.ID then return end
        dead = true
        print(string.format("SkillDemo: slime %d (template %d) died after %d casts", id, templateId, casts))
    end
    Client.Character.CharacterUtility.RegisterCharacterDead(onDead)
    elapsed = 0.6
end

function SkillDemo.Tick(dt)
    if slime == nil then return end
    local hp = slime:GetVariableValue(AttributeType.Hp)
    if hp ~= lastHp then
        lastHp = hp
        print(string.format("SkillDemo: slime HP %.0f", hp))
    end
    if dead then
        Client.Character.CharacterUtility.UnRegisterCharacterDead(onDead)
        slime = nil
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
