-- The demo's boss bar: headless, it logs what it would show and keeps the id of the boss whose
-- bar is up, which is how the skill demo finds the monster the room spawned. What it shows goes
-- into the trace. It listens to the boss's hit points and destruction; the bar is redrawn in
-- the HUD's tick after a change, as a drawn bar would be.
local BossHudManager = {}

local state = { shown = false }

local function Publish()
    -- The shell alone (without the game's classes) runs this pack too.
    if Client and Client.PresentationTrace then Client.PresentationTrace.SetUi("bossBar", state) end
end

-- The boss whose bar is up, while it lives; the bar's text as last logged; whether the boss's
-- hit points changed since.
local boss, shownHp, dirty

local function OnHpChanged(delta) dirty = true end

local function Unlisten()
    if not boss then return end
    if not boss.IsDisposed then
        boss.OnHpChanged = boss.OnHpChanged - OnHpChanged
        boss.OnDestroy = boss.OnDestroy - BossHudManager.OnBossDestroy
    end
    boss, shownHp, dirty = nil, nil, false
end

-- Destroy drops the listeners itself.
function BossHudManager.OnBossDestroy(character)
    if character == boss then boss, shownHp, dirty = nil, nil, false end
end

local function Listen(id)
    Unlisten()
    boss = VantorEngine.Singleton_Client_Character_CharacterManager.Instance:GetCharacter(id)
    if not boss then return end
    boss.OnHpChanged = boss.OnHpChanged + OnHpChanged
    boss.OnDestroy = boss.OnDestroy + BossHudManager.OnBossDestroy
    dirty = true
end

function BossHudManager.ShowHud(show, characterId, templateId)
    if show then
        if BossHudManager.bossId == characterId then return end
        BossHudManager.bossId = characterId
        Listen(characterId)
    elseif BossHudManager.bossId == characterId then
        -- The blow that hides the bar lands in the same frame, before the bar's tick, and a
        -- killing blow reports death before its change of hit points: show it.
        dirty = true
        BossHudManager.Tick()
        BossHudManager.bossId = nil
        Unlisten()
    else
        -- A bar that is not up is not hidden again.
        return
    end
    print(string.format("[ui] boss bar: %s the bar of boss %d (template %d)", show and "show" or "hide", characterId,
        templateId))
    state = show and { shown = true, bossId = characterId, templateId = templateId } or { shown = false }
    Publish()
end

-- The bar's hit points, logged when they changed while a bar is up.
function BossHudManager.Tick()
    if not boss or not dirty then return end
    dirty = false
    local hp, maxHp = math.floor(boss:GetVariableValue(2) + 0.5), math.floor(boss:GetVariableValue(3) + 0.5)
    local text = string.format("%d/%d", hp, maxHp)
    if text == shownHp then return end
    shownHp = text
    print(string.format("[ui] boss bar: boss %d has %s HP", BossHudManager.bossId, text))
    state.hp, state.maxHp = hp, maxHp
    Publish()
end

Publish()

return BossHudManager
