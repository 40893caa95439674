-- The demo's boss debut: headless, it logs the debut it would show.
local BossDebutManager = {}

-- The debut's flash over the screen, for as long as the debut shows.
local DebutEffect, DebutTime = "prefab/ui/screeneffect/debut.ab", 1.5

function BossDebutManager.ShowDebut(templateId)
    BossDebutManager.shown = templateId
    Client.ScreenEffectManager.Instance:ApplyUIEffect(DebutEffect, DebutTime)
    print(string.format("[ui] boss debut: the debut of boss template %d", templateId))
end

return BossDebutManager
