/*
 * Exposes FaceManager to Lua: the class itself at global scope, then its FaceLevel enumeration
 * inside a FaceManager table.
 */
#include "presentation/face/FaceManager.h"
#include "presentation/lua/PresentationLua.h"

namespace Client {

// Must be entered with a module open. It closes that one and returns with the FaceManager module
// open instead, so the nesting depth is the same as at entry.
void RegisterFaceLua(Platform::Lua::Registrar& r) {
    using F = FaceManager;
    // The manager sits at global scope and its level enumeration in the table of the same name.
    r.EndModule();
    r.Class<F>("FaceManager")
        .Constant("FACE_MESH_NAME", std::string(F::FACE_MESH_NAME))
        .Method("ChangeFace", [](F& m, int faceID, float lastTime, int level, bool isOverride) {
            // Scripts pass the level as an integer, cast here.
            return m.ChangeFace(faceID, lastTime, static_cast<F::FaceLevel>(level), isOverride);
        })
        .Method("RemoveFace", &F::RemoveFace)
        .Method("Reset", &F::Reset)
        .Method("onModelLoaded", &F::onModelLoaded)
        .Method("Destory", &F::Destory)
        .Method("Tick", &F::Tick)
        .StaticMethod("GenerateUniqueID", &F::GenerateUniqueID)
        .End();
    r.BeginModule("FaceManager");
    r.Enum<F::FaceLevel>("FaceLevel")
        .Value("Fever", F::FaceLevel::Fever)
        .Value("AI", F::FaceLevel::AI)
        .Value("ACTION", F::FaceLevel::ACTION)
        .Value("MAX", F::FaceLevel::MAX)
        .End();
}

}  // namespace Client
