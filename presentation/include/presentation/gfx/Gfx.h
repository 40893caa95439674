#pragma once
// One playing instance of a designer timeline on one actor: a clock scaled by the template's
// speed hands each unit to the handler of its kind when the clock reaches its start time, and
// one processor per unit carries the unit's own life. Timelines stay with their controller and
// are reused for the next play of their template.
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Disposable.h"
#include "engine/Timer.h"
#include "presentation/gfx/GfxUnitProcessors.h"
#include "presentation/gfx/IGfxActor.h"

namespace StaticData {
struct GfxDataTemplate;
struct GfxAction;
struct GfxAudio;
struct GfxScreen;
struct GfxFace;
struct GfxOverlayColor;
struct GfxUniqueGfx;
}  // namespace StaticData

namespace Client {

using GfxDataPtr = std::shared_ptr<StaticData::GfxDataTemplate>;

struct GfxUtilities {
    // Sorts the template's action, audio and screen units in place (stably; a NaN start time
    // counts as the latest).
    static void Sort(StaticData::GfxDataTemplate& gfxData);
    static int CompareGfxAction(const StaticData::GfxAction& x, const StaticData::GfxAction& y);
    static int CompareGfxAudio(const StaticData::GfxAudio& x, const StaticData::GfxAudio& y);
    static int CompareGfxAudio(const StaticData::GfxScreen& x, const StaticData::GfxScreen& y);
};

// The units of one kind: those still to come, those due in one pass, and one processor per
// unit record in the order they were made.
template <class Unit>
struct GfxUnitTrack {
    std::deque<std::shared_ptr<Unit>> prepare;
    std::vector<std::shared_ptr<Unit>> current;
    std::vector<std::pair<const Unit*, GfxUnitProcessorPtr>> processors;

    GfxUnitProcessorPtr Find(const Unit* unit) const {
        for (const auto& [u, p] : processors)
            if (u == unit) return p;
        return nullptr;
    }
};

class Gfx final : public VantorEngine::Disposable {
public:
    Gfx(GfxDataPtr data, IGfxActor* gfxActor, bool modelLoaded);
    ~Gfx() override;
    using VantorEngine::Disposable::Dispose;

    void Set(GfxDataPtr data);
    void Play(float startTime, bool playAudio);
    void Update(float deltaTime);
    // Ignored by a template that fades out.
    void Stop();
    void Pause();
    void Resume();
    void Recycle();
    void Flip(int num);
    void OnModelLoaded();

    bool IsPlaying() const { return _isPlaying; }
    // Only a template that does not loop, once a playthrough reached its end.
    bool IsFinished() const { return _isFinished; }

    int Id() const;
    std::string Name() const;
    float Time() const;
    bool Loop() const;
    float Speed() const;
    int UniqueID() const { return _uniqueID; }
    void SetUniqueID(int value) { _uniqueID = value; }
    const GfxDataPtr& Data() const { return _data; }
    float Clock() const { return _timer.Current(); }

    // Shared operation values for the controller's selection walk.
    static void Stop(Gfx& gfx) { gfx.Stop(); }
    static void Pause(Gfx& gfx) { gfx.Pause(); }
    static void Resume(Gfx& gfx) { gfx.Resume(); }
    static void OnModelLoaded(Gfx& gfx) { gfx.OnModelLoaded(); }
    static void Recycle(Gfx& gfx) { gfx.Recycle(); }
    static void Dispose(Gfx& gfx) { gfx.Dispose(); }
    static void Flip(Gfx& gfx, int num) { gfx.Flip(num); }

    // The processors of the action units handled so far, in the order they were made.
    std::vector<GfxActionProcessorPtr> ActionProcessors() const;
    // The units whose processors play now, as (kind, unit name) pairs, kinds in pass order.
    std::vector<std::pair<std::string, std::string>> PlayingUnits() const;

protected:
    void _DoDispose(bool isManualDisposing) override;

private:
    void _ProcessGfxs();
    void _OnStop();
    void _ResetGfxs();
    void _StopAllGfx();
    template <class F>
    void _ForEachProcessor(F&& f) const;
    template <class F>
    void _ForEachActionProcessor(F&& f) const;

    void _PlayAction(const std::shared_ptr<StaticData::GfxAction>& unit);
    void _LoadActionProcessor(const GfxActionProcessorPtr& processor, const StaticData::GfxAction& unit);
    void _PlayAudio(const std::shared_ptr<StaticData::GfxAudio>& unit);
    void _PlayScreenEffect(const std::shared_ptr<StaticData::GfxScreen>& unit);
    void _PlayFace(const std::shared_ptr<StaticData::GfxFace>& unit);
    void _PlayOverlayColor(const std::shared_ptr<StaticData::GfxOverlayColor>& unit);
    void _PlayUniqueGfx(const std::shared_ptr<StaticData::GfxUniqueGfx>& unit);

    GfxDataPtr _data;
    VantorEngine::Timer _timer;
    bool _isPlaying = false;
    bool _isFinished = false;
    bool _playAudio = false;
    float _startTime = 0;
    bool _fadeOut = true;
    bool _dirty = false;
    bool _needRefresh = false;
    bool _modelLoaded = false;
    GfxActorRef _gfxActor;
    int _uniqueID = 0;

    GfxUnitTrack<StaticData::GfxAction> _actions;
    GfxUnitTrack<StaticData::GfxAudio> _audios;
    GfxUnitTrack<StaticData::GfxScreen> _screens;
    GfxUnitTrack<StaticData::GfxFace> _faces;
    GfxUnitTrack<StaticData::GfxOverlayColor> _overlayColors;
    GfxUnitTrack<StaticData::GfxUniqueGfx> _uniqueGfx;
};

using GfxPtr = std::shared_ptr<Gfx>;

}  // namespace Client
