-- The demo's shop room (room 104 of stage 1): the shopkeeper stands in the room from static data
-- and turns to the hero; the goods stand on the room's grid. The hero walks to the good the seed
-- picks, says yes to the shop's question and buys it from the server, paying its price in
-- health; the room is then completed (a late NPC comes in), the hero walks up to the shopkeeper,
-- who speaks, and the room is cleared.
local ShopDemo = {}

local BeatClock = require("BeatClock")
local CellWalk = require("CellWalk")
local DemoRoom = require("DemoRoom")
local DropDust = require("DropDust")
local NetDemo = require("NetDemo")
local GoodsList = require("UI.Shop.GoodsListManager")
local TalkBubble = require("GamePlay.TalkBubble.TalkBubbleManager")
local Global = require("Common.Global")

local StageId, RoomId = DemoRoom.StageId, 104
-- How far either way the hero looks for the gift, in cells.
local SearchCells = 3
local Shopkeeper, LateNpc = 10401, 10402
-- The shopkeeper's greeting (its tree's bubble), and how long the hero waits for it.
local Greeting, GreetingWait = 10401, 1
-- How long the player reads the shop's question before pressing its button.
local ConfirmWait, Buy, Cancel = 0.5, "Buy", "Cancel"
local ShopkeeperX = 12
local GoodPath = "prefab/drop/drop_item.ab"
local GoodIcon = "icon/goods.ab"
-- The shopkeeper's gift, left lying when the hero steps out and found again when it is back.
local GiftId, GiftPath = "gift", "prefab/drop/drop_item.ab"
local ItemType = { Drop = 1, Commodity = 3, Npc = 4 }
local Hp = DemoRoom.AttributeType.Hp
-- The text the shop's price label reads its unit from (the game's name of hit points).
local PriceUnitText = 1001
-- The goods on sale, left to right, each with its price in health.
local Goods = {
    { id = "g1", x = 4, price = 10 },
    { id = "g2", x = 6, price = 20 },
    { id = "g3", x = 8, price = 30 },
}

ShopDemo.RoomId = RoomId
ShopDemo.Goods = Goods

local hero, room, walk, state
local greetings, waited
local wanted, bought
-- Where the gift lay before the hero stepped out.
local giftX
local yaw
local Number = DemoRoom.Number

-- The shopkeeper's yaw as it faces the hero, logged when it changes.
local function WatchShopkeeper()
    local model = Client.Npc.NpcInterface.GetModel(Shopkeeper)
    if not model then return end
    local y = model:GetRotation().eulerAngles.y
    if y > 180 then y = y - 360 end
    y = math.floor(y + 0.5)
    if y == yaw then return end
    yaw = y
    print(string.format("[demo] the shopkeeper turns to yaw %d, the hero at x %s", y, DemoRoom.Round(hero:GetPosition().x)))
end

-- Back beside the shopkeeper, clear of the goods, where the way out is put up.
local function OnShopkeeperAgain(type, id)
    if type ~= ItemType.Npc or id ~= tostring(Shopkeeper) then return end
    walk.state = "idle"
    state = "done"
end

local function OnGiftAgain(type, id)
    if type ~= ItemType.Drop or id ~= GiftId then return end
    print(string.format("[demo] drop %s lies at x %s again", GiftId, Number(hero:GetPosition().x)))
    Client.Drop.DropInterface.DestroyDropItem(GiftId)
    print(string.format("[demo] picked up %s at x %s", GiftId, Number(hero:GetPosition().x)))
    DropDust:Show(hero:GetPosition(), "for the pick-up of " .. GiftId)
    walk:To(ShopkeeperX, OnShopkeeperAgain)
end

-- Out of the room with the gift still lying, and back into the passed room: its NPCs are there
-- at once, and the gift lies where it lay.
local function StepOutAndBackIn()
    if giftX == nil then
        state = "done"
        return
    end
    Client.AIInterface.OnExitRoom(StageId, RoomId, false)
    local drops, commodities = Client.Drop.DropInterface, Client.Commodity.CommodityInterface
    drops.DestroyAllDropItems()
    commodities.DestroyAllCommodityItems()
    print(string.format("[demo] the hero steps out of room %d, drop %s lying at x %s", RoomId, GiftId, Number(giftX)))
    hero:SetPosition(Platform.Vector3.New(0, 0, 0))
    Client.AIInterface.OnEnterRoom(StageId, RoomId, true)
    for _, good in ipairs(Goods) do
        if good ~= bought then
            commodities.SpawnCommodityItemIcon(good.id, GoodPath, Platform.Vector3.New(good.x, 0, 0), GoodIcon)
        end
    end
    drops.SpawnDropItem(GiftId, GiftPath, 1)
    print(string.format("[demo] re-entered room %d (passed): NPC %d %s", RoomId, LateNpc,
        Client.Npc.NpcInterface.GetModel(LateNpc) and "is there" or "is not there"))
    walk:To(giftX, OnGiftAgain, function()
        print(string.format("[demo] drop %s is not at x %s again", GiftId, Number(giftX)))
        walk:To(ShopkeeperX, OnShopkeeperAgain)
    end)
    state = "returning"
end

local function OnShopkeeperCell(type, id)
    if type ~= ItemType.Npc or id ~= tostring(Shopkeeper) then return end
    print(string.format("[demo] the hero speaks to the shopkeeper at x %s", Number(hero:GetPosition().x)))
    greetings = TalkBubble.said[Greeting] or 0
    Client.Interaction.InteractionInterface.OnInteraction(type, id)
    GoodsList.Close()
    walk.state = "idle"
    -- The shopkeeper's tree hears it on its next tick; the hero steps out once it has spoken.
    state, waited = "greeted", 0
