-- The demo's boss bar: headless, it logs what it would show and keeps the id of the boss whose
-- bar is up, which is how the skill demo finds the monster the room spawned.
local BossHudManager = {}

function BossHudManager.ShowHud(show, characterId, templateId)
    if show then
        if BossHudManager.bossId == characterId then return end
        BossHudManager.bossId = characterId
    elseif BossHudManager.bossId == characterId then
        BossHudManager.bossId = nil
    else
        -- A bar that is not up is not hidden again.
        return
    end
    print(string.format("[ui] boss bar: %s the bar of boss %d (template %d)", show and "show" or "hide", characterId,
        templateId))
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
    local text = string.format("%d/%d", math.floor(boss:GetVariableValue(2) + 0.5), math.floor(boss:GetVariableValue(3) + 0.5))
    if text == shownHp then return end
    shownHp = text
    print(string.format("[ui] boss bar: boss %d has %s HP", id, text))
end

return BossHudManager
