#include "BotLoop.h"

#include <poll.h>

#include <algorithm>

#include "network/codec/PacketHeader.h"
#include "network/transport/INetBuffer.h"
#include "platform/Random.h"

namespace Client {

namespace BotLoop {

namespace {

// How long the links wait, once the time is up, for answers still on their way.
constexpr auto SettleLimit = std::chrono::seconds(30);

int StageAnswersIn(const VantorEngine::Network::INetBuffer& ring) {
    std::vector<uint8_t> bytes(static_cast<size_t>(ring.GetLength()));
    if (bytes.empty() || !ring.Peek(bytes, static_cast<int>(bytes.size()))) return 0;
    const auto ids = VantorEngine::Network::PacketHeader::CompleteFrameIds(bytes);
    return static_cast<int>(std::count(ids.begin(), ids.end(), StageAnswer));
}

}  // namespace

bool AskingLink::AsksThisFrame() {
    ++record.askingFrames;
    if (untilAsk_ < 0) return false;
    if (untilAsk_-- > 0) return false;
    untilAsk_ = TicksPerSecond - 1;
    return true;
}

void AskingLink::Asked() {
    if (record.firstQuestion < 0) record.firstQuestion = record.askingFrames - 1;
    ++record.questions;
    asked_.push_back(Clock::now());
}

void AskingLink::Answered(std::vector<double>& roundTripsMs) {
    if (asked_.empty()) return;
    const auto arrived = arrived_.empty() ? Clock::now() : arrived_.front();
    if (!arrived_.empty()) arrived_.pop_front();
    roundTripsMs.push_back(std::chrono::duration<double, std::milli>(arrived - asked_.front()).count());
    asked_.pop_front();
    ++record.answers;
}

void ReadUntil(const std::vector<AskingLink*>& links, Clock::time_point until) {
    std::vector<const AskingLink*> failed;
    std::vector<pollfd> fds;
    std::vector<AskingLink*> owners;
    for (auto now = Clock::now(); now < until; now = Clock::now()) {
        fds.clear();
        owners.clear();
        for (AskingLink* link : links) {
            if (!link->Waiting() || link->Socket() < 0) continue;
            if (std::find(failed.begin(), failed.end(), link) != failed.end()) continue;
            fds.push_back({link->Socket(), POLLIN, 0});
            owners.push_back(link);
        }
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(until - now);
        timespec wait{static_cast<time_t>(left.count() / 1000000000), static_cast<long>(left.count() % 1000000000)};
        if (::ppoll(fds.data(), fds.size(), &wait, nullptr) <= 0) continue;
        const auto at = Clock::now();
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            AskingLink& link = *owners[i];
            if (!link.Read() || !link.Ring()) {
                failed.push_back(&link);
                link.ReadFailed();
                continue;
            }
            // The ring holds the answers not yet handled, and those already stamped are among them.
            for (int n = StageAnswersIn(*link.Ring()) - static_cast<int>(link.arrived_.size()); n > 0; --n) {
                link.arrived_.push_back(at);
            }
        }
    }
}

void RunFrames(double seconds, const std::vector<AskingLink*>& links, const std::function<void(bool ask)>& frame) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = start;
    auto paced = [&](bool ask) {
        frame(ask);
        next += std::chrono::microseconds(1000000 / TicksPerSecond);
        ReadUntil(links, next);
    };
    while (Clock::now() < end) paced(true);
    auto waiting = [&] {
        return std::any_of(links.begin(), links.end(), [](const AskingLink* l) { return l->Live() && l->Waiting(); });
    };
    const auto settleEnd = Clock::now() + SettleLimit;
    while (waiting() && Clock::now() < settleEnd) paced(false);
}

}  // namespace BotLoop

std::vector<int> FirstQuestionFrames(int count, std::uint64_t seed) {
    Platform::RandomSource source(seed);
    std::vector<int> frames;
    for (int i = 0; i < count; ++i) frames.push_back(source.Next(BotLoop::TicksPerSecond));
    return frames;
}

}  // namespace Client
