/*
 * Plays an effect described by a data template as a timeline of units: actions, audio, screen
 * shake, faces, overlay colours and unique gfx. Play queues the units on their tracks, and Update
 * moves the clock and hands each due unit to its handler. A handler finds or creates the unit's
 * processor, which remembers whether the unit is playing and is reused on later playthroughs.
 * While _dirty is set, the action and overlay handlers also copy the unit's settings into the
 * processor. Stopping empties the tracks but keeps the processors.
 */
#include "presentation/gfx/Gfx.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "presentation/PresentationMessages.h"
#include "presentation/camera/CameraManager.h"
#include "presentation/gfx/GfxCharacterSeam.h"
#include "presentation/gfx/GfxResourceManager.h"
#include "presentation/gfx/UniqueGfx.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace P = PresentationMessages;
using namespace StaticData;

namespace {

// A strict order: NaN counts as the largest.
int CompareFloat(float a, float b) {
    // Comparing NaN directly would make it equal to everything, which breaks the consistent order
    // that stable_sort requires. As infinity it sorts last.
    const float x = std::isnan(a) ? std::numeric_limits<float>::infinity() : a;
    const float y = std::isnan(b) ? std::numeric_limits<float>::infinity() : b;
    return x < y ? -1 : (x > y ? 1 : 0);
}

template <class Unit, class Compare>
void SortUnits(Array<std::shared_ptr<Unit>>& units, Compare compare) {
    if (!units) return;
    // The sort is stable, so units that compare equal keep their order in the data.
    std::stable_sort(units->begin(), units->end(), [&](const auto& a, const auto& b) {
        if (!a || !b) return static_cast<bool>(a) && !b;  // null records last
        return compare(*a, *b) < 0;
    });
}

template <class Unit>
void Fill(GfxUnitTrack<Unit>& track, const Array<std::shared_ptr<Unit>>& units) {
    if (!units) return;
    // Keeps the order of the array, on which ProcessTimeline depends because it stops at the first
    // unit not yet due.
    for (const auto& u : *units)
        if (u) track.prepare.push_back(u);
}

template <class Unit>
void Clear(GfxUnitTrack<Unit>& track) {
    track.prepare.clear();
    track.current.clear();
}

// Moves the due units to the scratch list (stopping at the first unit not due) and hands them
// to the handler in order.
template <class Unit, class Handler>
void ProcessTimeline(GfxUnitTrack<Unit>& track, float clock, Handler&& handle) {
    track.current.clear();
    // With the clock at 1 and starts at 0, 0.5, 1 and 2, the first three are taken and the last
    // waits. A start equal to the clock is due.
    while (!track.prepare.empty() && track.prepare.front()->startTime <= clock) {
        track.current.push_back(std::move(track.prepare.front()));
        track.prepare.pop_front();
    }
    // The handlers run over a local list, so one that changes the track does not disturb the loop.
    std::vector<std::shared_ptr<Unit>> due = std::move(track.current);
    track.current.clear();
    for (const auto& unit : due) handle(unit);
}

template <class Proc, class Unit, class Make>
std::shared_ptr<Proc> ProcessorOf(GfxUnitTrack<Unit>& track, const Unit* unit, Make&& make) {
    // Processors are keyed by the unit's address, so a repeated unit gets the same one back. The
    // static cast requires that each track is used with a single processor type.
    if (auto found = track.Find(unit)) return std::static_pointer_cast<Proc>(found);
    std::shared_ptr<Proc> made = make();
    track.processors.emplace_back(unit, made);
    return made;
}

std::string Text(const NullableString& s) { return s.has_value() ? s.str() : std::string(); }

}  // namespace

// ---- ordering ----

int GfxUtilities::CompareGfxAction(const GfxAction& x, const GfxAction& y) {
    // Start time decides first, then duration, then finish time.
    if (int c = CompareFloat(x.startTime, y.startTime)) return c;
    if (int c = CompareFloat(x.time, y.time)) return c;
    return CompareFloat(x.finishTime, y.finishTime);
}

