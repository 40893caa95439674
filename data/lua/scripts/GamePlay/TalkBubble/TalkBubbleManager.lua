-- The characters' speech bubbles: the demo logs each one it is asked to show.
local TalkBubbleManager = {}

-- The bubbles shown so far, by bubble id: how often each was.
TalkBubbleManager.said = {}

function TalkBubbleManager.show(id, bubbleId)
    TalkBubbleManager.said[bubbleId] = (TalkBubbleManager.said[bubbleId] or 0) + 1
    print(string.format("TalkBubble: character %d says bubble %d", id, bubbleId))
end

return TalkBubbleManager
