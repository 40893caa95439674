-- The demo's message boxes and hint, as the global functions the game calls: headless, each
-- logs its text and buttons. A box stays up until a button is pressed (`Press`), which runs that
-- button's action; a hint goes after a while (`Tick`). What is up goes into the trace. With the
-- game's classes, the box is also shown on screen (UI/MessageBox).
local Global = {}

-- The shell alone (without the game's classes) runs this pack too.
local View = Client and Client.UI and require("UI.MessageBox.MessageBoxView")

-- Seconds of game time a hint stays up.
local HintTime = 2

local box
local hint, hintSince

local function Publish()
    -- The shell alone (without the game's classes) runs this pack too.
    local trace = Client and Client.PresentationTrace
    if not trace then return end
    trace.SetUi("messageBox", box and { shown = true, text = box.text, buttons = box.buttons } or { shown = false })
    trace.SetUi("hint", hint and { shown = true, text = hint } or { shown = false })
end

-- The buttons' texts and actions, in order; a button without a text is no button.
local function Open(text, ...)
    local buttons, actions = {}, {}
    local n = select("#", ...) // 2
    for i = 1, n do
        local label = select(n + i, ...)
        if label ~= nil then
            buttons[#buttons + 1] = tostring(label)
            actions[#buttons] = (select(i, ...))
        end
    end
    box = { text = tostring(text), buttons = buttons, actions = actions }
    print(string.format("[ui] message box: %s [%s]", box.text, table.concat(buttons, " / ")))
    Publish()
    if View then View.Open(box.text) end
end

function glb_MessageBox(text, action, buttonText)
    Open(text, action, buttonText)
end

function glb_ConfirmCancelBox(text, confirm, cancel, confirmText, cancelText)
    Open(text, confirm, cancel, confirmText, cancelText)
end

function glb_ConfirmCancelOtherBox(text, confirm, cancel, other, confirmText, cancelText, otherText)
    Open(text, confirm, cancel, other, confirmText, cancelText, otherText)
end

function glb_ShowHint(text)
    hint, hintSince = tostring(text), Platform.Time.time
    print(string.format("[ui] hint: %s", hint))
    Publish()
end

-- The box's text, nil while none is up.
function Global.BoxText()
    return box and box.text
end

-- Presses the box's button with that text: the box goes, then the button's action runs (a
-- script function, or the game's wrapped action). False when no such button is up.
function Global.Press(buttonText)
    if box == nil then return false end
    for i, label in ipairs(box.buttons) do
        if label == buttonText then
            local action = box.actions[i]
            box = nil
            print(string.format("[ui] message box: %s pressed", label))
            Publish()
            if View then View.Close() end
            if type(action) == "function" then
                action()
            elseif action ~= nil then
                action:Call()
            end
            return true
        end
    end
    return false
end

function Global.Tick()
    if hint == nil or Platform.Time.time - hintSince < HintTime then return end
    print(string.format("[ui] hint gone: %s", hint))
    hint = nil
    Publish()
end

Publish()

return Global
