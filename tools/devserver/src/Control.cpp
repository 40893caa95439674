/*
 * Turns one line of text into one action on the game or login server and reports the outcome as a
 * JSON event. Apply reads the line through a Words cursor, checks the arguments and then calls the
 * matching knob; a bad argument is thrown as a Failure and becomes an error event. A sync is
 * different: Apply only records it in syncs_ and returns null, and DueEvents reports it later, so
 * DueEvents has to be called repeatedly while syncs wait.
 */
#include "devserver/Control.h"

#include <charconv>
#include <chrono>
#include <sstream>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "MessageJson.h"
#include "devserver/DevGameServer.h"
#include "devserver/DevLoginServer.h"
#include "network/messages/PacketMapping.h"

namespace DevServer {

namespace {

// Does not derive from std::exception, so Apply needs a catch of its own for it.
struct Failure {
    std::string reason;
};

// A cursor over one command line: each read continues where the last one stopped, so the order of
// calls is the order of the arguments. It keeps a reference to the line, which must outlive it.
class Words {
public:
    explicit Words(const std::string& line) : line_(line) {}

    std::string Next(const char* what) {
        std::string word = TryNext();
        if (word.empty()) throw Failure{std::string("missing ") + what};
        return word;
    }
    // An empty result means the end of the line, which is how optional arguments are detected. The
    // casts are needed because std::isspace is undefined for negative char values.
    std::string TryNext() {
        while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
        size_t start = pos_;
        while (pos_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
        return line_.substr(start, pos_ - start);
    }
    long long Number(const char* what) {
        std::string word = Next(what);
        long long value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be consumed: 12x parses as 12 but stops before the x, so it is
        // refused.
        if (ec != std::errc() || end != word.data() + word.size()) throw Failure{std::string(what) + " is not a number"};
        return value;
    }
    int Int(const char* what, long long min, long long max) {
        long long value = Number(what);
        // The range is checked on the wide value before it is narrowed; otherwise 4294967297 would
        // pass as 1.
        if (value < min || value > max) throw Failure{std::string(what) + " is out of range"};
        return static_cast<int>(value);
    }
    // Yields -1 for the word last, which the game server's knobs take as the newest live
    // connection. A typed -1 is refused.
    int Conn() {
        std::string word = Next("connection");
        if (word == "last") return -1;
        int value = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc() || end != word.data() + word.size() || value < 1) {
            throw Failure{"connection is neither an id nor \"last\""};
        }
        return value;
    }
    // Keeps inner spaces, so JSON needs no quoting. pos_ does not move past the returned text, so
    // this must be the last read: a later End would see the same words again.
    std::string Rest() {
        while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_]))) ++pos_;
        return line_.substr(pos_);
    }
    void End() {
        if (!TryNext().empty()) throw Failure{"unexpected words at the end"};
    }

private:
    const std::string& line_;
    size_t pos_ = 0;
};

// Creates the message type registered for the id and fills it from the JSON. The caller must have
// limited the id to 16 bits, since 40000 would wrap to -25536 in the cast.
std::unique_ptr<google::protobuf::Message> MessageOf(int id, const std::string& json) {
    auto message = VantorEngine::Network::PacketMapping::GetNewPacket(static_cast<int16_t>(id));
    if (!message) throw Failure{"the message table has no id " + std::to_string(id)};
    std::string error;
    if (!MessageFromJson(json, *message, error)) throw Failure{"message JSON: " + error};
    return message;
}

// hold, release and delay name the answer they act on; a request's id is refused with the ids
// of its answers, so a fault plan never waits on a knob that can never act.
int AnswerId(Words& w, const std::string& command) {
    const int id = w.Int("id", 1, 32767);
    auto message = VantorEngine::Network::PacketMapping::GetNewPacket(static_cast<int16_t>(id));
    if (!message || message->GetDescriptor()->name().rfind("C2S", 0) != 0) return id;
    std::string answers;
    for (int answer : DevGameServer::AnswersTo(id)) answers += (answers.empty() ? "" : " and ") + std::to_string(answer);
    throw Failure{command + " takes the id of an answer, and " + std::to_string(id) + " is a request" +
                  (answers.empty() ? std::string(" this server does not answer") : ", answered by " + answers)};
}

