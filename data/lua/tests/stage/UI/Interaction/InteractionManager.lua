-- Records every state the interaction grid reports, as "type:id".
local InteractionManager = { shown = {} }

function InteractionManager.RefreshState(type, id)
    InteractionManager.shown[#InteractionManager.shown + 1] = string.format("%d:%s", type, id)
end

return InteractionManager
