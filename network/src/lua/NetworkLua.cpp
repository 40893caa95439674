/*
 * Publishes the connection layer to Lua: plain data records, two result enums, the connection
 * events and the NetManager class. The event classes name NetFSMEvent as their base, so a script
 * can build one and pass it to InputEvent through a pointer to that base. Most NetManager members
 * are bound directly, and small lambdas adapt the ones whose C++ signature does not suit a script,
 * turning byte strings into vectors and shared pointers into raw pointers or references. The
 * quoted names are what scripts see, so changing one breaks the scripts that use it even though
 * the C++ still builds.
 */
#include "network/lua/NetworkLua.h"

#include "engine/lua/EngineLua.h"
#include "network/NetManager.h"

namespace Client {

namespace {

// Bodies travel between the scripts and the network as byte strings.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

}  // namespace

// Registers the singleton side of NetManager under its own string. It is kept apart from
// RegisterNetworkLua, where the NetManager class names Singleton<NetManager> as its base.
void RegisterNetworkSingletonsLua(Platform::Lua::Registrar& r) {
    VantorEngine::RegisterSingleton<NetManager>(r, "Client.NetManager");
}

void RegisterNetworkLua(Platform::Lua::Registrar& r) {
    // Scripts create the record without arguments and fill in the fields. A filled one can be
    // given to ConnectLoginServerFinishEvent or assigned to curServerData, and its host and port
    // are what the state machine connects to.
    r.Class<ServerData>("ServerData")
        .Constructor<>()
        .Field("host", &ServerData::host)
        .Field("port", &ServerData::port)
        .Field("serverId", &ServerData::serverId)
        .Field("version", &ServerData::version)
        .End();
    r.Class<LoginData>("LoginData").Constructor<>().Field("server", &LoginData::server).Field("code", &LoginData::code).End();
    // The script counterpart of the key and iv a handshake delivers; InitEncode on NetManager
    // accepts it.
    r.Class<EncodeData>("EncodeData").Constructor<>().Field("key", &EncodeData::key).Field("iv", &EncodeData::iv).End();

    // Each name is tied to its C++ enumerator, so the numbers follow the enum and are not repeated
    // here. A new LoginResult stays unknown to scripts until it gets a line in this list.
    r.Enum<LoginResult>("LoginResult")
        .Value("SUCCESS", LoginResult::SUCCESS)
        .Value("CONNECT_LOGIN_SERVER_FAIL", LoginResult::CONNECT_LOGIN_SERVER_FAIL)
        .Value("CONNECT_LOGIN_SERVER_TIMEOUT", LoginResult::CONNECT_LOGIN_SERVER_TIMEOUT)
        .Value("CONNECT_GAME_SERVER_FAIL", LoginResult::CONNECT_GAME_SERVER_FAIL)
        .Value("CONNECT_GAME_SERVER_TIMEOUT", LoginResult::CONNECT_GAME_SERVER_TIMEOUT)
        .Value("HAND_SHAKE_FAIL", LoginResult::HAND_SHAKE_FAIL)
        .Value("HAND_SHAKE_TIMEOUT", LoginResult::HAND_SHAKE_TIMEOUT)
        .Value("LOGIN_GAME_FAIL", LoginResult::LOGIN_GAME_FAIL)
        .Value("LOGIN_GAME_TIMEOUT", LoginResult::LOGIN_GAME_TIMEOUT)
        .Value("CREATE_ROLE_FAIL", LoginResult::CREATE_ROLE_FAIL)
        .Value("CREATE_ROLE_TIMEOUT", LoginResult::CREATE_ROLE_TIMEOUT)
        .Value("ENTER_GAME_TIMEOUT", LoginResult::ENTER_GAME_TIMEOUT)
        .Value("USER_DISCONNECT", LoginResult::USER_DISCONNECT)
        .Value("SDK_FAIL", LoginResult::SDK_FAIL)
        .Value("SDK_BIND_SUCCESS", LoginResult::SDK_BIND_SUCCESS)
        .Value("SDK_BIND_FAIL", LoginResult::SDK_BIND_FAIL)
        .End();
    // These are the two outcomes the reconnect states pass to OnReconnectFinish.
    r.Enum<ReconnectResult>("ReconnectResult")
        .Value("SUCCESS", ReconnectResult::SUCCESS)
        .Value("EXCEED_MAX_TRY_TIMES", ReconnectResult::EXCEED_MAX_TRY_TIMES)
        .End();

    // Connection events the scripts may inject with InputEvent.
    r.Class<NetFSMEvent>("NetFSMEvent").Property("ID", [](NetFSMEvent& e) { return e.ID(); }).End();
    // The callback can be given only through the constructor. The state machine copies it to
    // NetManager::LoginFinishCallBack when it enters the login server step, while Url stays open
    // to the script as a field.
    r.Class<ConnectLoginServerEvent, NetFSMEvent>("ConnectLoginServerEvent")
        .Constructor<std::string, LoginCallback>()
        .Field("Url", &ConnectLoginServerEvent::Url)
        .End();
    // Code 0 together with non-null server data moves the login on to the game server. A nonzero
    // code ends the login with that same code. The data itself is set through the constructor and
    // has no field here.
    r.Class<ConnectLoginServerFinishEvent, NetFSMEvent>("ConnectLoginServerFinishEvent")
        .Constructor<int32_t, std::shared_ptr<ServerData>>()
        .Field("Code", &ConnectLoginServerFinishEvent::Code)
        .End();
    // The first constructor argument is the role id and the second the status. Both are int32_t,
    // so swapped arguments raise no error.
    r.Class<LoginGameFinishEvent, NetFSMEvent>("LoginGameFinishEvent")
        .Constructor<int32_t, int32_t>()
        .Field("RoleID", &LoginGameFinishEvent::RoleID)
        .Field("Status", &LoginGameFinishEvent::Status)
        .End();
    // Takes its arguments in the same order as LoginGameFinishEvent. Status 0 lets the login
    // continue with the new RoleID.
    r.Class<CreateRoleFinishEvent, NetFSMEvent>("CreateRoleFinishEvent")
        .Constructor<int32_t, int32_t>()
        .Field("RoleID", &CreateRoleFinishEvent::RoleID)
        .Field("Status", &CreateRoleFinishEvent::Status)
        .End();
    r.Class<EnterGameFinishEvent, NetFSMEvent>("EnterGameFinishEvent").Constructor<>().End();
    r.Class<DisconnectEvent, NetFSMEvent>("DisconnectEvent").Constructor<int32_t>().Field("Code", &DisconnectEvent::Code).End();
    // The number limits how many connects ReconnectState starts: with 3, the machine gives up once
    // the third has not led to a session.
    r.Class<ReconnectEvent, NetFSMEvent>("ReconnectEvent")
        .Constructor<int32_t>()
        .Field("MaxReconnectTimes", &ReconnectEvent::MaxReconnectTimes)
        .End();
    r.Class<ReconnectFinishEvent, NetFSMEvent>("ReconnectFinishEvent").Constructor<>().End();

    using NM = NetManager;
    // The two SendProtoBytes entries differ only in argument count, and the shorter one passes -1
    // as the length. InitEncode takes a shared pointer from the script and hands on the raw
    // pointer, so a null one arrives as nullptr, the same argument ReconnectState uses. The
    // properties roleID, ServerTimeStamp and CurServerVersion read through methods, and of these
    // three only roleID has a setter.
    r.Class<NM, VantorEngine::Singleton<NM>>("NetManager")
        .Method("Init", &NM::Init)
        .Method("Release", &NM::Release)
        .Method("Tick", &NM::Tick)
        .Method("TickRecv", &NM::TickRecv)
        .Method("TickSend", &NM::TickSend)
        .Method("SendProtoBytes",
                [](NM& n, const std::string& body, int16_t id) { return n.SendProtoBytes(Bytes(body), id, -1); })
        .Method("SendProtoBytes", [](NM& n, const std::string& body, int16_t id, int32_t length) {
            // The script's length is handed on as given, next to a body that is copied into a
            // fresh vector for this call.
            return n.SendProtoBytes(Bytes(body), id, length);
        })
        .Method("Connect", &NM::Connect)
        .Method("ConnectAsync", &NM::ConnectAsync)
        .Method("TickConnecting", &NM::TickConnecting)
        .Method("EndConnectAsync", &NM::EndConnectAsync)
        .Method("Disconnect", &NM::Disconnect)
        .Method("OnDisconnect", &NM::OnDisconnect)
        .Method("Close", &NM::Close)
        .Method("TryReconnect", &NM::TryReconnect)
        .Method("OnReconnectFinish", &NM::OnReconnectFinish)
        .Method("Clear", &NM::Clear)
        .Method("IsConnected", &NM::IsConnected)
        .Method("ResetTimeOutTimer", &NM::ResetTimeOutTimer)
        .Method("OnHeartBeat", &NM::OnHeartBeat)
        .Method("SetServerTimeStamp", &NM::SetServerTimeStamp)
        .Method("InitEncode", [](NM& n, std::shared_ptr<EncodeData> data) { n.InitEncode(data.get()); })
        .Method("RestoreEncoder", &NM::RestoreEncoder)
        .Method("InputEvent", [](NM& n, std::shared_ptr<NetFSMEvent> e) {
            // InputEvent takes a reference, so a null pointer has to stop here and is ignored. The
            // shared pointer keeps the event alive for the length of the call.
            if (e) n.InputEvent(*e);
        })
        .Method("Login", &NM::Login)
        .Method("SDK_Bind", &NM::SDK_Bind)
        .Method("Logout", &NM::Logout)
        .Method("HttpGet", &NM::HttpGet)
        .Method("StopHttpGet", &NM::StopHttpGet)
        .Method("OnLoginServerResult", &NM::OnLoginServerResult)
        .Method("OnLoginFinish", &NM::OnLoginFinish)
        .Method("RegisterPacketMatch", &NM::RegisterPacketMatch)
        .Method("ReconnectSendCachedPacket", &NM::ReconnectSendCachedPacket)
        .Method("HandleComfirmPacket", &NM::HandleComfirmPacket)
        .Field("platform", &NM::platform)
        .Field("userID", &NM::userID)
        .Field("loginParams", &NM::loginParams)
        .Property(
            "curServerData", [](NM& n) { return n.curServerData; },
            [](NM& n, std::shared_ptr<ServerData> d) { n.curServerData = std::move(d); })
        .Field("onDisconnect", &NM::onDisconnect)
        .Field("onReconnect", &NM::onReconnect)
        .Field("onReconnectFinish", &NM::onReconnectFinish)
        .Field("LoginFinishCallBack", &NM::LoginFinishCallBack)
        .Property("roleID", &NM::roleID, &NM::SetRoleID)
        .Property("ServerTimeStamp", &NM::ServerTimeStamp)
        .Property("CurServerVersion", &NM::CurServerVersion)
        .End();
}

}  // namespace Client
