-- Records every boss bar shown or hidden, as "show:characterId:templateId".
local BossHudManager = { shown = {} }

function BossHudManager.ShowHud(show, characterId, templateId)
    BossHudManager.shown[#BossHudManager.shown + 1] = string.format("%s:%d:%d", tostring(show), characterId, templateId)
end

return BossHudManager
