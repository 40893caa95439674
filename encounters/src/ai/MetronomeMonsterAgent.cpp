#include "encounters/ai/MetronomeMonsterAgent.h"

#include "../Payload.h"
#include "encounters/stage/AIInterface.h"

namespace Client {

void MetronomeMonsterAgent::ClearCounters() {
    BeatCount = Counter_0 = Counter_1 = Counter_2 = Counter_3 = Counter_4 = Counter_Beat = LastBeatCount = 0;
}

void MetronomeMonsterAgent::Initialize(const std::any& arg) {
    const auto* info = PayloadAs<AIMonsterInfo>(arg);
    if (!info) WrongPayload("MetronomeMonsterAgent.Initialize", arg);
    _monster = info ? info->monster : nullptr;
    _targetId = 0;
    ClearCounters();
    BeatCount = AIInterface::BeatCount;
    beat_.Subscribe();
}

void MetronomeMonsterAgent::UnInitilize() {
    ClearCounters();
    _monster = nullptr;
    _targetId = 0;
    beat_.Unsubscribe();
}

void MetronomeMonsterAgent::OnBeatCountChanged(const std::any& data) {
    auto* count = PayloadAs<int>(data);
    if (!count) return WrongPayload("MetronomeMonsterAgent.OnBeatCountChanged", data);
    BeatCount = *count;
}

}  // namespace Client
