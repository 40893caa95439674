#pragma once
// Request matching: a request whose answer the player waits for shows the scripts' waiting
// indicator from its send until every expected answer has arrived or its time has run out.
// Matching never holds a message back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Client {

enum class PacketMatchState { WaitingStart = 0, WaitingFinish = 1 };

class PacketMatch {
public:
    // Callbacks are objects, so the same one can be added to many matches and removed again.
    using Callback = std::shared_ptr<std::function<void()>>;

    PacketMatch(int32_t sendType, std::vector<int32_t> handleTypes, float timeout);

    int32_t SendType() const { return _sendType; }
    const std::vector<int32_t>& HandleTypes() const { return _handleTypes; }
    PacketMatchState State() const { return _state; }
    float TimeLeft() const { return _time; }

    // Idle and of this request: the started callbacks run and it waits. False otherwise.
    bool Start(int32_t sendType);
    // One answer arrived; once every answer id has, the match resets.
    void Finish(int32_t handleType);
    void Tick(float deltaTime);
    // Idle again, time and flags restored, then the finished callbacks.
    void Reset();
    void Clear();

    void AddOnStarted(Callback c) { OnStarted.push_back(std::move(c)); }
    void AddOnFinished(Callback c) { OnFinished.push_back(std::move(c)); }
    void RemoveOnStarted(const Callback& c);
    void RemoveOnFinished(const Callback& c);

    std::vector<Callback> OnStarted;
    std::vector<Callback> OnFinished;

private:
    int32_t _sendType;
    std::vector<int32_t> _handleTypes;
    std::vector<bool> _handleTypeStates;
    PacketMatchState _state = PacketMatchState::WaitingStart;
    float _timeout;
    float _time;
};

class PacketMatchManager {
public:
    void AddPacketMatch(std::shared_ptr<PacketMatch> packetMatch);
    std::shared_ptr<PacketMatch> GetPacketMatch(int32_t sendType) const;
    bool CheckSendPacket(int32_t sendType);
    void HandlePacket(int32_t handleType);
    void Tick(float deltaTime);
    size_t TickingCount() const { return _tickingPacketMatches.size(); }

private:
    std::map<int32_t, std::shared_ptr<PacketMatch>> _packetMatches;
    std::vector<std::shared_ptr<PacketMatch>> _tickingPacketMatches;
    std::map<int32_t, std::set<int32_t>> _packetReflectionMap;
};

}  // namespace Client
