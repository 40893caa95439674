-- Records every speech bubble asked for, as "id:bubble".
local TalkBubbleManager = { shown = {} }

function TalkBubbleManager.show(id, bubbleId)
    TalkBubbleManager.shown[#TalkBubbleManager.shown + 1] = string.format("%d:%d", id, bubbleId)
end

return TalkBubbleManager
