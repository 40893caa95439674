/*
 * Keeps, for one actor, a list of effect timelines per effect id and plays, stops, pauses, resumes
 * and ticks them. PlayGfx picks an idle timeline of the id or builds one, gives it a fresh unique
 * id and starts it; the control calls all go through _HandleAction, which selects by effect id,
 * unique id or both. The id counter, the cache switch and the list of live controllers are shared
 * by all controllers through State().
 */
#include "presentation/gfx/GfxController.h"

#include <algorithm>

#include "engine/Console.h"
#include "platform/EngineConsole.h"
#include "platform/Format.h"
#include "presentation/PresentationMessages.h"
#include "presentation/gfx/GfxManager.h"
#include "staticdata/ConfigManager.h"
#include "staticdata/DataClasses.h"

namespace Client {

namespace P = PresentationMessages;

namespace {

struct ControllerState {
    int uniqueIDGenerater = 1;
    // Copied from the manager once, at the first construction.
    bool enableCacheTaken = false;
    // Chooses what Destroy does: recycle the timelines and keep the lists, or dispose of
    // everything.
    bool enableCache = false;
    std::vector<GfxController*> live;
};

// The state is allocated once and never deleted, so a controller destroyed late in program exit
// can still take itself off the live list.
ControllerState& State() {
    static auto* state = new ControllerState();
    return *state;
}

}  // namespace

// Only the first controller reads the manager's switch. A later change to EnableGfxCache has no
// effect on Destroy until ResetForTests clears enableCacheTaken and another controller is built.
GfxController::GfxController(IGfxActor* gfxActor) : _gfxActor(gfxActor) {
    auto& s = State();
    if (!s.enableCacheTaken) {
        s.enableCacheTaken = true;
        s.enableCache = GfxManager::Instance().EnableGfxCache;
    }
    s.live.push_back(this);
}

GfxController::~GfxController() { std::erase(State().live, this); }

// Hands out the current value, then steps it. 2147483646 is the last id given: the counter then
// stands at 2147483647, and the next call resets it and returns 1, so the increment never
// overflows.
int GfxController::GetUniqueID() {
    auto& s = State();
    if (s.uniqueIDGenerater == 2147483647) s.uniqueIDGenerater = 1;
    return s.uniqueIDGenerater++;
}

// Finds the list of an id and adds an empty one if there is none. Adding can move the outer
// vector's storage, so a returned reference must not be used after a call that may add another id.
std::vector<GfxPtr>& GfxController::_List(int id) {
    for (auto& [key, list] : _gfxs)
        if (key == id) return list;
    _gfxs.emplace_back(id, std::vector<GfxPtr>());
    return _gfxs.back().second;
}

GfxPtr GfxController::_PickFree(std::vector<GfxPtr>& list) {
    for (const auto& gfx : list)
        if (!gfx->IsPlaying()) return gfx;
    return nullptr;
}

// Returns the timeline's Time() plus startTime, so 2 and 0.5 give 2.5. If the id has no template
// it logs, returns -1 and leaves uniqueID at AllEffects.
float GfxController::PlayGfx(int id, int& uniqueID, GfxPlayMode playMode, float startTime, bool playAudio) {
    uniqueID = AllEffects;
    // Stopping comes before the search, so a timeline that no longer reports playing can be picked
    // again at once. The list is fetched afterwards because StopGfx may itself add an entry
    // through _List.
    if (playMode == GfxPlayMode::StopAll) StopGfx(AllEffects, AllEffects);
    if (playMode == GfxPlayMode::StopSame) StopGfx(id, AllEffects);
    std::vector<GfxPtr>& list = _List(id);
    GfxPtr gfx = _PickFree(list);
    if (!gfx) {
        auto data = StaticData::TemplateManager::Instance().GetTemplate<StaticData::GfxDataTemplate>(id, false);
        if (!data) {
            VantorEngine::Console::LogDesinerError(Platform::Format(P::GfxNotFound, id));
            return -1;
        }
        gfx = std::make_shared<Gfx>(data, _gfxActor.get(), _ModelLoaded);
        list.push_back(gfx);
    }
    // A reused timeline gets a new id too, so a caller still holding the id of its earlier run no
    // longer matches it.
    uniqueID = GetUniqueID();
    gfx->SetUniqueID(uniqueID);
    gfx->Play(startTime, playAudio);
    return gfx->Time() + startTime;
}

bool GfxController::PlayGfx(const GfxDataPtr& gfxData, int& uniqueID, GfxPlayMode playMode) {
    uniqueID = AllEffects;
    if (!gfxData) {
        Platform::EngineConsole::LogError(P::GfxDataMissing);
        return false;
    }
    // The data comes from the caller, so no template is looked up; its ID still decides which list
    // the timeline shares with the other overload.
    const int id = gfxData->ID;
    if (playMode == GfxPlayMode::StopAll) StopGfx(AllEffects, AllEffects);
    if (playMode == GfxPlayMode::StopSame) StopGfx(id, AllEffects);
    std::vector<GfxPtr>& list = _List(id);
    GfxPtr gfx = _PickFree(list);
    if (!gfx) {
        gfx = std::make_shared<Gfx>(gfxData, _gfxActor.get(), _ModelLoaded);
        list.push_back(gfx);
    }
    uniqueID = GetUniqueID();
    gfx->SetUniqueID(uniqueID);
    // A reused timeline may have been built from another data object with the same ID, so the data
    // is set again before each play.
    gfx->Set(gfxData);
    gfx->Play(0, false);
    return true;
}

// AllEffects works as a wildcard for either argument. With a specific id only that list is walked,
// and an id never played gains an empty list through _List.
void GfxController::_HandleAction(int id, int uniqueID, const std::function<void(Gfx&)>& action) {
    // Timeline operations never add timelines, so the lists stay as they are during a walk.
    auto visit = [&](std::vector<GfxPtr>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (uniqueID == AllEffects || list[i]->UniqueID() == uniqueID) action(*list[i]);
    };
    if (id != AllEffects) {
        visit(_List(id));
        return;
    }
    for (size_t i = 0; i < _gfxs.size(); ++i) visit(_gfxs[i].second);
}

void GfxController::StopGfx(int id, int uniqueID) { _HandleAction(id, uniqueID, [](Gfx& g) { Gfx::Stop(g); }); }
void GfxController::PauseGfx(int id, int uniqueID) { _HandleAction(id, uniqueID, [](Gfx& g) { Gfx::Pause(g); }); }
void GfxController::ResumeGfx(int id, int uniqueID) { _HandleAction(id, uniqueID, [](Gfx& g) { Gfx::Resume(g); }); }

void GfxController::SetGfxFlip(int num) {
    _HandleAction(AllEffects, AllEffects, [num](Gfx& g) { Gfx::Flip(g, num); });
}

void GfxController::OnModelLoaded() {
    // The flag is set as well as the timelines told, because timelines built later receive it in
    // their constructor.
    _ModelLoaded = true;
    _HandleAction(AllEffects, AllEffects, [](Gfx& g) { Gfx::OnModelLoaded(g); });
}

void GfxController::Destroy() {
    if (State().enableCache) {
        _HandleAction(AllEffects, AllEffects, [](Gfx& g) { Gfx::Recycle(g); });
    } else {
        Dispose();
    }
}

void GfxController::_DoDispose(bool) {
    _ModelLoaded = false;
    // The lists are moved out first, so anything that reaches back into this controller during a
    // timeline's Dispose finds it already empty.
    auto gfxs = std::move(_gfxs);
    _gfxs.clear();
    for (auto& [id, list] : gfxs)
        for (const auto& gfx : list) gfx->Dispose();
}

bool GfxController::HasGfxPlaying() const {
    for (const auto& [id, list] : _gfxs)
        for (const auto& gfx : list)
            if (gfx->IsPlaying()) return true;
    return false;
}

void GfxController::Tick(float deltaTime) {
    for (size_t i = 0; i < _gfxs.size(); ++i) {
        auto& list = _gfxs[i].second;
        for (size_t j = 0; j < list.size(); ++j) list[j]->Update(deltaTime);
    }
}

std::vector<GfxController*> GfxController::LiveControllers() { return State().live; }

void GfxController::SetNextUniqueIDForTests(int next) { State().uniqueIDGenerater = next; }

void GfxController::ResetForTests() {
    // The live list is left alone, since controllers that still exist must be able to remove
    // themselves later.
    auto& s = State();
    s.uniqueIDGenerater = 1;
    s.enableCacheTaken = false;
    s.enableCache = false;
}

}  // namespace Client