int GfxUtilities::CompareGfxAudio(const GfxAudio& x, const GfxAudio& y) { return CompareFloat(x.startTime, y.startTime); }
int GfxUtilities::CompareGfxAudio(const GfxScreen& x, const GfxScreen& y) { return CompareFloat(x.startTime, y.startTime); }

void GfxUtilities::Sort(GfxDataTemplate& gfxData) {
    // Only these three tracks are sorted; faces, overlay colours and unique gfx run in their
    // stored order.
    SortUnits(gfxData.gfxActions, [](const GfxAction& a, const GfxAction& b) { return CompareGfxAction(a, b); });
    SortUnits(gfxData.gfxAudios, [](const GfxAudio& a, const GfxAudio& b) { return CompareGfxAudio(a, b); });
    SortUnits(gfxData.gfxScreens, [](const GfxScreen& a, const GfxScreen& b) { return CompareGfxAudio(a, b); });
}

// ---- the timeline ----

Gfx::Gfx(GfxDataPtr data, IGfxActor* gfxActor, bool modelLoaded) : _modelLoaded(modelLoaded), _gfxActor(gfxActor) {
    Set(std::move(data));
}

Gfx::~Gfx() = default;

void Gfx::Set(GfxDataPtr data) {
    _data = std::move(data);
    // Sorts the template in place, so whoever shares the data sees the new order too. Set does not
    // start anything; Play has to follow.
    if (_data) GfxUtilities::Sort(*_data);
    _timer = VantorEngine::Timer(_data ? _data->time : 0);
    _fadeOut = _data && _data->fadeOut;
    _dirty = true;
    _isFinished = false;
}

int Gfx::Id() const { return _data ? _data->ID : 0; }
std::string Gfx::Name() const { return _data ? Text(_data->name) : std::string(); }
float Gfx::Time() const { return _data ? _data->time : 0; }
bool Gfx::Loop() const { return _data && _data->loop; }
float Gfx::Speed() const { return _data ? _data->speed : 0; }

void Gfx::Play(float startTime, bool playAudio) {
    // A call while playing does nothing, and Update relies on this when it calls Play on each tick
    // of a looping gfx.
    if (_isPlaying || !_data) return;
    if (_needRefresh) {
        _dirty = true;
        _needRefresh = false;
    }
    _isPlaying = true;
    _isFinished = false;
    _playAudio = playAudio;
    _startTime = startTime;
    _timer.Reset();
    // The clock starts at startTime, so units before it are not skipped but fire together at once.
    // With startTime 2, units at 0 and 1.5 both run in the _ProcessGfxs call below.
    _timer.Increase(startTime);
    _ResetGfxs();
    Fill(_actions, _data->gfxActions);
    if (playAudio) Fill(_audios, _data->gfxAudios);
    Fill(_screens, _data->gfxScreens);
    Fill(_faces, _data->gfxFaces);
    Fill(_overlayColors, _data->gfxOverlayColors);
    Fill(_uniqueGfx, _data->gfxUniqueGfx);
    _ProcessGfxs();
}

void Gfx::_ProcessGfxs() {
    const float clock = _timer.Current();
    ProcessTimeline(_actions, clock, [this](const auto& u) { _PlayAction(u); });
    if (_playAudio) ProcessTimeline(_audios, clock, [this](const auto& u) { _PlayAudio(u); });
    ProcessTimeline(_screens, clock, [this](const auto& u) { _PlayScreenEffect(u); });
    ProcessTimeline(_faces, clock, [this](const auto& u) { _PlayFace(u); });
    ProcessTimeline(_overlayColors, clock, [this](const auto& u) { _PlayOverlayColor(u); });
    ProcessTimeline(_uniqueGfx, clock, [this](const auto& u) { _PlayUniqueGfx(u); });
}

