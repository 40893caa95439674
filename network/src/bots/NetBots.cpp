#include "network/bots/NetBots.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/CoroutineManager.h"
#include "network/NetManager.h"
#include "network/codec/AesKeySettings.h"
#include "network/transport/INetAdaptor.h"
#include "network/transport/INetBuffer.h"
#include "network/session/NetFSM.h"
#include "platform/Format.h"
#include "platform/HostBridge.h"
#include "platform/web/WebRequest.h"
#include "protocol/stage.pb.h"

#include "BotLoop.h"

namespace Client {

namespace {

double CpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The bots' accounts are signed in already; their ids and tokens are set per session.
class SignedInHost : public Platform::HostActivity {
public:
    Platform::HostValue Call(const std::string& method, const std::vector<Platform::HostValue>&) override {
        if (method == "getLoginStatus") return 0;
        return {};
    }
};


struct Bot;

// What a bot's session hands the scripts: only the stage answer matters, for the round trip.
class BotBridge : public INetScriptBridge {
public:
    explicit BotBridge(Bot& bot) : bot_(bot) {}
    bool HandlerPacket(int16_t packetID, const uint8_t* body, int length) override;
    bool WaitingHelper(bool) override { return true; }

private:
    Bot& bot_;
};

struct Bot : BotLoop::AskingLink {
    std::unique_ptr<NetManager> net = std::make_unique<NetManager>();
    bool askedThisFrame = false;
    std::vector<double>* roundTrips = nullptr;
    bool loggedIn = false;

