-- What every room switch of the road does before the next room is entered: the next room's set
-- of models, effect templates and face textures is collected (its monsters and their skills as
-- its trees name them, the hero, the room's NPCs, and the explicit lists of what its goods, drops
-- and screen effects load), preloaded through the node pool, and whatever the node pool and the
-- object pools hold for the last room that the new set does not name is cleaned. The room is
-- entered once the preload has loaded.
local RoomSwitch = {}

local PlayerDataId = 1
-- The hero carries no weapon record.
local WeaponTemplateId = 0

-- What the rooms' scripts load besides their characters: the exit walk's drops, box and exit,
-- the tutorial's fade camera, the shop's goods and the screen effect of its price.
local ExitWalk = { prefabs = { "prefab/drop/drop_item.ab", "prefab/drop/treasurebox.ab", "prefab/transfer/exit.ab" },
    items = { "icon/drop_d1.ab" } }
local Explicit = {
    [9901] = { prefabs = { "prefab/teach/fadein.ab" }, items = {} },
    -- The corridor's monsters come from its spawn queue, which no spawn tree names.
    [103] = { prefabs = {}, items = {}, monsters = { 1031 } },
    [104] = { prefabs = { "prefab/drop/drop_item.ab", "prefab/ui/screeneffect/ui_screen.ab" }, items = { "icon/goods.ab" } },
}

local preloader, group
-- The paths the last switch preloaded, by kind.
local held = { items = {}, prefabs = {} }
local switches = 0

local function Count(list, contains)
    local n = 0
    for _, path in ipairs(list) do
        if not contains(path) then n = n + 1 end
    end
    return n
end

-- Starts the switch to `roomId`; `Ready()` tells when its preload has loaded. The road's first
-- room (`first`) is preloaded too, so that the first switch cleans what it alone needed.
function RoomSwitch.Begin(roomId, isPassed, first)
    local C = Client.PreloadResourceCollector
    Client.SwitchRoomResourceCleaner.CollectPreloadResources(PlayerDataId, WeaponTemplateId, true, roomId, isPassed or false)
    local own = Explicit[roomId]
    if own then
        C.CollectResourcePrefabs(own.prefabs, false)
        C.CollectResourceItems(own.items, false)
        for _, id in ipairs(own.monsters or {}) do C.CollectMonster(id, true) end
    end
    -- Every fight and shop room ends with the exit walk.
    if roomId ~= 9901 then
        C.CollectResourcePrefabs(ExitWalk.prefabs, false)
        C.CollectResourceItems(ExitWalk.items, false)
    end
    local items, prefabs = C._resourceItemNodePoolPaths, C._resourcePrefabNodePoolPaths
    local cleaned = Count(held.items, C.ContainsResourceItemPath) + Count(held.prefabs, C.ContainsResourcePrefabPath)
    preloader = VantorEngine.ResourcePreloader.New()
    C.Preload(preloader)
    Client.SwitchRoomResourceCleaner.ClearUnusedResources()
    held = { items = items, prefabs = prefabs }
    if not first then switches = switches + 1 end
    local ready = false
    group = VantorEngine.ResourceTools.LoadResourceGroup(preloader, function() ready = true end)
    RoomSwitch.ready = function() return ready or (group ~= nil and group.isLoaded) end
    if first then
        print(string.format("[demo] first room %d: collected=%d preloaded=%d", roomId, #items + #prefabs,
            #preloader:GetNodes()))
        return
    end
    print(string.format("[demo] room switch %d to room %d: collected=%d preloaded=%d cleaned=%d", switches, roomId,
        #items + #prefabs, #preloader:GetNodes(), cleaned))
end

function RoomSwitch.Ready()
    return RoomSwitch.ready == nil or RoomSwitch.ready()
end

return RoomSwitch