template <class F>
void Gfx::_ForEachProcessor(F&& f) const {
    // The flag tells the callback whether the processor belongs to an action, since _StopAllGfx
    // ends those differently.
    for (const auto& [u, p] : _actions.processors) f(*p, true);
    auto others = [&](const auto& track) {
        for (const auto& [u, p] : track.processors) f(*p, false);
    };
    others(_audios);
    others(_screens);
    others(_faces);
    others(_overlayColors);
    others(_uniqueGfx);
}

template <class F>
void Gfx::_ForEachActionProcessor(F&& f) const {
    for (const auto& [u, p] : _actions.processors) f(static_cast<GfxActionProcessor&>(*p));
}

void Gfx::Update(float deltaTime) {
    // Speed scales both the clock and the processors: at speed 2, a deltaTime of 0.1 advances them
    // by 0.2. Without data the speed is 0 and nothing moves.
    const float step = deltaTime * Speed();
    if (_isPlaying) {
        _timer.Increase(step);
        if (_timer.IsExceed()) {
            // _OnStop clears _isPlaying, which is what lets the Play call below restart a loop. A
            // gfx that does not loop is marked finished, and its emptied tracks give _ProcessGfxs
            // nothing to do.
            _OnStop();
            if (!Loop()) _isFinished = true;
        }
        // Takes effect only when the playthrough just ended: the loop restarts at its start
        // time and the overshoot is dropped.
        if (Loop()) Play(_startTime, _playAudio);
        _ProcessGfxs();
    }
    // Outside the playing test on purpose of timing: processors keep getting updates after the
    // timeline has ended, so one still running out can complete.
    _ForEachProcessor([&](AbstractGfxUnitProcessor& p, bool) { p.Update(step); });
}

void Gfx::_OnStop() {
    if (!_isPlaying) return;
    // The processors have their settings by now, so later playthroughs reuse them until Set or a
    // model load asks for a refresh.
    _dirty = false;
    _isPlaying = false;
    _timer.Exceed();
    _ResetGfxs();
    _StopAllGfx();
}

void Gfx::_ResetGfxs() {
    Clear(_actions);
    Clear(_audios);
    Clear(_screens);
    Clear(_faces);
    Clear(_overlayColors);
    Clear(_uniqueGfx);
}

void Gfx::_StopAllGfx() {
    _ForEachProcessor([](AbstractGfxUnitProcessor& p, bool action) {
        if (action) {
            // Actions are asked to finish, while the other kinds are stopped outright.
            p.Finish();
        } else {
            p.Stop();
        }
    });
}

void Gfx::Stop() {
    // A gfx that fades out ignores Stop and runs to the end of its timeline.
    if (!_fadeOut) _OnStop();
}

void Gfx::Pause() {
    if (!_isPlaying) return;
    // Clearing the flag freezes the clock but keeps the queued units. Resume carries on from the
    // same point, whereas Play would reset the clock and refill the tracks.
    _isPlaying = false;
    _ForEachActionProcessor([](GfxActionProcessor& p) { p.Pause(); });
    if (IGfxActor* actor = _gfxActor.get()) actor->PauseAnimation();
}

void Gfx::Resume() {
    if (_isPlaying) return;
    _isPlaying = true;
    _ForEachActionProcessor([](GfxActionProcessor& p) { p.Resume(); });
    if (IGfxActor* actor = _gfxActor.get()) actor->ResumeAnimation();
}

void Gfx::Recycle() {
    _isPlaying = false;
    // With the model gone, _LoadActionProcessor loads nothing until OnModelLoaded is called again.
    _modelLoaded = false;
    _ForEachActionProcessor([](GfxActionProcessor& p) { p.Recycle(); });
}

void Gfx::Flip(int num) {
    _ForEachActionProcessor([num](GfxActionProcessor& p) { p.Flip(num); });
}