// Two digits make one byte, high digit first: 0aff gives 10 and 255. A 0x prefix is refused,
// because parsing stops at the x.
std::vector<uint8_t> Hex(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0) throw Failure{"hex bytes must come in pairs"};
    std::vector<uint8_t> out;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || end != text.data() + i + 2) throw Failure{"not hex: " + text.substr(i, 2)};
        out.push_back(static_cast<uint8_t>(value));
    }
    return out;
}

bool OnOff(Words& w, const char* on, const char* off) {
    std::string word = w.Next("setting");
    w.End();
    if (word == on) return true;
    if (word == off) return false;
    throw Failure{std::string("expected ") + on + " or " + off};
}

}  // namespace

// Each branch reads and checks its arguments before it calls the server, so a malformed line, even
// one with only a surplus word, leaves the knobs as they were.
nlohmann::json Control::Apply(const std::string& line) {
    Words w(line);
    std::string command = w.TryNext();
    try {
        bool found = true;
        auto need = [](bool ok) {
            if (!ok) throw Failure{"no such live connection"};
        };
        if (command == "quit") {
            w.End();
            quit_ = true;
        } else if (command == "hold") {
            int id = AnswerId(w, command);
            w.End();
            game_.Hold(id);
        } else if (command == "release") {
            int id = AnswerId(w, command);
            w.End();
            game_.Release(id);
        } else if (command == "delay") {
            int id = AnswerId(w, command);
            int ms = w.Int("milliseconds", 0, 3600000);
            w.End();
            game_.Delay(id, ms);
        } else if (command == "heartbeat") {
            game_.SetSilentHeartbeat(OnOff(w, "silent", "answer"));
        } else if (command == "handshake") {
            game_.SetEmptyHandshakeKey(OnOff(w, "emptykey", "normal"));
        } else if (command == "createrole") {
            int state = w.Int("state", INT32_MIN, INT32_MAX);
            w.End();
            game_.SetCreateRoleState(state);
        } else if (command == "reconnect") {
            int code = w.Int("code", INT32_MIN, INT32_MAX);
            w.End();
            game_.SetReconnectRespCode(code);
        } else if (command == "push") {
            int conn = w.Conn();
            int id = w.Int("id", -32768, 32767);
            // An id missing from the message table already fails here, so a false from Push below
            // means that the connection was not found. The JSON takes the rest of the line, hence
            // no End.
            auto message = MessageOf(id, w.Rest());
            need(game_.Push(conn, id, *message));
        } else if (command == "burst") {
            int conn = w.Conn();
            int count = w.Int("count", 1, 100000);
            int id = w.Int("id", -32768, 32767);
            auto message = MessageOf(id, w.Rest());
            need(game_.Burst(conn, count, id, *message));
        } else if (command == "raw") {
            int conn = w.Conn();
            std::vector<uint8_t> bytes = Hex(w.Next("bytes"));
            w.End();
            need(game_.PushRaw(conn, std::move(bytes)));
        } else if (command == "split") {
            int conn = w.Conn();
            w.End();
            need(game_.SplitNext(conn));
        } else if (command == "drop") {
            int conn = w.Conn();
            std::string after = w.TryNext();
            // Zero means that no count was given; a typed 0 is refused. The two forms are thus
            // "drop last" and "drop last 3".
            int frames = 0;
            if (!after.empty()) {
                auto [end, ec] = std::from_chars(after.data(), after.data() + after.size(), frames);
                if (ec != std::errc() || end != after.data() + after.size() || frames < 1) {
                    throw Failure{"frame count must be a positive number"};
                }
            }
            w.End();
            need(game_.Drop(conn, frames));
        } else if (command == "chaos") {
            std::string word = w.Next("probability");
            w.End();
            double p = 0;
            try {
                size_t used = 0;
                p = std::stod(word, &used);
                // stod accepts a numeric prefix: 0.5x yields 0.5 with 3 of 4 characters used. The
                // empty Failure is caught just below and replaced by one with a reason.
                if (used != word.size()) throw Failure{};
            } catch (...) {
                throw Failure{"probability is not a number"};
            }
            // Written as a negated range so that nan, which stod accepts, is refused too: its
            // comparisons are false.
            if (!(p >= 0 && p <= 1)) throw Failure{"probability must lie between 0 and 1"};
            game_.SetChaos(p);
        } else if (command == "fault") {
            int id = w.Int("request id", 1, 32767);
            int nth = w.Int("request count", 1, INT32_MAX);
            std::string what = w.Next("fault");
            w.End();
            using Kind = DevGameServer::FaultKind;
            if (what != "drop" && what != "lose" && what != "logout") throw Failure{"expected drop, lose or logout"};
            game_.AddFault(id, nth, what == "drop" ? Kind::Drop : what == "lose" ? Kind::Lose : Kind::Logout);
        } else if (command == "sync") {
            int port = w.Int("client port", 1, 65535);
            long long bytes = w.Number("byte count");
            w.End();
            // Has to come before the cast below, which would turn -1 into the largest uint64_t.
            if (bytes < 0) throw Failure{"byte count is out of range"};
            using namespace std::chrono;
            syncs_.push_back({port, static_cast<uint64_t>(bytes), steady_clock::now() + milliseconds(SyncTimeoutMs)});
            return nullptr;  // answered by DueEvents once settled
        } else if (command == "refuse") {
            game_.SetRefuse(OnOff(w, "on", "off"));
        } else if (command == "http") {
            if (!login_) throw Failure{"no login server"};
            std::string what = w.Next("http setting");
            if (what == "code") {
                int code = w.Int("code", INT32_MIN, INT32_MAX);
                w.End();
                login_->SetCode(code);
            } else {
                w.End();
                if (what == "emptyserver") login_->SetEmptyServer(true);
                else if (what == "notjson") login_->SetNotJson(true);
                else if (what == "hold") login_->SetHold(true);
                else if (what == "release") login_->SetHold(false);
                else if (what == "normal") login_->Normal();
                else throw Failure{"unknown http setting \"" + what + "\""};
            }
        } else {
            found = false;
        }
        if (!found) throw Failure{command.empty() ? "empty command" : "unknown command"};
    } catch (const Failure& f) {
        return {{"event", "error"}, {"command", command}, {"reason", f.reason}};
    } catch (const std::exception& e) {
        return {{"event", "error"}, {"command", command}, {"reason", e.what()}};
    }
    return {{"event", "ok"}, {"command", command}};
}

// Returns one event for each waiting sync that has settled or expired, in the order the syncs were
// given; the others stay queued.
std::vector<nlohmann::json> Control::DueEvents() {
    std::vector<nlohmann::json> out;
    const auto now = std::chrono::steady_clock::now();
    for (size_t i = 0; i < syncs_.size();) {
        const Sync& s = syncs_[i];
        // Settled is asked before the clock, so a sync that is settled when its deadline has just
        // passed still gets its ok.
        if (auto sent = game_.Settled(s.port, s.bytes)) {
            out.push_back({{"event", "ok"}, {"command", "sync"}, {"port", s.port}, {"bytes", s.bytes}, {"sent", *sent}});
        } else if (now >= s.deadline) {
            out.push_back({{"event", "error"}, {"command", "sync"}, {"port", s.port}, {"bytes", s.bytes},
                           {"reason", "not settled in time"}});
        } else {
            ++i;
            continue;
        }
        // Erasing moves the next entry to index i, so i is not advanced here. The reference s must
        // not be used after this line.
        syncs_.erase(syncs_.begin() + static_cast<long>(i));
    }
    return out;
}

}  // namespace DevServer
