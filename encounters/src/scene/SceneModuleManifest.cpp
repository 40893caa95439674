/*
 * Resolves a scene module's references in Awake and indexes its rhythm groups by key. The index
 * stores positions in RhythmGroups, so lookups find nothing before Awake and rely on the list
 * keeping its order afterwards.
 */
#include "encounters/scene/SceneModuleManifest.h"

#include "encounters/EncountersMessages.h"
#include "engine/Console.h"
#include "platform/Format.h"

namespace ClientArt {

void SceneModuleManifest::Awake() {
    // Resolved now, so the records also answer when read without their owner (by the scripts).
    for (auto* ref : {&CrossGround.None, &CrossGround.Up, &CrossGround.Down, &CrossGround.UpDown}) ref->Get(this);
    _groupMap.clear();
    for (size_t i = 0; i < RhythmGroups.size(); ++i) {
        RhythmGroup& g = RhythmGroups[i];
        for (auto& a : g.Animations) a.Get(this);
        for (auto& ps : g.ParticleSystems) ps.Get(this);
        g.RendererRoot.Get(this);
        // emplace keeps the first group of a key: with keys A, B, A the index holds A at 0, and
        // the third group is only logged.
        if (!_groupMap.emplace(g.Key, i).second)
            VantorEngine::Console::LogDesinerError(Platform::Format(Client::EncountersMessages::kDuplicateRhythmGroup, g.Key));
    }
}

void SceneModuleManifest::RemapReferences(const Platform::CloneMap& map) {
    for (auto* ref : {&CrossGround.None, &CrossGround.Up, &CrossGround.Down, &CrossGround.UpDown}) ref->Remap(map);
    for (RhythmGroup& g : RhythmGroups) {
        for (auto& a : g.Animations) a.Remap(map);
        for (auto& ps : g.ParticleSystems) ps.Remap(map);
        g.RendererRoot.Remap(map);
    }
}

const RhythmGroup* SceneModuleManifest::GetRhythmGroup(const std::string& key) const {
    auto it = _groupMap.find(key);
    // The range check covers a list that has shrunk since Awake. The returned pointer leads into
    // the vector and is invalid once that reallocates.
    return it == _groupMap.end() || it->second >= RhythmGroups.size() ? nullptr : &RhythmGroups[it->second];
}

}  // namespace ClientArt
