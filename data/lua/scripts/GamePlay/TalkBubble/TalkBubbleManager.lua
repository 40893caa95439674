-- The characters' speech bubbles: the demo logs each one it is asked to show.
local TalkBubbleManager = {}

function TalkBubbleManager.show(id, bubbleId)
    print(string.format("TalkBubble: character %d says bubble %d", id, bubbleId))
end

return TalkBubbleManager
