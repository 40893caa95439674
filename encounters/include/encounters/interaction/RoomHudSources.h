#pragma once
// Points the off-screen indicators at the room's item managers.
namespace Client::Interaction {

void InstallRoomHudSources();

}  // namespace Client::Interaction
