-- The demo's off-screen indicators: headless, it logs what the game tells it to point at, once
-- per change: the four corner exits and the kind shown on each side. What it shows goes into the
-- trace.
local IndicationManager = {}

local Kinds = { [0] = "none", "monster", "treasure box", "stop", "left exit", "right exit", "wish", "random shop" }

local last

local function Kind(value)
    return Kinds[math.tointeger(value) or -1] or tostring(value)
end

function IndicationManager.refresh(leftTop, leftBottom, rightTop, rightBottom, leftType, rightType)
    local corners = {}
    for i, on in ipairs({ leftTop, leftBottom, rightTop, rightBottom }) do
        if on then corners[#corners + 1] = ({ "left top", "left bottom", "right top", "right bottom" })[i] end
    end
    local text = string.format("left %s, right %s, corner exits %s", Kind(leftType), Kind(rightType),
        #corners == 0 and "none" or table.concat(corners, " "))
    if text == last then return end
    last = text
    print("[ui] indicators: " .. text)
    if Client and Client.PresentationTrace then
        Client.PresentationTrace.SetUi("indicators", { left = Kind(leftType), right = Kind(rightType), corners = corners })
    end
end

function IndicationManager.State()
    return last
end

return IndicationManager
