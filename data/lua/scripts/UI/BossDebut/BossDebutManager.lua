-- The demo's boss debut: headless, it logs the debut it would show.
local BossDebutManager = {}

function BossDebutManager.ShowDebut(templateId)
    BossDebutManager.shown = templateId
    print(string.format("[ui] boss debut: the debut of boss template %d", templateId))
end

return BossDebutManager
