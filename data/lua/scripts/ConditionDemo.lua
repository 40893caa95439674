-- What the battle room's data decides by its condition expressions: the hero's passives whose
-- triggers test their event (before a hit, a combo, a hit dealt, a heal, a hit taken), the
-- strike whose jump to its finishing block depends on the foe in reach, the finisher's buff that
-- only a healthy hero gains, and that buff's status whose start value is computed. The data
-- decides; this module feeds the combo counters the conditions read and tells each decision
-- once, the first time it is seen, and what the passives healed once the room is over.
local ConditionDemo = {}

local BeatClock = require("BeatClock")
local DemoRoom = require("DemoRoom")

ConditionDemo.Strike = 7101
-- The strike's finishing block, which its jump condition starts.
local JumpBlock = 1
local FocusBuff = 7101
local Passives = {
    { id = 7101, trigger = "before-hurt" },
    { id = 7102, trigger = "combo" },
    { id = 7103, trigger = "heal" },
    { id = 7104, trigger = "damage" },
    { id = 7105, trigger = "hurt" },
}

local hero
local told
local combo, perfectCombo
local focusBefore
local healed, onHp

local function Tell(key, text)
    if told[key] then return end
    told[key] = true
    print("[demo] " .. text)
end

local function Utility()
    return Client.Character.CharacterUtility
end

function ConditionDemo.Start(theHero)
    hero = theHero
    told = {}
    combo, perfectCombo = 0, 0
    focusBefore = nil
    -- Only the passives heal in the room, so what the hero gains is theirs.
    healed = 0
    onHp = function(delta) if delta > 0 then healed = healed + delta end end
    hero.OnHpChanged = hero.OnHpChanged + onHp
    for _, p in ipairs(Passives) do
        hero:AddPassiveSkill(p.id, function()
            Tell("passive" .. p.id, string.format("condition %s of passive %d: true", p.trigger, p.id))
        end)
    end
end

-- Before the hero acts on a judged beat: the combo counters the conditions read, and the combo
-- trigger of the hero's passives.
function ConditionDemo.Judged(judge)
    local U = Utility()
    if BeatClock.IsHit(judge) then combo = combo + 1 else combo = 0 end
    if judge == BeatClock.Judge.Perfect then perfectCombo = perfectCombo + 1 else perfectCombo = 0 end
    U.NormalCombo, U.PerfectCombo = combo, perfectCombo
    if combo > 0 then
        Client.Skill.PassiveSkillUtility.InputComboTrigger(hero, combo, Client.Skill.ComboType.Normal)
    end
    -- The focus's status adds to the cooling rate from its start; what it had before is its base.
    if not hero:GetBuffProcessor():HasBuff(FocusBuff) then
        focusBefore = hero:GetVariableValue(Client.Skill.AttributeType.CDReduction)
    end
end

-- After a strike that was cast: which block its jump condition started.
function ConditionDemo.Struck()
    local skill = hero:GetSkillProcessor():GetSkill(ConditionDemo.Strike)
    local block = skill and skill.CurSkillBlock
    if block == nil then return end
    local jumped = block.Index == JumpBlock
    Tell("jump" .. tostring(jumped), string.format("condition jump of skill %d: %s", ConditionDemo.Strike, tostring(jumped)))
end

function ConditionDemo.Tick()
    if told["focus"] or focusBefore == nil or not hero:GetBuffProcessor():HasBuff(FocusBuff) then return end
    Tell("effect", string.format("condition receiver of effect AddBuff of skill %d: true", ConditionDemo.Strike))
    local value = hero:GetVariableValue(Client.Skill.AttributeType.CDReduction) - focusBefore
    Tell("focus", string.format("start value of status CDReduction of buff %d: %s", FocusBuff, DemoRoom.Round(value)))
end

function ConditionDemo.Finish(roomId)
    for _, p in ipairs(Passives) do hero:RemovePassiveSkill(p.id) end
    hero:GetBuffProcessor():RemoveBuff(FocusBuff, false, false)
    hero.OnHpChanged = hero.OnHpChanged - onHp
    print(string.format("[demo] room %d: the hero's passives healed %s HP", roomId, DemoRoom.Number(healed)))
    local U = Utility()
    U.NormalCombo, U.PerfectCombo = 0, 0
end

return ConditionDemo
