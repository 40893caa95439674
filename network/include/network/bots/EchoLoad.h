#pragma once
// The bots' equal-work baseline: their load on a server without their sessions. A server process
// of its own (forked, on 127.0.0.1, an ephemeral port) answers each stage question (10103) as the
// development server does: the connection's frames taken off through the frame codec (AES), the
// question's class looked up and its body parsed, the stage answer (20100) built, framed by the
// codec and written at once; it keeps no event log. `count` connections on a 60 Hz loop ask once
// a second each, framed by the same codec with a codec of their own, and time the round trip as
// the bots do: wall time from the write at the frame's end to the answer's arrival at the socket
// (read between frames as bytes come in); the answers are decoded in the next frame. When the
// time is up they stop asking and wait (boundedly) for the answers still on their way.
#include <string>
#include <vector>

#include "network/bots/NetBots.h"

namespace Client {

// When connection i begins: `frame`, the frame its bot began asking in (counted from the first
// to begin), and `firstQuestion`, the frame of its asking its first question went out in
// (negative: it never asks); a question a second of frames follows.
struct BotStart {
    int frame = 0;
    int firstQuestion = 0;
};

// A bots' run gives the starts (StartsOf), so that both runs spread their questions over the
// frames alike (missing: frame 0, asking at once). The summary's bots are the connections, its
// connects those that connected, its errors those that did not or were lost; logins and
// reconnects stay 0. The server's CPU seconds are its process's whole run.
BotSummary RunEchoLoad(int count, double seconds, const std::vector<BotStart>& starts = {});

// How each bot of a run began asking.
std::vector<BotStart> StartsOf(const BotSummary& bots);

// The echo's figures, a line, and a line that sets the bots' p50 and p99 beside the echo's.
std::string EchoText(const BotSummary& echo, const BotSummary& bots);

}  // namespace Client
