/*
 * Pairs a sent packet type with the reply types that must arrive before the same type may be sent
 * again. CheckSendPacket starts a match and puts it on the ticking list, HandlePacket passes
 * replies to the matches that expect them, and Tick ends those that wait too long. Completion and
 * timeout both go through Reset, so OnFinished listeners cannot tell them apart by the call.
 */
#include "network/session/PacketMatch.h"

#include <algorithm>
#include <limits>

#include "engine/Console.h"

namespace Client {

// The flags take their size from the member, because the parameter has been moved from by then;
// _handleTypes must therefore be declared before _handleTypeStates.
PacketMatch::PacketMatch(int32_t sendType, std::vector<int32_t> handleTypes, float timeout)
    : _sendType(sendType),
      _handleTypes(std::move(handleTypes)),
      _handleTypeStates(_handleTypes.size(), false),
      _timeout(timeout),
      _time(timeout) {}

bool PacketMatch::Start(int32_t sendType) {
    if (sendType != _sendType || _state == PacketMatchState::WaitingFinish) return false;
    // A copy: a callback may change the list.
    auto callbacks = OnStarted;
    for (const auto& c : callbacks) {
        if (c && *c) (*c)();
    }
    _state = PacketMatchState::WaitingFinish;
    return true;
}

void PacketMatch::Finish(int32_t handleType) {
    if (_state != PacketMatchState::WaitingFinish) return;
    // Replies may come in any order, and a repeated one changes nothing. With handle types 7 and
    // 9, a 7 sets the first flag and the match ends once 9 arrives.
    for (size_t i = 0; i < _handleTypes.size(); ++i) {
        if (_handleTypes[i] == handleType) _handleTypeStates[i] = true;
    }
    if (std::all_of(_handleTypeStates.begin(), _handleTypeStates.end(), [](bool b) { return b; })) Reset();
}

void PacketMatch::Tick(float deltaTime) {
    if (_state != PacketMatchState::WaitingFinish) return;
    // The check precedes the subtraction, so a timeout of 1.0 with steps of 0.5 reaches 0 on the
    // second tick and resets on the third.
    if (_time < std::numeric_limits<float>::denorm_min()) {
        Reset();
    } else {
        _time -= deltaTime;
    }
}

void PacketMatch::Reset() {
    // The waiting state is restored before the listeners are called, so one of them can start the
    // match again.
    _time = _timeout;
    _state = PacketMatchState::WaitingStart;
    std::fill(_handleTypeStates.begin(), _handleTypeStates.end(), false);
    auto callbacks = OnFinished;
    for (const auto& c : callbacks) {
        if (c && *c) (*c)();
    }
}

void PacketMatch::Clear() {
    OnStarted.clear();
    OnFinished.clear();
}

void PacketMatch::RemoveOnStarted(const Callback& c) {
    auto it = std::find(OnStarted.rbegin(), OnStarted.rend(), c);
    // base() points one past the element, so the iterator is advanced first. The last equal entry
    // goes: a, b, a becomes a, b.
    if (it != OnStarted.rend()) OnStarted.erase(std::next(it).base());
}

void PacketMatch::RemoveOnFinished(const Callback& c) {
    auto it = std::find(OnFinished.rbegin(), OnFinished.rend(), c);
    if (it != OnFinished.rend()) OnFinished.erase(std::next(it).base());
}

void PacketMatchManager::AddPacketMatch(std::shared_ptr<PacketMatch> packetMatch) {
    if (!packetMatch) return;
    const int32_t sendType = packetMatch->SendType();
    if (_packetMatches.count(sendType) != 0) {
        VantorEngine::Console::LogError("[PacketMatchManager.AddPacketMatch] sendType = {0} already exist.", sendType);
        return;
    }
    // Reached only for a new sendType, so a refused match leaves no entries in the reflection map.
    for (int32_t handleType : packetMatch->HandleTypes()) _packetReflectionMap[handleType].insert(sendType);
    _packetMatches.emplace(sendType, std::move(packetMatch));
}

std::shared_ptr<PacketMatch> PacketMatchManager::GetPacketMatch(int32_t sendType) const {
    auto it = _packetMatches.find(sendType);
    return it == _packetMatches.end() ? nullptr : it->second;
}

bool PacketMatchManager::CheckSendPacket(int32_t sendType) {
    auto match = GetPacketMatch(sendType);
    if (!match) return true;
    if (match->State() == PacketMatchState::WaitingFinish) return false;
    match->Start(sendType);
    _tickingPacketMatches.push_back(match);
    return true;
}

void PacketMatchManager::HandlePacket(int32_t handleType) {
    auto it = _packetReflectionMap.find(handleType);
    if (it == _packetReflectionMap.end()) return;
    for (int32_t sendType : it->second) {
        if (auto match = GetPacketMatch(sendType)) match->Finish(handleType);
    }
}

void PacketMatchManager::Tick(float deltaTime) {
    // Only the matches ticking when the loop begins; one started meanwhile waits for the next.
    const size_t count = _tickingPacketMatches.size();
    for (size_t i = 0; i < count && i < _tickingPacketMatches.size(); ++i) {
        // Held by a copy, since a listener that starts another match can grow the vector and move
        // its elements.
        auto match = _tickingPacketMatches[i];
        match->Tick(deltaTime);
    }
    std::erase_if(_tickingPacketMatches,
                  [](const std::shared_ptr<PacketMatch>& m) { return m->State() != PacketMatchState::WaitingFinish; });
}

}  // namespace Client
