#pragma once
// A reward lying on the floor; it may first fly from a start point along a curve to its place.
#include <memory>
#include <string>

#include "assets/ResourceManager.h"
#include "encounters/interaction/Item.h"

namespace Client::Drop {

class DropItem : public Item {
public:
    Interaction::IteractionItemType GetIteractionItemType() const override { return Interaction::IteractionItemType::Drop; }

    bool IsTreasureBox() const { return ID() == _treasureBoxId; }

    // Shown at once when the model is loaded, else on the first tick after it has; a later call
    // before that replaces the waiting one.
    void SetIcon(const std::string& path) { _SetIcon(path, false); }
    void SetCardIcon(const std::string& path) { _SetIcon(path, true); }
    // The icon waiting for the model; empty when none waits.
    std::string PendingIcon() const { return _hasPendingIcon ? _pendingIconPath : std::string(); }
    bool PendingIconIsCard() const { return _hasPendingIcon && _pendingIconIsCard; }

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

protected:
    void _ReloadModel(const std::string& path) override;

private:
    void _SetIcon(const std::string& path, bool card);
    void _ShowIcon(const std::string& path, bool card);
    void _PutTexture(Platform::Transform* node, const std::string& path);
    void _FlightStep(float deltaTime);

    bool _hasPendingIcon = false;
    std::string _pendingIconPath;
    bool _pendingIconIsCard = false;

    std::string _treasureBoxId = "treasurebox";
    float _waitTime = 0;
    float _flyTotalTime = 0;
    float _flyClock = 0;
    bool _canFly = false;
    bool _landed = false;
    Platform::Vector3 _startPos;
    Platform::Vector3 _endPos;
    Platform::Vector3 _middlePos;
    // Bumped by every icon request, every new model and the destruction: a texture arriving
    // for an older one finds it changed and is dropped. Shared so that a completion can tell
    // the drop itself is gone.
    std::shared_ptr<unsigned> _iconGeneration = std::make_shared<unsigned>(0);
    // Holds the shown icon's bundle while it is shown.
    VantorEngine::ResourceItemPtr _iconItem;
};

}  // namespace Client::Drop
