-- The demo's HUD: headless, it logs what it would show, once per change: the hero's hit points,
-- its fever, and its icon list (buffs by priority before passives), which it refreshes itself
-- every frame so that the icons' "new" marks follow the frames. What it shows goes into the trace.
local HudManager = {}

local BeatClock = require("BeatClock")
local BossHud = require("UI.BossHud.BossHudManager")
local Global = require("Common.Global")

-- The icon list is that of the host player.
local HostPlayer = -1
local HpAttribute, MaxHpAttribute = 2, 3

-- A run of this many Perfect beats flashes the combo over the screen, and every run as long again.
local ComboRun, ComboEffect, ComboTime = 3, "prefab/ui/screeneffect/combo.ab", 0.5

local hero
local icons
local perfectRun = 0
local shown = {}
local buffNames = {}
local onFever
-- What the trace holds of the HUD, from its first tick on.
local state = { fever = { on = false } }

local function Publish()
    Client.PresentationTrace.SetUi("hud", state)
end

-- Numbers as the rooms' own lines show them.
local Number = require("DemoRoom").Number

-- Logs `text` under `what` when it differs from what was shown last.
local function Show(what, text)
    if shown[what] == text then return end
    shown[what] = text
    print(string.format("[ui] hud %s: %s", what, text))
end

-- Rooms name the buffs they know, for the icons' captions.
function HudManager.NameBuffs(names)
    for id, name in pairs(names) do buffNames[id] = name end
end

function HudManager.Start(theHero)
    hero = theHero
    icons = Client.Character.CharacterUtility.CreateHUDIconGroup(HostPlayer)
    onFever = function(character, on, level)
        if character == nil or character.ID ~= hero.ID then return end
        Show("fever", on and string.format("on (level %d)", level) or "off")
        state.fever = on and { on = true, level = level } or { on = false }
        Publish()
    end
    Client.Character.CharacterUtility.RegisterFeverStatusChanged(onFever)
    BeatClock.Subscribe(function(beat, judge)
        if judge ~= BeatClock.Judge.Perfect then
            perfectRun = 0
            return
        end
        perfectRun = perfectRun + 1
        if perfectRun % ComboRun ~= 0 then return end
        Client.ScreenEffectManager.Instance:ApplyUIEffect(ComboEffect, ComboTime)
        print(string.format("[ui] combo: %d Perfect beats in a row on beat %d", perfectRun, beat))
    end)
end

-- The list as text, and as the trace holds it.
local function IconList()
    local parts, list = {}, {}
    for i = 0, icons.Count - 1 do
        local icon = icons:get_Item(i)
        if icon then
            local name = icon.type == 0 and (buffNames[icon.templateID] or "buff") or "passive"
            parts[#parts + 1] = string.format("%s %d%s", name, icon.templateID, icon.isNew and " (new)" or "")
            list[#list + 1] = { name = name, id = icon.templateID, new = icon.isNew }
        end
    end
    return table.concat(parts, ", "), list
end

-- The list as last logged, without its "new" marks.
local lastIcons

-- The list as last published, with its "new" marks.
local publishedIcons

function HudManager.Tick()
    if hero == nil then return end
    BossHud.Tick()
    Global.Tick()
    local hp, maxHp = hero:GetVariableValue(HpAttribute), hero:GetVariableValue(MaxHpAttribute)
    local changed = false
    if hp ~= state.hp or maxHp ~= state.maxHp then
        state.hp, state.maxHp, changed = hp, maxHp, true
    end
    Show("hp", Number(hp) .. "/" .. Number(maxHp))
    Client.Character.CharacterUtility.RefreshHUDIconList(HostPlayer)
    local text, list = IconList()
    if text ~= publishedIcons then
        publishedIcons, state.icons, changed = text, list, true
    end
    if changed then Publish() end
    local plain = text:gsub(" %(new%)", "")
    if plain == lastIcons then return end
    lastIcons = plain
    print(string.format("[ui] hud icons: %s", text == "" and "none" or text))
end

function HudManager.State()
    return { hp = shown.hp, fever = shown.fever, icons = lastIcons }
end

return HudManager
