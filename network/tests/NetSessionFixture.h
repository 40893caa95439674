#pragma once
// A network manager against a real development server process, with time driven by dt.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/PlatformMessageHandler.h"
#include "engine/CoroutineManager.h"
#include "network/NetManager.h"
#include "network/codec/AesKeySettings.h"
#include "network/messages/PacketMapping.h"
#include "network/session/NetFSM.h"
#include "network/transport/INetAdaptor.h"
#include "run/NetSettle.h"
#include "testsupport/DevServerProcess.h"
#include "testsupport/EngineTest.h"

namespace NetTests {

using namespace Client;

// Records what the scripts' network module would receive.
class RecordingBridge : public INetScriptBridge {
public:
    bool HandlerPacket(int16_t packetID, const uint8_t* body, int length) override {
        ids.push_back(packetID);
        bodies.emplace_back(reinterpret_cast<const char*>(body), static_cast<size_t>(length));
        return true;
    }
    bool WaitingHelper(bool start) override {
        if (!hasWaitingHelper) return false;
        ++(start ? starts : ends);
        return true;
    }
    bool hasWaitingHelper = true;
    int starts = 0;
    int ends = 0;
    std::vector<int> ids;
    std::vector<std::string> bodies;
};

class NetSessionTest : public TestSupport::EngineTest {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        EngineTest::SetUp();
        VantorEngine::PlatformMessageHandler::Instance().ResetForTests();
        VantorEngine::CoroutineManager::ResetForTests();
        VantorEngine::Network::PacketMapping::ResetForTests();
        TestSupport::DevServerProcess::Options options;
        options.workDir = dir_.path();
        options.serverVersion = "9.8.7";
        server_ = std::make_unique<TestSupport::DevServerProcess>(options);
        settler_.emplace(server_.get());
        ASSERT_TRUE(server_->Start()) << server_->Error();
        keys_ = VantorEngine::Network::AesKeySettings::Load(server_->KeysFile());
        NetManager::SetDefaultKeys(keys_);
        NetManager::GameHooks().deviceId = [] { return std::string("dev-1"); };
        NetManager::GameHooks().serverVersion = [] { return std::string("9.8.7"); };
        codes_.clear();
        disconnects_.clear();
        reconnects_ = 0;
        reconnectFinishes_.clear();
        net_ = std::make_unique<NetManager>();
        bridge_ = std::make_shared<RecordingBridge>();
        net_->SetScriptBridge(bridge_);
        net_->onDisconnect = [this](bool user) { disconnects_.push_back(user); };
        net_->onReconnect = [this] { ++reconnects_; };
        net_->onReconnectFinish = [this](int code) { reconnectFinishes_.push_back(code); };
        net_->Init();
        Step();  // state 0 -> ReadyConnect
    }
    void TearDown() override {
        net_.reset();
        settler_.reset();
        if (server_) server_->Stop();
        VantorEngine::CoroutineManager::ResetForTests();
        VantorEngine::PlatformMessageHandler::Instance().ResetForTests();
        NetManager::GameHooks() = {};
        EngineTest::TearDown();
    }

    // One frame in the game's order. Frame time runs far ahead of wall time, so each frame's
    // exchanges settle as in the runner (login request, pending connect, the server's answers
    // in the socket): the client's own time-outs then never race the machine's scheduling.
    void Step(float dt = kDt) {
        net_->TickRecv(dt);
        net_->Tick(dt);
        VantorEngine::CoroutineManager::Tick();
        net_->TickSend(dt);
        if (settle_) settler_->AfterFrame(*net_);
        auto* adaptor = net_->Adaptor();
        if (!settle_ || !adaptor || !adaptor->IsConnected()) std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // Waits until everything the server has written so far is in the client's socket.
    bool SettleAll() {
        auto* adaptor = net_->Adaptor();
        if (!adaptor || !adaptor->IsConnected()) return false;
        TestSupport::DevServerProcess::SocketSync fresh;  // counts from zero, so the server is asked
        return server_->SettleSocket(adaptor->GetSocket(), fresh, std::chrono::seconds(60));
    }
    // The server's events once it has read all the client sent: the client can hold the answer
    // to a request before the server's line about that request has reached the test.
    std::vector<nlohmann::json> SettledEvents() {
        EXPECT_TRUE(SettleAll()) << "the server did not read what the client sent";
        return server_->Events();
    }
    // Steps until the predicate holds; false after `frames` frames.
    bool StepUntil(const std::function<bool()>& done, int frames = 2000, float dt = kDt) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step(dt);
        }
        return done();
    }
    int State() const { return net_->CurrentStateType(); }

    std::string LoginUrl() const {
        return "http://127.0.0.1:" + std::to_string(server_->HttpPort()) + "/login?u={0}&p={1}&s={2}&d={3}";
    }
    // Starts a login of a signed-out account; the platform answers with the account.
    void StartLogin(const std::string& account, const std::string& token, const std::string& url = {}) {
        net_->Login(url.empty() ? LoginUrl() : url, 1, "", "p", 7, {}, [this](int code) { codes_.push_back(code); });
        VantorEngine::PlatformMessageHandler::Instance().HandlePlatformMessage("1:True," + account + "," + token);
    }
    // A full login; true when the callback got SUCCESS.
    bool LoginAs(const std::string& account, const std::string& token) {
        codes_.clear();
        StartLogin(account, token);
        StepUntil([&] { return !codes_.empty(); });
        return codes_ == std::vector<int>{0};
    }
    std::optional<nlohmann::json> ServerFrame(int id, size_t from = 0, std::chrono::milliseconds wait = std::chrono::seconds(20)) {
        return server_->WaitFor("frame", {{"id", id}}, wait, from);
    }

    TestSupport::TempDir dir_;
    std::unique_ptr<TestSupport::DevServerProcess> server_;
    // Off, a frame only naps.
    bool settle_ = true;
    std::optional<Run::NetSettle> settler_;
    VantorEngine::Network::AesKeySettings keys_;
    std::unique_ptr<NetManager> net_;
    std::shared_ptr<RecordingBridge> bridge_;
    std::vector<int> codes_;
    std::vector<bool> disconnects_;
    int reconnects_ = 0;
    std::vector<int> reconnectFinishes_;
};

}  // namespace NetTests