end

local function OnGiftCell(type, id)
    if type ~= ItemType.Drop or id ~= GiftId then return end
    giftX = hero:GetPosition().x
    print(string.format("[demo] drop %s lies at x %s", GiftId, Number(giftX)))
    walk:To(ShopkeeperX, OnShopkeeperCell)
end

-- The shop has no monsters, so the room is completed once the hero has shopped.
local function Complete()
    if not room:TryClear() then print(string.format("[demo] room %d could not be completed", RoomId)) end
    print(string.format("[demo] room %d completed: NPC %d %s", RoomId, LateNpc,
        Client.Npc.NpcInterface.GetModel(LateNpc) and "came in" or "did not come"))
    -- The shopkeeper's gift falls beside the hero, which finds it (left first, as the grid
    -- places it, then right) before going to thank the shopkeeper.
    Client.Drop.DropInterface.SpawnDropItem(GiftId, GiftPath, 1)
    local from = hero:GetPosition().x
    walk:To(from - SearchCells * CellWalk.CellLength, OnGiftCell, function()
        walk:To(from + SearchCells * CellWalk.CellLength, OnGiftCell, function()
            print(string.format("[demo] drop %s was not found", GiftId))
            walk:To(ShopkeeperX, OnShopkeeperCell)
        end)
    end)
    state = "greeting"
end

local function Paid(answer)
    if answer == nil then
        print(string.format("[demo] good %s is not sold: there is no server to buy it from", wanted.id))
        return Complete()
    end
    if not answer.result then
        print(string.format("[demo] the server refused good %s", wanted.id))
        return Complete()
    end
    local before = hero:GetVariableValue(Hp)
    Client.Commodity.CommodityInterface.CosumeHp(-wanted.price)
    Client.Commodity.CommodityInterface.DestroyCommodityItem(wanted.id)
    bought = wanted
    for i, good in ipairs(Goods) do
        if good == wanted then GoodsList.ScrollTo(i) end
    end
    print(string.format("[demo] bought good %s (answer 20103, count %d) for %d HP: %s -> %s HP", wanted.id,
        answer.buyCount or 0, wanted.price, Number(before), Number(hero:GetVariableValue(Hp))))
    Complete()
end

local function OnGoodCell(type, id)
    if type ~= ItemType.Commodity then return end
    print(string.format("[demo] the hero stands at good %s", id))
    if id ~= wanted.id then return end
    walk.state = "idle"
    state, waited = "asked", 0
    glb_ConfirmCancelBox(string.format("Buy %s for %d HP?", id, wanted.price), function()
        state = "buying"
        print(string.format("[demo] buying good %s (10102)", id))
        NetDemo.BuyGoods(id, 1, Paid)
    end, nil, Buy, Cancel)
end

function ShopDemo.Start(theHero)
    hero, yaw, bought = theHero, nil, nil
    -- The room is entered at its birth point, facing the goods.
    hero:SetPosition(Platform.Vector3.New(0, 0, 0))
    hero:LookAt(Platform.Vector3.New(1, 0, 0))
    room = DemoRoom.New(RoomId, false)
    room:Enter(hero)
    -- Nobody plays in the shop: its beats draw no judgements, up to its settlement.
    BeatClock.JudgeBy(function() return nil end)
    local commodities = Client.Commodity.CommodityInterface
    for _, good in ipairs(Goods) do
        commodities.SpawnCommodityItemIcon(good.id, GoodPath, Platform.Vector3.New(good.x, 0, 0), GoodIcon)
    end
    wanted = Goods[Platform.RandomSource.New(Client.RunOptions.Seed):Next(#Goods) + 1]
    print(string.format("[demo] shop room %d: %d goods, the hero wants %s for %d HP; NPC %d %s", RoomId, #Goods,
        wanted.id, wanted.price, LateNpc, Client.Npc.NpcInterface.GetModel(LateNpc) and "is there" or "is not there yet"))
    local unit = StaticData.InternationalText.New(PriceUnitText)
    print(string.format("[demo] shop room %d: prices are told in \"%s\" (text %d)", RoomId, unit:ToString(), unit.ID))
    GoodsList.Open(Goods, Shopkeeper)
    walk = CellWalk.New(hero)
    walk:To(wanted.x, OnGoodCell)
    state = "shopping"
end

function ShopDemo.Tick(dt)
    GoodsList.Tick()
    DropDust:Tick(dt)
    if state == nil or state == "done" then return end
    if state == "greeted" then
        waited = waited + dt
        local spoke = (TalkBubble.said[Greeting] or 0) > greetings
        if not spoke and waited < GreetingWait then return end
        if not spoke then print("[demo] the shopkeeper did not answer") end
        StepOutAndBackIn()
    elseif state == "asked" then
        waited = waited + dt
        if waited >= ConfirmWait then Global.Press(Buy) end
    end
    WatchShopkeeper()
    walk:Tick(dt)
    if walk:Failed() then
        print("[demo] the hero gave up in the shop: " .. walk:Failed())
        if state == "shopping" then Complete() end
        state = "done"
    end
end

-- True once the hero has shopped and spoken to the shopkeeper.
function ShopDemo.Cleared()
    return state == "done" and room:Cleared() and GoodsList.Closed()
end

function ShopDemo.Settle(drops, exitId)
    BeatClock.JudgeBy(nil)
    room:Settle(drops, exitId)
end

function ShopDemo.SettlementLine(seed)
    return room:SettlementLine(seed, bought and string.format(" bought=%s price=%d", bought.id, bought.price) or " bought=none")
end

-- The good bought, nil when none was.
function ShopDemo.Bought()
    return bought
end

return ShopDemo
