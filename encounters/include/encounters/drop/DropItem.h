#pragma once
// A reward lying on the floor; it may first fly from a start point along a curve to its place.
#include <string>

#include "encounters/interaction/Item.h"

namespace Client::Drop {

class DropItem : public Item {
public:
    Interaction::IteractionItemType GetIteractionItemType() const override { return Interaction::IteractionItemType::Drop; }

    bool IsTreasureBox() const { return ID() == _treasureBoxId; }

    // Called after the spawn has placed the drop: it lands where it lies now.
    void SetUpFlight(const Platform::Vector3& startPos, float offsetY, float time, float waittime);

    void Tick(float deltaTime) override;
    void Destroy() override;

    float WaitTime() const { return _waitTime; }
    float FlyTotalTime() const { return _flyTotalTime; }
    bool CanFly() const { return _canFly; }
    const Platform::Vector3& StartPos() const { return _startPos; }
    const Platform::Vector3& EndPos() const { return _endPos; }
    const Platform::Vector3& MiddlePos() const { return _middlePos; }

private:
    void _FlightStep(float deltaTime);

    std::string _treasureBoxId = "treasurebox";
    float _waitTime = 0;
    float _flyTotalTime = 0;
    float _flyClock = 0;
    bool _canFly = false;
    bool _landed = false;
    Platform::Vector3 _startPos;
    Platform::Vector3 _endPos;
    Platform::Vector3 _middlePos;
};

}  // namespace Client::Drop