    bool Live() const override { return loggedIn; }
    int Socket() const override {
        auto* adaptor = net->Adaptor();
        return adaptor && adaptor->IsConnected() ? adaptor->GetSocket() : -1;
    }
    // A failed read is left to the next frame's receive step, which reports the link lost.
    bool Read() override { return net->Adaptor()->Recv() > 0; }
    const VantorEngine::Network::INetBuffer* Ring() const override { return net->Adaptor()->GetReceiveBuff(); }
};

bool BotBridge::HandlerPacket(int16_t packetID, const uint8_t*, int) {
    // An answer read by the frame's own receive step came in as the frame began.
    if (packetID == BotLoop::StageAnswer) bot_.Answered(*bot_.roundTrips);
    return true;
}

void Pump() {
    VantorEngine::CoroutineManager::Tick();
    Platform::WebRequest::PumpAll();
}

}  // namespace

double BotSummary::Percentile(double p) const {
    if (roundTripsMs.empty()) return 0;
    const double rank = std::ceil(p / 100.0 * static_cast<double>(roundTripsMs.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(roundTripsMs.size()))) - 1;
    return roundTripsMs[index];
}

std::string BotSummary::ToText() const {
    const double perConnection = bots > 0 && seconds > 0 ? 1000.0 / (bots * seconds) : 0;
    std::string text = Platform::Format("[bots] {0} bots for {1} s: connects {2}, logins {3}, reconnects {4}, errors {5}\n",
                                        bots, seconds, connects, logins, reconnects, errors);
    if (!failedLogins.empty()) {
        text += "[bots] failed logins:";
        for (const auto& [code, count] : failedLogins) text += Platform::Format(" {0} {1}", LoginResultName(code), count);
        text += "\n";
    }
    char line[320];
    std::snprintf(line, sizeof line,
                  "[bots] round trips 10103 -> 20100 (wall time from the write to the answer's arrival at the socket; "
                  "60 Hz frames, a question a second a bot): %zu, p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                  roundTripsMs.size(), Percentile(50), Percentile(90), Percentile(99),
                  roundTripsMs.empty() ? 0.0 : roundTripsMs.back());
    text += line;
    if (serverCpuSeconds >= 0) {
        std::snprintf(line, sizeof line, "[bots] cpu per connection: client %.3f ms/s, server %.3f ms/s\n",
                      clientCpuSeconds * perConnection, serverCpuSeconds * perConnection);
    } else {
        std::snprintf(line, sizeof line, "[bots] cpu per connection: client %.3f ms/s, server not measured\n",
                      clientCpuSeconds * perConnection);
    }
    text += line;
    return text;
}

BotSummary RunBots(const BotOptions& options) {
    BotSummary summary;
    summary.bots = options.count;
    summary.seconds = options.seconds;
    auto previousHost = Platform::HostBridge::Activity();
    Platform::HostBridge::SetActivity(std::make_shared<SignedInHost>());

    std::vector<std::unique_ptr<Bot>> bots;
    const std::vector<int> firstQuestions = FirstQuestionFrames(options.count, options.seed);
    for (int i = 0; i < options.count; ++i) {
        auto bot = std::make_unique<Bot>();
        bot->ScheduleFirstQuestion(firstQuestions[static_cast<size_t>(i)]);
        bot->roundTrips = &summary.roundTripsMs;
        NetManager& net = *bot->net;
        net.SetScriptBridge(std::make_shared<BotBridge>(*bot));
        net.Init();
        net.Tick(0);  // the state machine enters ReadyConnect, where a login is taken
        Bot* self = bot.get();
        net.onReconnect = [&summary] { ++summary.reconnects; };
        net.onReconnectFinish = [&summary](int32_t) { ++summary.connects; };
        net.onDisconnect = [&summary, self](bool user) {
            if (!user) ++summary.errors;
            self->loggedIn = false;
        };
        const std::string account = options.accountPrefix + "-" + std::to_string(i + 1);
        net.loginParams = {account, VantorEngine::Network::RandomSecret(24)};
        // The account goes into the URL here; the manager fills the rest of the template.
        std::string url = options.loginUrl;
        if (size_t at = url.find("{0}"); at != std::string::npos) url.replace(at, 3, account);
        net.Login(url, 0, "", "bot", 1, {}, [&summary, self](int32_t code) {
            if (code == 0) {
                ++summary.logins;
                ++summary.connects;
                self->loggedIn = true;
            } else {
                ++summary.errors;
                ++summary.failedLogins[code];
            }
        });
        bots.push_back(std::move(bot));
    }

    const double cpuStart = CpuSeconds();
    const double serverStart = options.serverCpuSeconds ? options.serverCpuSeconds() : -1;
    const float dt = 1.0f / BotLoop::TicksPerSecond;
    // A game frame: receive, state, the frame's own requests, send at its end.
    auto tickAll = [&](bool ask) {
        for (auto& bot : bots) {
            bot->net->TickRecv(dt);
            bot->net->Tick(dt);
        }
        Pump();
        for (auto& bot : bots) {
            if (!ask || !bot->loggedIn || !bot->AsksThisFrame()) continue;
            bot->askedThisFrame = true;
            bot->net->SendProtoPacket(C2SNoticeNewGameMessage());
        }
        // A question's round trip starts as the frame's end writes it to the socket.
        for (auto& bot : bots) {
            bot->net->TickSend(dt);
            if (bot->askedThisFrame) bot->Asked();
            bot->askedThisFrame = false;
        }
    };
    std::vector<BotLoop::AskingLink*> links;
    for (auto& bot : bots) links.push_back(bot.get());
    BotLoop::RunFrames(options.seconds, links, tickAll);
    summary.clientCpuSeconds = CpuSeconds() - cpuStart;
    if (serverStart >= 0) summary.serverCpuSeconds = options.serverCpuSeconds() - serverStart;
    for (auto& bot : bots) {
        if (bot->net->IsConnected()) bot->net->Logout();
    }
    tickAll(false);
    for (const auto& bot : bots) summary.perBot.push_back(bot->record);
    bots.clear();
    std::sort(summary.roundTripsMs.begin(), summary.roundTripsMs.end());
    Platform::HostBridge::SetActivity(previousHost);
    return summary;
}

}  // namespace Client
