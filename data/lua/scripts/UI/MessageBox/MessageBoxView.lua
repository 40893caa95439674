-- What the message box looks like: its interface template slides in when its text is set (the
-- text's change starts the panel's tween group through an event transfer) with its icon filling,
-- and slides out when a button is pressed; it is gone once its tweens have run back. Headless, it
-- logs when it is in and out and what its icon shows.
local MessageBoxView = {}

local ViewLoader = require("UI.ViewLoader")

local TemplatePath = "ui/messagebox.ab"
local IconPath, PressedSprite = "ui/icons.ab/star", "heart"

local view

local function PanelY(v)
    return string.format("%.0f", v.panel:GetComponent("RectTransform").anchoredPosition3D.y)
end

local function Icon(v)
    return string.format("%s (%s)", v.icon.SpriteName ~= "" and v.icon.SpriteName or v.icon.SpriteLocalPath,
        v.icon.Enabled and "shown" or "hidden")
end

local function In(v)
    v.state = "in"
    print(string.format("[ui] message box is in: panel at y %s, icon %s, filled %.2f", PanelY(v), Icon(v),
        v.iconImage.fillAmount))
    if v.closing then MessageBoxView.Close() end
end

local function Out(v)
    v.state = "out"
    print(string.format("[ui] message box is out: panel at y %s, icon %s", PanelY(v), Icon(v)))
    v.icon:Dispose()
    Tween.TweenDestroy.Begin(v.root, 0, false)
    if view == v then view = nil end
end

-- Opens the box's view over `text`; a view still up goes at once.
function MessageBoxView.Open(text)
    if view and view.root then Platform.Object.Destroy(view.root) end
    local v = { state = "loading" }
    view = v
    ViewLoader.Load(TemplatePath, "[ui] the message box", function() return view == v end, function(clone)
        local manifest = clone:GetComponent("Manifest")
        v.root, v.switch = clone, manifest:GetItem("Switch")
        v.panel, v.iconImage = v.switch.gameObject, manifest:GetItem("Icon")
        v.icon = Client.UI.UIImage.New(v.iconImage)
        v.icon:Load(IconPath)
        v.switch.OnPlayForwardFinished = function() In(v) end
        v.switch.OnPlayReverseFinished = function() Out(v) end
        v.state = "coming"
        print(string.format("[ui] message box comes in from y %s", PanelY(v)))
        -- Setting the text starts the panel's tweens.
        clone:GetComponent("TextEx").text = text
    end, function()
        if view == v then view = nil end
    end)
end

-- The box's button was pressed: its icon turns to the pressed one and the box slides out (once it
-- is in, when it is still coming).
function MessageBoxView.Close()
    local v = view
    if v == nil then return end
    if v.state ~= "in" then
        v.closing = true
        return
    end
    v.state = "going"
    v.icon.SpriteName = PressedSprite
    print(string.format("[ui] message box goes out: icon %s", Icon(v)))
    v.switch:Play(false)
end

return MessageBoxView
