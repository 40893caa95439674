#include "encounters/drop/DropItem.h"

#include "encounters/drop/Bezier.h"

namespace Client::Drop {

void DropItem::SetUpFlight(const Platform::Vector3& startPos, float offsetY, float time, float waittime) {
    _canFly = true;
    _landed = false;
    SetIsInteractive(false);
    _startPos = startPos;
    _endPos = GetPosition();
    _waitTime = waittime;
    _flyTotalTime = time;
    _middlePos = (_startPos + _endPos) * 0.5f + Platform::Vector3(0, offsetY, 0);
}

void DropItem::Tick(float deltaTime) {
    Item::Tick(deltaTime);
    if (_canFly) _FlightStep(deltaTime);
}

void DropItem::_FlightStep(float deltaTime) {
    // A negative flight time would end the flight before the wait and never let the drop land.
    const float flight = _flyTotalTime > 0 ? _flyTotalTime : 0.0f;
    const float end = _waitTime + flight;
    // Ended by the landing, not by the clock: with no flight time the clock reaches the end while
    // the drop still waits at the start, and the drop would never land.
    if (_landed) return;
    _flyClock += deltaTime;
    if (_flyClock <= _waitTime) {
        SetPosition(_startPos);
        return;
    }
    if (_flyClock >= end) {
        _flyClock = end;
        _landed = true;
        SetIsInteractive(true);
    }
    // No flight time would be 0/0: such a drop lands at once.
    const float t = _landed ? 1.0f : (_flyClock - _waitTime) / flight;
    SetPosition(Bezier::GetPoint(_startPos, _middlePos, _endPos, t));
}

void DropItem::Destroy() {
    _flyClock = 0;
    _canFly = false;
    _landed = false;
    Item::Destroy();
}

}  // namespace Client::Drop
