-- The demo's message boxes and hint, as the global functions the game calls: headless, each
-- logs its text and buttons and presses nothing.
local function Buttons(...)
    local texts = {}
    for i = 1, select("#", ...) do
        local t = select(i, ...)
        if t ~= nil then texts[#texts + 1] = tostring(t) end
    end
    return table.concat(texts, " / ")
end

function glb_MessageBox(text, action, buttonText)
    print(string.format("[ui] message box: %s [%s]", tostring(text), Buttons(buttonText)))
end

function glb_ConfirmCancelBox(text, confirm, cancel, confirmText, cancelText)
    print(string.format("[ui] message box: %s [%s]", tostring(text), Buttons(confirmText, cancelText)))
end

function glb_ConfirmCancelOtherBox(text, confirm, cancel, other, confirmText, cancelText, otherText)
    print(string.format("[ui] message box: %s [%s]", tostring(text), Buttons(confirmText, cancelText, otherText)))
end

function glb_ShowHint(text)
    print(string.format("[ui] hint: %s", tostring(text)))
end

return true
