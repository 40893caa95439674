// What the development game server answers to each request of the client.
#include <algorithm>
#include <string>

#include "DevConnection.h"
#include "MessageJson.h"
#include "devserver/DevGameServer.h"
#include "network/messages/MessageCodec.h"
#include "network/messages/PacketMapping.h"
#include "protocol/connection.pb.h"
#include "protocol/battle.pb.h"
#include "protocol/items.pb.h"
#include "protocol/stage.pb.h"

namespace DevServer {

using Stage = DevConnection::Stage;
using VantorEngine::Network::PacketMapping;

namespace {

// Answers are held by shared pointer because _Answer may keep one in kept_ for a later Pump or
// Release, well after the handler that built it has returned.
template <class T>
std::shared_ptr<T> New() {
    return std::make_shared<T>();
}

}  // namespace

// Lists the answer ids a request can lead to, in the order _HandleRequest passes them to _Answer:
// 1003 gives 2005 before 2004. It is a fixed table kept by hand, so a change to an answer there
// must be made here too. It ignores server state: 1004 lists 2003 even while heartbeats are
// silenced, and 10000 lists 20105 although one gm command alone produces it. Ids without an
// answer, such as 1006, give an empty list.
std::vector<int> DevGameServer::AnswersTo(int requestId) {
    // As _HandleRequest answers them.
    switch (requestId) {
        case 1000: return {2000};
        case 1001: return {2001};
        case 1002: return {2002};
        case 1003: return {2005, 2004};
        case 1004: return {2003};
        case 1005: return {2006};
        case 10021: return {20022};
        case 10101: return {20101};
        case 10100: return {20114, 2007};
        case 10103: return {20100};
        case 10109: return {20111};
        case 10102: return {20103};
        case 10000: return {20105};
        default: return {};
    }
}

// Entry point for a decoded frame. It counts the request, applies a planned fault if one matches
// this id and count, and otherwise passes the frame on to _HandleRequest. Counts belong to the
// server and not to a connection, so a fault planned for the third 1001 strikes the third one
// overall, whichever client sends it.
void DevGameServer::_Handle(DevConnection& c, int16_t id, const uint8_t* body, int length) {
    const int64_t count = ++requestCounts_[id];
    auto fault = std::find_if(faults_.begin(), faults_.end(),
                              [&](const Fault& f) { return f.requestId == id && f.count == count; });
    if (fault != faults_.end()) {
        // The kind is copied out first because erase invalidates the iterator. Erasing the entry
        // makes a planned fault strike once.
        const FaultKind kind = fault->kind;
        faults_.erase(fault);
        const char* name = kind == FaultKind::Drop ? "drop" : kind == FaultKind::Lose ? "lose" : "logout";
        _Emit({{"event", "fault"}, {"conn", c.Id()}, {"id", id}, {"fault", name}});
        // A dropped request is counted but never handled: no frame event is emitted and no account
        // or role changes.
        if (kind == FaultKind::Drop) {
            c.BeginDrop("fault");
            return;
        }
        if (kind == FaultKind::Logout) {
            // The logout goes out before the connection is shut.
            c.SendFrame(2008, S2CLogoutGameRespMessage(), false);
            c.BeginDrop("logout");
            return;
        }
        // A lost answer differs from a drop in that the request takes full effect, so a role is
        // created or a room entered, while _Answer reports the answer as lost instead of sending
        // it. A client that repeats the request then meets the changed state. The flag belongs to
        // the whole server, so it must be cleared before any other request is handled.
        losing_ = true;
        _HandleRequest(c, id, body, length);
        losing_ = false;
        return;
    }
    _HandleRequest(c, id, body, length);
}

// Decodes one request, checks it against the login stage, changes accounts_ and roles_, and
// answers through _Answer. The frame event is built up along the way and emitted once on each path
// after decoding, ahead of the answer, so that it precedes any lost or held event. A case that
// refuses a request sets refusal and breaks to the shared drop below; a case that succeeds
// returns.
void DevGameServer::_HandleRequest(DevConnection& c, int16_t id, const uint8_t* body, int length) {
    // The server's time of arrival, in milliseconds, shows the gaps between a client's frames.
    nlohmann::json event = {{"event", "frame"},
                            {"conn", c.Id()},
                            {"id", id},
                            {"codec", c.OnSessionCodec() ? "session" : "default"},
                            {"time", _Now()}};
    // An id without a registered message type is reported with its length, and the connection
    // stays open. A registered type whose body fails to decode drops the connection instead.
    std::unique_ptr<google::protobuf::Message> message = PacketMapping::GetNewPacket(id);
    if (!message) {
        event["known"] = false;
        event["length"] = length;
        _Emit(event);
        return;
    }
    if (!VantorEngine::Network::TryParseMessage(*message, body, static_cast<size_t>(length))) {
        _Emit({{"event", "drop"}, {"conn", c.Id()}, {"reason", "body does not decode"}, {"id", id}});
        c.BeginDrop("");
        return;
    }
    // This short form is what gets logged when the login is refused for its stage or its
    // parameters. Once the parameters are known to be usable, the case below replaces it with a
    // fuller one that still leaves the token out.
    if (id == 1001) {
        // The login carries the account's token: never shown, not even before it is checked.
        const auto& login = static_cast<const C2SLoginGameMessage&>(*message);
        event["message"] = {{"pfkey", login.pfkey()}, {"loginParams", {{"count", login.loginparams_size()}}}};
    } else {
        event["message"] = MessageToJson(*message);
    }

    std::string refusal;  // why the connection is dropped after the event, when it is
    // Relies on the Stage values being declared in login order: a connection that is InGame also
    // passes a check for LoggedIn. On failure it fills refusal, so the caller has only to break.
    auto needStage = [&](Stage stage, const char* what) {
        if (c.stage >= stage) return true;
        refusal = std::string(what) + " before it was allowed";
        return false;
    };
    // Looked up from the role id the connection had before this request. It stays null for an
    // account without a role, and it is not refreshed when a case below changes c.roleId.
    Role* role = nullptr;
    if (c.roleId != 0) {
        auto it = roles_.find(c.roleId);
        if (it != roles_.end()) role = &it->second;
    }

    switch (id) {
        case 1000: {
            // The stage advances in _Deliver, when the answer with the key is really sent, and not
            // here. While that answer is held, delayed or lost, the connection therefore remains
            // Fresh.
            if (c.stage != Stage::Fresh || c.OnSessionCodec()) {
                refusal = "second handshake";
                break;
            }
            auto answer = New<S2CCodecKeyMessage>();
            answer->set_result(true);
            // With an empty key _Deliver neither switches the codec nor advances the stage, so a
            // login that follows is refused as coming before it was allowed.
            answer->set_key(emptyHandshakeKey_ ? std::string() : _NewSecret(32));
            answer->set_iv(emptyHandshakeKey_ ? std::string() : _NewSecret(16));
            answer->set_time(_Now());
            _Emit(event);
            _Answer(c, 2000, answer);
            return;
        }
        case 1001: {
            if (!needStage(Stage::Handshaken, "login")) break;
            const auto& login = static_cast<const C2SLoginGameMessage&>(*message);
            // The first parameter is the account and must not be empty; the second is the token.
            // Checking the size first keeps the two index reads below in range.
            if (login.loginparams_size() < 2 || login.loginparams(0).empty()) {
                refusal = "login without account and token";
                break;
            }
            const std::string& accountId = login.loginparams(0);
            const std::string& token = login.loginparams(1);
            auto found = accounts_.find(accountId);
            const bool known = found != accounts_.end();
            // An unknown account counts as matched, because it is registered below with whatever
            // token it brought. From then on that same token is required.
            const bool matched = !known || found->second.token == token;
            // The token itself is never shown: only its length and whether it matched.
            event["message"] = {{"pfkey", login.pfkey()},
                                {"loginParams",
                                 {{"count", login.loginparams_size()},
                                  {"account", accountId},
                                  {"tokenLength", token.size()},
                                  {"tokenMatched", matched},
                                  {"registered", !known}}}};
            if (!matched) {
                refusal = "token does not match the account";
                break;
            }
            // A new account starts with role id 0, which means no role throughout this code. The
            // client sees that 0 in the answer and can go on to create a role.
            if (!known) found = accounts_.emplace(accountId, Account{token, 0}).first;
            c.account = accountId;
            c.roleId = found->second.roleId;
            c.stage = Stage::LoggedIn;
            // The role takes over the key and iv of this connection, because a later reconnect
            // arrives on a new connection and finds its codec through the role id alone.
            if (c.roleId != 0) {
                roles_[c.roleId].sessionKey = c.sessionKey;
                roles_[c.roleId].sessionIv = c.sessionIv;
            }
            auto answer = New<S2CLoginGameRespMessage>();
            answer->set_roleid(c.roleId);
            answer->set_status(0);
            _Emit(event);
            _Answer(c, 2001, answer);
            return;
        }
        case 1002: {
            if (!needStage(Stage::LoggedIn, "role creation")) break;
            const auto& create = static_cast<const C2SCreateRoleMessage&>(*message);
            auto answer = New<S2CCreateRoleRespMessage>();
            answer->set_state(createRoleState_);
            // Any other state is sent back as it is, with no role id set, and leaves the account,
            // the connection and nextRoleId_ untouched. On success the role is stored, the account
            // points to it, and the connection carries its id, so 1003 can follow without another
            // login.
            if (createRoleState_ == 0) {
                Role fresh;
                fresh.roleId = nextRoleId_++;
                fresh.account = c.account;
                fresh.nickName = create.nickname();
                fresh.sessionKey = c.sessionKey;
                fresh.sessionIv = c.sessionIv;
                roles_[fresh.roleId] = fresh;
                accounts_[c.account].roleId = fresh.roleId;
                c.roleId = fresh.roleId;
                answer->set_roleid(fresh.roleId);
            }
            _Emit(event);
            _Answer(c, 2002, answer);
            return;
        }
        case 1003: {
            if (!needStage(Stage::LoggedIn, "enter game")) break;
            const auto& enter = static_cast<const C2SEnterGameMessage&>(*message);
            // The requested id must equal the one bound to this connection, so naming another
            // account's role is refused even when that role exists.
            if (role == nullptr || enter.roleid() != c.roleId) {
                refusal = "enter game with a role the account does not have";
                break;
            }
            // Set before the answers are passed on, so game requests are accepted even while 2005
            // or 2004 is still held or delayed.
            c.stage = Stage::InGame;
            auto info = New<S2CRoleBaseInfoMessage>();
            info->set_roleid(role->roleId);
            info->set_name(role->nickName);
            info->set_diamond(100);
            info->set_gold(1000);
            info->set_energy(50);
            info->set_maxstage(role->stageId);
            info->set_currleftcount(3);
            _Emit(event);
            _Answer(c, 2005, New<S2CEnterGameSuccessMessage>());
            _Answer(c, 2004, info);
            return;
        }
        case 1004: {
            if (!needStage(Stage::InGame, "heartbeat")) break;
            _Emit(event);
            // The heartbeat is still recorded and the connection stays open; the client just gets
            // no 2003.
            if (silentHeartbeat_) return;
            auto answer = New<S2CHeartBeatsRespMessage>();
            answer->set_time(_Now());
            _Answer(c, 2003, answer);
            return;
        }
        case 1005: {
            // A reconnect replaces handshake and login together, so it must come first on a new
            // connection, while the default codec is still in use.
            if (c.stage != Stage::Fresh || c.OnSessionCodec()) {
                refusal = "reconnect on a connection that is already open";
                break;
            }
            const auto& reconnect = static_cast<const C2SReconnectMessage&>(*message);
            auto it = roles_.find(reconnect.roleid());
            if (it == roles_.end() || it->second.sessionKey.empty()) {
                refusal = "reconnect of an unknown role";
                break;
            }
            // The switch comes before the answer is framed, the reverse of the handshake in
            // _Deliver. The client already has this key from its earlier connection, whereas a
            // handshake answer has to be readable without it.
            c.UseSessionCodec(it->second.sessionKey, it->second.sessionIv);
            c.roleId = it->second.roleId;
            c.account = it->second.account;
            c.stage = Stage::InGame;
            auto answer = New<S2CReconnectRespMessage>();
            answer->set_roleid(c.roleId);
            // The code is passed on without being acted upon: the connection is InGame and on the
            // session codec whatever its value.
            answer->set_respcode(reconnectRespCode_);
            _Emit(event);
            _Answer(c, 2006, answer);
            return;
        }
        case 1006:
            _Emit(event);
            c.BeginDrop("logout");
            return;
        default:
            break;
    }
    // The frame event goes out first, then the drop event with the reason, so the log shows the
    // request before its refusal.
    if (!refusal.empty()) {
        _Emit(event);
        _Emit({{"event", "drop"}, {"conn", c.Id()}, {"reason", refusal}, {"id", id}});
        c.BeginDrop("");
        return;
    }
    // Ids below 10000 that reach this point have a message type but no case above. They are
    // recorded whatever the stage, and the connection goes on.
    if (id < 10000) {
        _Emit(event);
        return;
    }
    // Game requests need an entered role.
    if (c.stage != Stage::InGame || role == nullptr) {
        _Emit(event);
        _Emit({{"event", "drop"}, {"conn", c.Id()}, {"reason", "game request before entering the game"}, {"id", id}});
        c.BeginDrop("");
        return;
    }
    // From here on role is not null and the connection is InGame, so the cases use role without
    // checking it.
    switch (id) {
        case 10021: {
            const auto& pick = static_cast<const C2SPickupDropItemMessage&>(*message);
            // insert reports whether the id was new. Picking up drop 7 twice gives applied true
            // and then false, while both requests are answered with success, so a client that
            // missed the first answer can safely repeat it.
            event["applied"] = role->pickedDrops.insert(pick.id()).second;
            auto answer = New<S2CPickupDropItemRespMessage>();
            answer->set_id(pick.id());
            answer->set_result(true);
            _Emit(event);
            _Answer(c, 20022, answer);
            return;
        }
        case 10101: {
            const auto& next = static_cast<const C2SNoticeStartNextRoomMessage&>(*message);
            const bool applied = role->enteredRooms.insert({next.stageid(), next.roomid()}).second;
            event["applied"] = applied;
            // A repeat must not move the role back. After rooms (1,2) and (1,3), a second request
            // for (1,2) has applied false and leaves the role at room 3, though the answer still
            // names room 2.
            if (applied) {
                role->stageId = next.stageid();
                role->roomId = next.roomid();
            }
            auto answer = New<S2CNoticeStartNextRoomRespMessage>();
            answer->set_stageid(next.stageid());
            answer->set_roomid(next.roomid());
            answer->set_canenter(true);
            _Emit(event);
            _Answer(c, 20101, answer);
            return;
        }
        case 10100: {
            const auto& result = static_cast<const C2SNoticeBattleResultMessage&>(*message);
            // Reported rooms are kept apart from entered ones, so entering a room does not make
            // its first result look like a repeat.
            event["applied"] = role->reportedRooms.insert({result.stageid(), result.roomid()}).second;
            auto answer = New<S2CNoticeBattleResultRespMessage>();
            answer->set_pass(result.pass());
            answer->set_stageid(result.stageid());
            answer->set_roomid(result.roomid());
            auto receipt = New<S2CReceiveRespMessage>();
            // The receipt names the request it acknowledges, not the answer 20114 sent just before
            // it.
            receipt->set_messageid(10100);
            _Emit(event);
            _Answer(c, 20114, answer);
            _Answer(c, 2007, receipt);
            return;
        }
        case 10103: {
            // Stage and room are the ones last applied by 10101; the remaining values are fixed.
            auto answer = New<S2CRoleStageInfoMessage>();
            answer->set_stageid(role->stageId);
            answer->set_roomid(role->roomId);
            answer->set_leftrevivecount(1);
            answer->set_totalrevivecount(1);
            answer->set_maxround(1);
            answer->set_currround(1);
            _Emit(event);
            _Answer(c, 20100, answer);
            return;
        }
        case 10109: {
            // The server keeps the role's battle state and hands its copy back, which the client
            // restores when the next room begins.
            const auto& save = static_cast<const C2SStageSaveRoleBattleDataMessage&>(*message);
            // The data is copied from this request straight into its answer, and nothing is
            // written to role.
            auto answer = New<S2CStageUpdateRoleBattleDataMessage>();
            *answer->mutable_battledata() = save.battledata();
            _Emit(event);
            _Answer(c, 20111, answer);
            return;
        }
        case 10102: {
            const auto& buy = static_cast<const C2SBuyNpcGoodsMsg&>(*message);
            // The purchase is confirmed with the values the client sent. Neither gold nor stock is
            // looked at and role does not change, so a repeat gets the same answer.
            auto answer = New<S2CBuyNpcGoodsRespMsg>();
            answer->set_goodsid(buy.goodsid());
            answer->set_buycount(buy.buycount());
            answer->set_result(true);
            _Emit(event);
            _Answer(c, 20103, answer);
            return;
        }
        case 10000: {
            const auto& gm = static_cast<const C2SGMMessage&>(*message);
            _Emit(event);
            nlohmann::json params = nlohmann::json::array();
            for (const auto& p : gm.params()) params.push_back(p);
            _Emit({{"event", "gm"}, {"conn", c.Id()}, {"gm", gm.gm()}, {"params", params}});
            // Other gm commands are reported through the event and get no answer.
            if (gm.gm() == "passstage") _Answer(c, 20105, New<S2CGMPassStageResp>());
            return;
        }
        default:
            // Everything else is recorded only.
            _Emit(event);
            return;
    }
}

}  // namespace DevServer
