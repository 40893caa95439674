-- The demo's interaction prompt: headless, it keeps what the room's grid reported last for the
-- role's cell (type 0 for nothing; 1 a drop, 2 an exit, 3 goods, 4 an NPC) and counts the
-- reports, so a caller can wait for one made after the role arrived.
local InteractionManager = { type = 0, id = "", reports = 0 }

function InteractionManager.RefreshState(type, id)
    InteractionManager.type = type
    InteractionManager.id = id
    InteractionManager.reports = InteractionManager.reports + 1
end

return InteractionManager
