#pragma once
// The per-actor player of effect timelines: keeps the actor's timelines grouped by template
// id, reuses one that is not playing, hands out a play id for every play, and applies stop,
// pause, resume, flip and model-loaded notices to a selection of timelines.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Disposable.h"
#include "presentation/gfx/Gfx.h"
#include "presentation/gfx/IGfxActor.h"

namespace Client {

// What PlayGfx stops before playing.
enum class GfxPlayMode : int { None = 0, StopAll = 1, StopSame = 2 };

class GfxController final : public VantorEngine::Disposable {
public:
    // The any-id: as a template id or a play id it selects every timeline; the play id of a
    // play that failed.
    static constexpr int AllEffects = -2147483648;

    explicit GfxController(IGfxActor* gfxActor);
    ~GfxController() override;
    GfxController(const GfxController&) = delete;
    GfxController& operator=(const GfxController&) = delete;

    // The template's length plus the start time; -1 when the template is missing.
    float PlayGfx(int id, int& uniqueID, GfxPlayMode playMode, float startTime, bool playAudio);
    // Plays a given record (the preview path); false for none.
    bool PlayGfx(const GfxDataPtr& gfxData, int& uniqueID, GfxPlayMode playMode);
    void StopGfx(int id, int uniqueID);
    void PauseGfx(int id, int uniqueID);
    void ResumeGfx(int id, int uniqueID);
    void SetGfxFlip(int num);
    void OnModelLoaded();
    // With the cache on the timelines are recycled for the actor's next life, else disposed.
    void Destroy();
    bool HasGfxPlaying() const;
    void Tick(float deltaTime);
    static int GetUniqueID();

    IGfxActor* GfxActor() const { return _gfxActor.get(); }
    // The timelines by template id, in first-use order.
    const std::vector<std::pair<int, std::vector<GfxPtr>>>& Gfxs() const { return _gfxs; }
    // Every live controller, in creation order (tests, trace).
    static std::vector<GfxController*> LiveControllers();
    static void ResetForTests();
    static void SetNextUniqueIDForTests(int next);

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    std::vector<GfxPtr>& _List(int id);
    void _HandleAction(int id, int uniqueID, const std::function<void(Gfx&)>& action);
    GfxPtr _PickFree(std::vector<GfxPtr>& list);

    bool _ModelLoaded = false;
    GfxActorRef _gfxActor;
    std::vector<std::pair<int, std::vector<GfxPtr>>> _gfxs;
};

}  // namespace Client
