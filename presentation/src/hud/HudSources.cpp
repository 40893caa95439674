/*
 * Holds the single provider of room data that the HUD reads, starting with one that reports an
 * empty room so that callers need no null check.
 */
#include "presentation/hud/HudSources.h"

namespace Client::Hud {

namespace {

class EmptyRoom final : public IHudSources {
public:
    int RewardCount() override { return 0; }
    void Drops(std::vector<DropView>& out) override { out.clear(); }
    void Exits(std::vector<ExitView>& out) override { out.clear(); }
    void Npcs(std::vector<NpcView>& out) override { out.clear(); }
};

std::shared_ptr<IHudSources>& Installed() {
    static std::shared_ptr<IHudSources> sources = std::make_shared<EmptyRoom>();
    return sources;
}

}  // namespace

IHudSources& Sources() { return *Installed(); }

// A null argument puts the empty room back.
void SetSources(std::shared_ptr<IHudSources> sources) {
    Installed() = sources ? std::move(sources) : std::make_shared<EmptyRoom>();
}

}  // namespace Client::Hud