void Gfx::OnModelLoaded() {
    // _dirty covers units that become due in the current playthrough. _OnStop clears it, so
    // _needRefresh sets it again at the next Play, and units that ran before the model arrived
    // then get their resources.
    _dirty = true;
    _needRefresh = true;
    _modelLoaded = true;
}

void Gfx::_DoDispose(bool) {
    // A fading gfx is not stopped first, but its action processors are handed back for destruction
    // either way.
    if (!_fadeOut) _OnStop();
    for (const auto& [u, p] : _actions.processors)
        GfxResourceManager::Instance().DestroyGfxResource(std::static_pointer_cast<GfxActionProcessor>(p));
}

std::vector<GfxActionProcessorPtr> Gfx::ActionProcessors() const {
    std::vector<GfxActionProcessorPtr> out;
    for (const auto& [u, p] : _actions.processors) out.push_back(std::static_pointer_cast<GfxActionProcessor>(p));
    return out;
}

std::vector<std::pair<std::string, std::string>> Gfx::PlayingUnits() const {
    std::vector<std::pair<std::string, std::string>> out;
    auto collect = [&](const char* kind, const auto& track) {
        for (const auto& [u, p] : track.processors)
            if (p->IsPlaying()) out.emplace_back(kind, Text(u->name));
    };
    collect("action", _actions);
    collect("audio", _audios);
    collect("screen", _screens);
    collect("face", _faces);
    collect("overlay", _overlayColors);
    collect("unique", _uniqueGfx);
    return out;
}

// ---- unit handlers ----

void Gfx::_PlayAction(const std::shared_ptr<GfxAction>& unit) {
    IGfxActor* actor = _gfxActor.get();
    auto processor = ProcessorOf<GfxActionProcessor>(_actions, unit.get(), [&] { return std::make_shared<GfxActionProcessor>(actor); });
    if (_dirty) {
        processor->SetActor(actor);
        // In a looping gfx the action does not time out by itself; the end of each playthrough
        // finishes it through _StopAllGfx.
        processor->SetLifeTime(Loop() ? std::numeric_limits<float>::max() : unit->time);
        processor->SetFinishTime(unit->finishTime);
        processor->position = unit->position;
        processor->rotation = unit->rotation;
        processor->worldRotation = unit->worldRotation;
        processor->keepLocal = unit->keepLocal;
        processor->unflippable = unit->unflippable;
        processor->scale = unit->scale;
        _LoadActionProcessor(processor, *unit);
    }
    const std::string actionName = Text(unit->actionName);
    if (!processor->IsPlaying()) {
        processor->Play(false);
        if (!actionName.empty() && actor) {
            // A positive layer adds the animation on top of what the actor is playing; zero or
            // below plays it as a normal animation.
            if (unit->actionLayer > 0) {
                actor->AdditiveAnimation(actionName, unit->actionLayer);
            } else {
                actor->PlayAnimation(actionName, 4, true);
            }
        }
    }
    if (processor->IsFinish() && !actionName.empty() && actor) actor->StopAnimation(actionName);
}

void Gfx::_LoadActionProcessor(const GfxActionProcessorPtr& processor, const GfxAction& unit) {
    const std::string bone = Text(unit.gfxAttachBone);
    IGfxActor* actor = _gfxActor.get();
    // A model not yet loaded or a unit without a bone name is a normal case and passes silently.
    // Only a named bone that the actor cannot supply is logged.
    if (!_modelLoaded || bone.empty()) return;
    Platform::Transform* attach = actor ? actor->GetAttachBone(bone) : nullptr;
    if (!attach) {
        Platform::EngineConsole::LogError(Platform::Format(P::GfxBoneMissing, Id(), Text(unit.gfxPath), bone));
        return;
    }
    // The attach point is set before loading starts, so it is in place even if the load completes
    // within the call.
    processor->SetAttachTransform(attach);
    GfxResourceManager::Instance().LoadGfxResource(processor, Text(unit.gfxPath));
}

