-- Records every boss debut asked for, by template id.
local BossDebutManager = { shown = {} }

function BossDebutManager.ShowDebut(templateId)
    BossDebutManager.shown[#BossDebutManager.shown + 1] = tostring(templateId)
end

return BossDebutManager
