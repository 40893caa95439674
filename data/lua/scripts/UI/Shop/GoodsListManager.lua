-- The shop's goods window: built from its interface template, whose parts its manifest names;
-- the goods are shown in its list, fed by a data provider, one cell a good; the panel slides in
-- and out with its tween. Headless, it logs what it binds and when the tween starts and ends.
local GoodsListManager = {}
GoodsListManager.__index = GoodsListManager

local ViewLoader = require("UI.ViewLoader")

local TemplatePath = "ui/shop/goodslist.ab"
-- The portrait of the shop's NPC beside the list: a camera in front of it renders into a texture.
local Portrait = { width = 256, height = 256, depth = 16, format = 0, offset = { 0, 1.5, 4 } }

local window

function GoodsListManager:getItem(key)
    return self.manifest:GetItem(key)
end

-- The manifest's parts under the names its generated code gives them.
function GoodsListManager:bindItems()
    self._List = self:getItem("List")
    self._Panel = self:getItem("Panel")
end

local function Watch(self, what, forward)
    self.tween, self.tweenWhat, self.tweenForward = self._Panel, what, forward
    print(string.format("[demo] goods list %s tween starts at factor %s", what, tostring(self._Panel.tweenFactor)))
end

local function ShowPortrait(self, npcId)
    local model = npcId and Client.Npc.NpcInterface.GetModel(npcId)
    if not model then return end
    local textures = VantorEngine.TargetTextureManager.Instance
    local rt = textures:CreateRenderTexture(Portrait.width, Portrait.height, Portrait.depth, Portrait.format)
    local camera = textures:CreateRTCamera()
    camera.targetTexture = rt
    camera.backgroundColor = Platform.Color.New(0, 0, 0, 0)
    local at, o = model:GetPosition(), Portrait.offset
    camera.transform.position = Platform.Vector3.New(at.x + o[1], at.y + o[2], at.z + o[3])
    self.portrait = { texture = rt, camera = camera, npc = npcId }
    print(string.format("[ui] shop portrait: NPC %d on a %dx%d render texture through camera %s", npcId, rt.width,
        rt.height, camera.gameObject.name))
end

local function ReleasePortrait(self)
    local p = self.portrait
    if not p then return end
    local textures = VantorEngine.TargetTextureManager.Instance
    textures:DestroyRTCamera(p.camera)
    textures:DestroyRenderTexture(p.texture)
    self.portrait = nil
    print(string.format("[ui] shop portrait: NPC %d's camera and render texture given back", p.npc))
end

-- Opens the window over `goods` (records with `id` and `price`), with the portrait of NPC
-- `npcId` while it is open; the cells are bound as the list shows them.
function GoodsListManager.Open(goods, npcId)
    local self = setmetatable({ goods = goods, bound = {} }, GoodsListManager)
    window = self
    ViewLoader.Load(TemplatePath, "[demo] the goods list", function() return window == self end, function(clone)
        self.root = clone
        self.manifest = clone:GetComponent("Manifest")
        self:bindItems()
        local rows = {}
        for i, good in ipairs(goods) do rows[i] = string.format("%s %d HP", good.id, good.price) end
        self.provider = CacheListArrayDataProvider.New(rows)
        self._List:Init(self.provider:ProvideDataNum(), function(param)
            local text = self.provider:ProvideData(param.Index)
            print(string.format("[demo] goods list cell %d bound to %s", param.Index, tostring(text)))
        end)
        ShowPortrait(self, npcId)
        self._Panel:PlayForward()
        Watch(self, "open", true)
    end, function()
        if window == self then window = nil end
    end)
end

-- Scrolls the list to the good at `index` (from 1).
function GoodsListManager.ScrollTo(index)
    local self = window
    if not self or not self._List then return end
    self._List:Focus(index - 1)
    print(string.format("[demo] goods list scrolled to cell %d", index - 1))
end

function GoodsListManager.Close()
    local self = window
    if not self or not self._Panel then return end
    self._Panel:PlayReverse()
    Watch(self, "close", false)
    self.closing = true
end

-- Logs a tween's end; a closed window goes once its tween has ended.
function GoodsListManager.Tick()
    local self = window
    if not self or not self.tween then return end
    local factor = self.tween.tweenFactor
    local ended = self.tweenForward and factor >= 1 or (not self.tweenForward and factor <= 0)
    if not ended then return end
    print(string.format("[demo] goods list %s tween ends at factor %s", self.tweenWhat, tostring(factor)))
    self.tween = nil
    if self.closing then
        ReleasePortrait(self)
        Platform.Object.Destroy(self.root)
        window = nil
    end
end

-- Whether the window is gone (closed, or never opened).
function GoodsListManager.Closed()
    return window == nil
end

return GoodsListManager
