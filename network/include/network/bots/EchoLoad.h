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
#include <vector>

#include "network/bots/NetBots.h"

namespace Client {

// `startFrames[i]` is the frame in which connection i begins asking, a second of frames before
// its first question, as a bot begins when its login lands (missing: frame 0); a bots' run gives
// them (StartFramesOf), so that both runs spread their questions over the frames alike. The
// summary's bots are the connections, its connects those that connected, its errors those that
// did not or were lost; logins and reconnects stay 0. The server's CPU seconds are its
// process's whole run.
BotSummary RunEchoLoad(int count, double seconds, const std::vector<int>& startFrames = {});

// The frame in which each bot of a run began asking, counted from the first to begin.
std::vector<int> StartFramesOf(const BotSummary& bots);

}  // namespace Client
