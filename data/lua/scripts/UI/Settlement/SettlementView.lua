-- What the settlement screen looks like: fitted to the screen's safe area, its panel slides in with
-- its tween group; the end of that slide starts the counts' group (the beats counted up, the bar
-- filled, the tick shown); once counted the panel slides out again and the screen is destroyed.
-- Its backdrop is a texture of the interface's, shown through the raw-image wrapper; its bar is
-- tinted from the missed beats' grey to the Perfect beats' gold by the road's share of Perfect
-- beats. Headless, it logs each step.
local SettlementView = {}

local ViewLoader = require("UI.ViewLoader")

local TemplatePath = "ui/settlement.ab"
local BackdropPath = "ui/icons.ab/icons"

local view
-- The beat pointer's tints for a missed and a Perfect beat.
local Missed, Perfect = Platform.Color.New(0.5, 0.5, 0.5, 1), Platform.Color.New(1, 0.8, 0.2, 1)

local function PanelY(v)
    return string.format("%.0f", v.panel:GetComponent("RectTransform").anchoredPosition3D.y)
end

local function Gone(v)
    v.state = "gone"
    print(string.format("[ui] settlement screen is out: panel at y %s", PanelY(v)))
    v.backdrop:Dispose()
    Tween.TweenDestroy.Begin(v.root, 0, false)
end

local function Counted(v)
    -- The panel's end starts the counts again as it goes out; nobody sees them then.
    if v.state ~= "counting" then return end
    v.state = "going"
    print(string.format("[ui] settlement screen counted %s beats, bar filled %.2f, tick %s; it goes out",
        v.beatsText.text, v.bar.fillAmount, v.tick.value and "shown" or "hidden"))
    v.switch:Play(false)
end

-- Shows the screen with the road's `beats`, `perfect` of them Perfect.
function SettlementView.Open(beats, perfect)
    local v = { state = "loading" }
    view = v
    ViewLoader.Load(TemplatePath, "[ui] the settlement screen", function() return view == v end, function(clone)
        local manifest = clone:GetComponent("Manifest")
        v.root, v.switch, v.counts = clone, manifest:GetItem("Switch"), manifest:GetItem("Counts")
        v.panel, v.beatsText, v.bar = v.switch.gameObject, manifest:GetItem("BeatsText"), manifest:GetItem("Bar")
        v.tick = manifest:GetItem("Tick")
        v.backdrop = Client.UI.UIRawImage.New(manifest:GetItem("Backdrop"))
        v.backdrop:Load(BackdropPath, function(raw)
            local texture = raw.texture
            print(string.format("[ui] settlement screen backdrop: %s", texture and string.format("%s, %dx%d, %s",
                texture.name, texture.width, texture.height, raw.enabled and "shown" or "hidden") or "no texture"))
        end)
        manifest:GetItem("Beats").to = beats
        v.bar.color = Platform.Color.Lerp(Missed, Perfect, beats > 0 and perfect / beats or 0)
        print(string.format("[ui] settlement screen bar tinted %s for %d Perfect of %d beats", tostring(v.bar.color),
            perfect, beats))
        v.switch.OnPlayForwardFinished = function()
            v.state = "counting"
            print(string.format("[ui] settlement screen is in: panel at y %s, counting %d beats", PanelY(v), beats))
        end
        v.switch.OnPlayReverseFinished = function() Gone(v) end
        v.counts.OnPlayForwardFinished = function() Counted(v) end
        local fitted = clone:GetComponent("RectTransform")
        print(string.format("[ui] settlement screen fits the safe area: anchors (%.2f, %.2f) to (%.2f, %.2f)",
            fitted.anchorMin.x, fitted.anchorMin.y, fitted.anchorMax.x, fitted.anchorMax.y))
        v.state = "coming"
        print(string.format("[ui] settlement screen comes in from y %s", PanelY(v)))
        v.switch:Play(true)
    end, function()
        v.state = "gone"
    end)
end

-- Whether the screen has come and gone (or could not come).
function SettlementView.Done()
    return view == nil or view.state == "gone"
end

return SettlementView
