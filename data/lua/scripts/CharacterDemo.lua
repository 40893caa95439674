-- Spawns the hero through the character API, walks it 10 units along x and logs where it stands;
-- then the skill demo clears the demo room, and the hero falls and revives once.
local CharacterDemo = {}

local ReviveDemo = require("ReviveDemo")
local SkillDemo = require("SkillDemo")

local hero
local sent = false
local done = false
local reviving = false

function CharacterDemo.Start()
    -- The shell alone (without the game's classes) runs this pack too.
    local singleton = VantorEngine.Singleton_Client_Character_CharacterManager
    if not singleton then return end
    local manager = singleton.Instance
    hero = manager:Spawn()
    local ok = Client.Character.CharacterUtility.ResetCharacter(hero, 1, Client.Skill.CharacterType.Player,
        Client.Skill.CampType.Self)
    if not ok then
        print("CharacterDemo: the hero's data template is missing")
        hero = nil
        return
    end
    manager.Role = hero
    print(string.format("CharacterDemo: hero %d spawned at x %.2f", hero.ID, hero:GetPosition().x))
end

-- The hero's part that the session waits for: over once it is back on its feet and has cleared
-- the demo room (at once without a hero).
function CharacterDemo.Done()
    return hero == nil or (reviving and ReviveDemo.Done())
end

-- The character manager ticks the hero; the hero leaves its default state on its first tick,
-- so the move is sent once it idles.
function CharacterDemo.Tick(dt)
    if hero == nil then return end
    if done then
        SkillDemo.Tick(dt)
        if not reviving and SkillDemo.Done() then
            reviving = true
            ReviveDemo.Start(hero)
        end
        ReviveDemo.Tick(dt)
        return
    end
    if not sent and hero:IsIdle() then
        sent = hero:FSMMoveTo(Platform.Vector3.New(10, 0, 0), 1)
        print("CharacterDemo: move sent: " .. tostring(sent))
    elseif sent and hero:IsIdle() then
        done = true
        print(string.format("CharacterDemo: hero stands at x %.2f", hero:GetPosition().x))
        SkillDemo.Start(hero)
    end
end

return CharacterDemo
