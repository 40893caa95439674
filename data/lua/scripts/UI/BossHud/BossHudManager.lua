-- The demo's boss bar: headless, it logs what it would show and keeps the id of the boss whose
-- bar is up, which is how the skill demo finds the monster the room spawned. What it shows goes
-- into the trace.
local BossHudManager = {}

local state = { shown = false }

local function Publish()
    -- The shell alone (without the game's classes) runs this pack too.
    if Client and Client.PresentationTrace then Client.PresentationTrace.SetUi("bossBar", state) end
end

function BossHudManager.ShowHud(show, characterId, templateId)
    if show then
        if BossHudManager.bossId == characterId then return end
        BossHudManager.bossId = characterId
    elseif BossHudManager.bossId == characterId then
        -- The blow that hides the bar lands in the same frame, before the bar's tick: show it.
        BossHudManager.Tick()
        BossHudManager.bossId = nil
    else
        -- A bar that is not up is not hidden again.
        return
    end
    print(string.format("[ui] boss bar: %s the bar of boss %d (template %d)", show and "show" or "hide", characterId,
        templateId))
    state = show and { shown = true, bossId = characterId, templateId = templateId } or { shown = false }
    Publish()
end

local shownHp

-- The bar's hit points, logged when they change while a bar is up.
function BossHudManager.Tick()
    local id = BossHudManager.bossId
    local boss = id and VantorEngine.Singleton_Client_Character_CharacterManager.Instance:GetCharacter(id)
    if not boss then
        shownHp = nil
        return
    end
    local hp, maxHp = math.floor(boss:GetVariableValue(2) + 0.5), math.floor(boss:GetVariableValue(3) + 0.5)
    local text = string.format("%d/%d", hp, maxHp)
    if text == shownHp then return end
    shownHp = text
    print(string.format("[ui] boss bar: boss %d has %s HP", id, text))
    state.hp, state.maxHp = hp, maxHp
    Publish()
end

Publish()

return BossHudManager
