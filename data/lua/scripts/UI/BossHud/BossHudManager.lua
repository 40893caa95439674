-- The demo's boss bar: headless, it logs what it would show and keeps the id of the boss whose
-- bar is up, which is how the skill demo finds the monster the room spawned.
local BossHudManager = {}

function BossHudManager.ShowHud(show, characterId, templateId)
    if show then
        BossHudManager.bossId = characterId
    elseif BossHudManager.bossId == characterId then
        BossHudManager.bossId = nil
    end
    print(string.format("BossHud: %s the bar of boss %d (template %d)", show and "show" or "hide", characterId,
        templateId))
end

return BossHudManager