void Gfx::_PlayAudio(const std::shared_ptr<GfxAudio>& unit) {
    auto processor = ProcessorOf<GfxStartProcessor>(_audios, unit.get(), [] { return std::make_shared<GfxStartProcessor>(); });
    // The playing test guards just the processor; the sound below is sent each time the unit comes
    // due.
    if (!processor->IsPlaying()) processor->Play(false);
    const std::string event = Text(unit->audioEvent);
    if (event.empty()) {
        Platform::EngineConsole::LogError(Platform::Format(P::GfxAudioEmpty, Id()));
    } else if (IGfxActor* actor = _gfxActor.get()) {
        actor->PlayAudio(event);
    }
}

void Gfx::_PlayScreenEffect(const std::shared_ptr<GfxScreen>& unit) {
    auto processor = ProcessorOf<GfxStartProcessor>(_screens, unit.get(), [] { return std::make_shared<GfxStartProcessor>(); });
    // A shake whose processor is still playing is not started a second time.
    if (processor->IsPlaying()) return;
    processor->Play(false);
    if (auto& rig = VantorEngine::CameraManager::Instance().MainCamera)
        rig->Damp(unit->dampingFactor, unit->dampingAmplitude, unit->dampingFrequency, unit->dampingDirection, -1);
}

void Gfx::_PlayFace(const std::shared_ptr<GfxFace>& unit) {
    auto processor = ProcessorOf<GfxStartProcessor>(_faces, unit.get(), [] { return std::make_shared<GfxStartProcessor>(); });
    if (!processor->IsPlaying()) processor->Play(false);
    IGfxActor* actor = _gfxActor.get();
    if (!actor) return;
    // An entry for this character's data id replaces the unit's general face. The first match wins
    // and returns, so the general face below is for actors without a character or without an
    // entry.
    if (Character::Character* character = actor->GetCharacter(); character && unit->specialFaceIDs) {
        const int id = GfxCharacterDataID(character);
        for (const auto& special : *unit->specialFaceIDs)
            if (special && special->characterID == id) {
                actor->ChangeFace(special->faceID, special->lastTime);
                return;
            }
    }
    actor->ChangeFace(unit->faceID, unit->lastTime);
}

void Gfx::_PlayOverlayColor(const std::shared_ptr<GfxOverlayColor>& unit) {
    IGfxActor* actor = _gfxActor.get();
    auto processor = ProcessorOf<GfxOverlayProcessor>(_overlayColors, unit.get(), [&] { return std::make_shared<GfxOverlayProcessor>(actor); });
    if (_dirty) {
        processor->SetFinishTime(0);
        // Unlike an action, an overlay keeps its own duration even when the gfx loops.
        processor->SetLifeTime(unit->time);
        processor->OverlayColor = unit->color;
    }
    if (!processor->IsPlaying()) processor->Play(false);
}

void Gfx::_PlayUniqueGfx(const std::shared_ptr<GfxUniqueGfx>& unit) {
    auto processor = ProcessorOf<GfxStartProcessor>(_uniqueGfx, unit.get(), [] { return std::make_shared<GfxStartProcessor>(); });
    if (processor->IsPlaying()) return;
    processor->Play(false);
    // The new gfx is held in a local reference, and the track keeps just a start marker. Stopping
    // this timeline therefore stops the marker and sends no stop to the created gfx.
    UniqueGfxRef gfx = UniqueGfxUtility::CreateActorGfx(_gfxActor.get(), Text(unit->gfxAttachBone), Text(unit->gfxPath), unit->time,
                                                        unit->position, unit->rotation.eulerAngles(), unit->scale, unit->keepLocal,
                                                        unit->unflippable, true, unit->worldRotation);
    // Get may return null, in which case there is nothing to play.
    if (UniqueGfx* g = gfx.Get("Play")) g->Play(true);
}

}  // namespace Client
