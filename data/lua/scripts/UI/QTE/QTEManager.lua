-- The demo's face-off duel: headless, the player's part of the duel is the beat clock's seeded
-- judgements. Once the duel is shown it takes the judgements of the next beats; enough hits
-- among them win it, and the result goes back to the system, which ends the face-off.
local QTEManager = {}

local BeatClock = require("BeatClock")

-- Judged beats the duel lasts, and the hits among them that win it.
local DuelBeats, HitsToWin = 3, 2

local shownOn, beats, hits, listener

local function Over(won)
    BeatClock.Unsubscribe(listener)
    listener = nil
    QTEManager.result = won and "won" or "lost"
    print(string.format("[demo] face-off decided on beat %d: the hero %s (%d of %d beats hit)", BeatClock.Count(),
        QTEManager.result, hits, beats))
    Client.QTEInterface.Stop(won)
end

function QTEManager.ShowQTEFaceOff(templateId, eliteHp)
    shownOn, beats, hits = BeatClock.Count(), 0, 0
    QTEManager.result = nil
    print(string.format("[demo] face-off shown on beat %d: elite template %d with %.0f HP", shownOn, templateId, eliteHp))
    listener = function(beat, judge)
        if beat <= shownOn then return end
        beats = beats + 1
        if BeatClock.IsHit(judge) then hits = hits + 1 end
        if beats >= DuelBeats then Over(hits >= HitsToWin) end
    end
    BeatClock.Subscribe(listener)
end

function QTEManager.onFaceOffMonsterHpChanged(damage)
    print(string.format("[demo] face-off: the elite took %.0f", damage))
end

function QTEManager.ResetUI()
    if not listener then return end
    -- Ended by a death before the duel was decided: the elite's wins it, the hero's loses it.
    BeatClock.Unsubscribe(listener)
    listener = nil
    local role = VantorEngine.Singleton_Client_Character_CharacterManager.Instance.Role
    QTEManager.result = (role and not role.IsDead) and "won" or "lost"
    print(string.format("[demo] face-off ended on beat %d by a death before the duel was decided: the hero %s",
        BeatClock.Count(), QTEManager.result))
end

function QTEManager.HideQTEFaceOff()
    print(string.format("[demo] face-off result shown on beat %d", BeatClock.Count()))
end

function QTEManager.ShowRawUI()
    print(string.format("[demo] face-off over on beat %d, the fight goes on", BeatClock.Count()))
end

return QTEManager
