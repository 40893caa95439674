#pragma once
// The scripts' waiting indicator: shown when a matched request is sent, hidden when its answers
// arrive or it times out. The scripts' "WaitingHelper" table is looked up on first use and kept.

namespace Client {

class PacketMatchWaiting {
public:
    PacketMatchWaiting() = delete;
    // Each answers false, after the error line, when the scripts have no WaitingHelper.
    static bool StartWaiting();
    static bool EndWaiting();

private:
    static bool _GetWaitingHelper();
    static bool _Call(bool start);
};

}  // namespace Client
